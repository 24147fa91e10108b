#pragma once
// Base of the preset bar's horizontal group switches (kind 4). The subclasses supply the
// segments, drawing, press and drag; this class gives them the common release, exit and wheel
// handling and the hovered position (-1 = none).
#include "gui/engine/KVSBaseControl.h"

class KVSHorizontalSwitch : public KVSBaseControl {
public:
    KVSHorizontalSwitch(const KVSRect& rect, int tag, KVSBitmap* frames);

    // Ends the edit a press began.
    KVSMouseResult onMouseUp(KVSPoint& point, KVSButtonState& buttons) override;
    // No position is hovered any more.
    KVSMouseResult onMouseExit(KVSPoint& point, KVSButtonState& buttons) override;
    // Only redraws.
    bool onMouseWheel(KVSPoint& point, float distance, KVSButtonState& buttons) override;

    int getHoveredPosition() const { return hoveredPosition; }
    // Frames of the switch's film strip, for a switch drawn from an image.
    void setFrameCount(int frames) { frameCount = frames; }
    int getFrameCount() const { return frameCount; }

protected:
    int hoveredPosition = -1;
    int frameCount = 0;
};
