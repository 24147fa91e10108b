/*
 * Mouse handling for the two-arrow widgets. Moves, entries, releases and exits first run the base
 * handler's hover and press bookkeeping, then update each arrow's own flags from the hot
 * rectangles and redraw. A press bypasses the base: it sets the value from the arrow side and
 * reports it.
 */
#include "gui/presetbar/PresetBarArrowPairControl.h"

#include "gui/presetbar/PresetBarStyle.h"

KVSMouseResult PresetBarArrowPairControl::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    // Unlike the base, a double click alone also counts as a press.
    if (!(buttons & (kButtonLeft | kDoubleClick)))
        return kMouseHandled;
    // The base handler is not called, so the hold countdown is started here and the base's pressed
    // flag stays unset.
    holdCountdown = kHoldTicks;
    leftPressed = rightPressed = false;
    if (leftHot.contains(point.x, point.y)) {
        leftPressed = true;
        value = 0.0;
    } else if (rightHot.contains(point.x, point.y)) {
        rightPressed = true;
        value = 1.0;
    }
    redrawView();
    valueChanged();
    return kMouseHandled;
}

void PresetBarArrowPairControl::hoverAt(const KVSPoint& point) {
    leftHovered = leftHot.contains(point.x, point.y);
    // The left arrow is tested first, so at most one arrow is lit even where the two rectangles
    // touch at the centre.
    rightHovered = !leftHovered && rightHot.contains(point.x, point.y);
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
    leftPressed = rightPressed = false;
    redrawView();
    return kMouseHandled;
}

KVSMouseResult PresetBarArrowPairControl::onMouseExit(KVSPoint& point, KVSButtonState& buttons) {
    PresetBarBasicControl::onMouseExit(point, buttons);
    // Leaving clears every flag of both arrows; the base handler has already started the hold
    // countdown.
    leftPressed = rightPressed = leftHovered = rightHovered = false;
    redrawView();
    return kMouseHandled;
}
