#include "gui/presetbar/PresetBarArrowPairControl.h"

#include "gui/presetbar/PresetBarStyle.h"

KVSMouseResult PresetBarArrowPairControl::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & (kButtonLeft | kDoubleClick)))
        return kMouseHandled;
    holdCountdown_ = kHoldTicks;
    leftPressed_ = rightPressed_ = false;
    if (leftHot_.contains(point.x, point.y)) {
        leftPressed_ = true;
        value_ = 0.0;
    } else if (rightHot_.contains(point.x, point.y)) {
        rightPressed_ = true;
        value_ = 1.0;
    }
    redrawView();
    valueChanged();
    return kMouseHandled;
}

void PresetBarArrowPairControl::hoverAt(const KVSPoint& point) {
    leftHovered_ = leftHot_.contains(point.x, point.y);
    rightHovered_ = !leftHovered_ && rightHot_.contains(point.x, point.y);
    redrawView();
}

KVSMouseResult PresetBarArrowPairControl::onMouseMoved(KVSPoint& point, KVSButtonState& buttons) {
    PresetBarBasicControl::onMouseMoved(point, buttons);
    hoverAt(point);
    return kMouseHandled;
}

KVSMouseResult PresetBarArrowPairControl::onMouseEnter(KVSPoint& point, KVSButtonState& buttons) {
    PresetBarBasicControl::onMouseEnter(point, buttons);
    hoverAt(point);
    return kMouseHandled;
}

KVSMouseResult PresetBarArrowPairControl::onMouseUp(KVSPoint& point, KVSButtonState& buttons) {
    PresetBarBasicControl::onMouseUp(point, buttons);
    leftPressed_ = rightPressed_ = false;
    redrawView();
    return kMouseHandled;
}

KVSMouseResult PresetBarArrowPairControl::onMouseExit(KVSPoint& point, KVSButtonState& buttons) {
    PresetBarBasicControl::onMouseExit(point, buttons);
    leftPressed_ = rightPressed_ = leftHovered_ = rightHovered_ = false;
    redrawView();
    return kMouseHandled;
}
