#pragma once
// The common part of the bar's two-arrow widgets (previous/next preset, undo/redo): a left and a
// right hot rectangle. A press (left button or double click) in the left one reports value 0, in
// the right one value 1; a press outside both reports the previous value again. Each arrow keeps
// its own pressed and hovered flag for drawing.
#include "gui/presetbar/PresetBarBasicControl.h"

class PresetBarArrowPairControl : public PresetBarBasicControl {
public:
    using PresetBarBasicControl::PresetBarBasicControl;

    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseMoved(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseUp(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseEnter(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseExit(KVSPoint& point, KVSButtonState& buttons) override;

    const KVSRect& getLeftHotRect() const { return leftHot; }
    const KVSRect& getRightHotRect() const { return rightHot; }
    bool isLeftPressed() const { return leftPressed; }
    bool isRightPressed() const { return rightPressed; }
    bool isLeftHovered() const { return leftHovered; }
    bool isRightHovered() const { return rightHovered; }

protected:
    void hoverAt(const KVSPoint& point);

    bool leftPressed = false;
    bool rightPressed = false;
    bool leftHovered = false;
    bool rightHovered = false;
    KVSRect leftHot;
    KVSRect rightHot;
};
