/*
 * Gives the AAX editor view a frame to talk to. Run-loop queries go to the owned KVSPumpedRunLoop.
 * IPlugFrame and FUnknown queries return this object. Resize requests are answered at once from
 * the view's onSize, and pump turns the loop once.
 */
#include "format/aax/KVSAAXPlugFrame.h"

#include "gui/vstgui/KVSPumpedRunLoop.h"

using namespace Steinberg;

namespace Korvalis {

KVSAAXPlugFrame::KVSAAXPlugFrame() : runLoop(new KVSPumpedRunLoop()) {}

KVSAAXPlugFrame::~KVSAAXPlugFrame() {
    // Drops the one reference that the constructor's new gave the loop.
    runLoop->release();
}

tresult PLUGIN_API KVSAAXPlugFrame::queryInterface(const TUID iid, void** obj) {
    if (!obj)
        return kInvalidArgument;
    if (FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid))
        return runLoop->queryInterface(iid, obj);
    if (FUnknownPrivate::iidEqual(iid, IPlugFrame::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid)) {
        addRef();
        *obj = static_cast<IPlugFrame*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

tresult PLUGIN_API KVSAAXPlugFrame::resizeView(IPlugView* view, ViewRect* newSize) {
    if (!view || !newSize)
        return kInvalidArgument;
    // The view may pass its own rectangle, which its onSize then overwrites.
    ViewRect size = *newSize;
    return view->onSize(&size);
}

void KVSAAXPlugFrame::pump() {
    runLoop->pump();
}

} // namespace Korvalis
