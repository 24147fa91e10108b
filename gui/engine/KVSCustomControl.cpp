#include "gui/engine/KVSCustomControl.h"

KVSCustomControl::KVSCustomControl(const KVSRect& rect, int tag, KVSBitmap* bitmap)
    : KVSBaseControl(rect, tag, bitmap, kKindCustom) {}

void KVSCustomControl::setDefaultValue(double value) {
    customDefaultValue_ = value;
}

double KVSCustomControl::getDefaultValue() {
    return customDefaultValue_;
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
