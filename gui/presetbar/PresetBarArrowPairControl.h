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

    const KVSRect& getLeftHotRect() const { return leftHot_; }
    const KVSRect& getRightHotRect() const { return rightHot_; }
    bool isLeftPressed() const { return leftPressed_; }
    bool isRightPressed() const { return rightPressed_; }
    bool isLeftHovered() const { return leftHovered_; }
    bool isRightHovered() const { return rightHovered_; }

protected:
    void hoverAt(const KVSPoint& point);

    bool leftPressed_ = false;
    bool rightPressed_ = false;
    bool leftHovered_ = false;
    bool rightHovered_ = false;
    KVSRect leftHot_;
    KVSRect rightHot_;
};
