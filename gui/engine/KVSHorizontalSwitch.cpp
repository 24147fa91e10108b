/*
 * Shared event handling of the group switches: release, exit and wheel each redraw through the
 * view when one is attached and answer handled; only the release ends an edit.
 */
#include "gui/engine/KVSHorizontalSwitch.h"

#include "gui/engine/KVSEngineView.h"

KVSHorizontalSwitch::KVSHorizontalSwitch(const KVSRect& rect, int tag, KVSBitmap* frames)
    : KVSBaseControl(rect, tag, frames, kKindHorizontalSwitch) {}

KVSMouseResult KVSHorizontalSwitch::onMouseUp(KVSPoint&, KVSButtonState&) {
    endEdit();
    if (view)
        view->invalidate();
    return kMouseHandled;
}

// -1 tells the subclasses that no segment is under the pointer.
KVSMouseResult KVSHorizontalSwitch::onMouseExit(KVSPoint&, KVSButtonState&) {
    hoveredPosition = -1;
    if (view)
        view->invalidate();
    return kMouseHandled;
}

bool KVSHorizontalSwitch::onMouseWheel(KVSPoint&, float, KVSButtonState&) {
    if (view)
        view->invalidate();
    return true;
}
