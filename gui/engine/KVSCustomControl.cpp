/*
 * Implements the own-drawn widget base as overrides that switch off the base behaviour: the
 * default value lives in a separate field, and every mouse handler except the wheel answers not
 * handled.
 */
#include "gui/engine/KVSCustomControl.h"

KVSCustomControl::KVSCustomControl(const KVSRect& rect, int tag, KVSBitmap* bitmap)
    : KVSBaseControl(rect, tag, bitmap, kKindCustom) {}

void KVSCustomControl::setDefaultValue(double newDefault) {
    // The base defaultValue, read from the parameter table, is left untouched; only this field is
    // used.
    customDefaultValue = newDefault;
}

double KVSCustomControl::getDefaultValue() {
    return customDefaultValue;
}

void KVSCustomControl::draw(KVSDrawContext*) {}

KVSMouseResult KVSCustomControl::onMouseDown(KVSPoint&, KVSButtonState&) {
    return kMouseNotHandled;
}

KVSMouseResult KVSCustomControl::onMouseMoved(KVSPoint&, KVSButtonState&) {
    return kMouseNotHandled;
}

KVSMouseResult KVSCustomControl::onMouseUp(KVSPoint&, KVSButtonState&) {
    return kMouseNotHandled;
}

KVSMouseResult KVSCustomControl::onMouseEnter(KVSPoint&, KVSButtonState&) {
    return kMouseNotHandled;
}

KVSMouseResult KVSCustomControl::onMouseExit(KVSPoint&, KVSButtonState&) {
    return kMouseNotHandled;
}

bool KVSCustomControl::onMouseWheel(KVSPoint&, float, KVSButtonState&) {
    return true;
}
