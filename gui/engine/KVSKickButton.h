#pragma once
// The momentary button (kind 8): a strip of three frames stacked top to bottom (normal, hovered,
// pressed). A press reports 1.0; the release puts the value back to 0 without a report, so the
// editors only ever see the press.
#include "gui/engine/KVSBaseControl.h"

class KVSKickButton : public KVSBaseControl {
public:
    // Value 0; a frame is as high as the rectangle (integer part).
    KVSKickButton(const KVSRect& rect, int tag, KVSBitmap* frames);

    void draw(KVSDrawContext* context) override;
    // Without the left button nothing happens (answer 3); with it the value 1.0 is reported and
    // the press captured.
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseUp(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseEnter(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseExit(KVSPoint& point, KVSButtonState& buttons) override;

    int getFrameHeight() const { return frameHeight; }
    bool isPressed() const { return pressed; }
    bool isKickHovered() const { return kickHovered; }
    // 2 while pressed, else 1 while hovered, else 0.
    int getFrame() const { return pressed ? 2 : (kickHovered ? 1 : 0); }

protected:
    int frameHeight;
    bool kickHovered = false;
    bool pressed = false;
};
