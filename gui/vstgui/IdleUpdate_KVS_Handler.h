#pragma once
// The module's one idle handler: every 33 ms it hands the SDK's deferred change notifications to
// their dependents, and in the builds that list their editor views (KVSEditorViewList.h) it idles
// every listed view too.
//
// A Linux plug-in has no message loop of its own: the handler's timer runs on the run loop of an
// open editor view (on a VST 3 host, the host's run loop). Each view lends its loop while it is
// open; when the lending view closes the timer moves to another open view's loop, and with the last
// it stops. The handler itself lives from the first editor view to the module's unload.
#include "gui/toolkit/IRunLoop.h"
#include "gui/toolkit/SharedPointer.h"

#include "base/source/fobject.h"

#include <cstdint>
#include <vector>

namespace Korvalis {

class IdleUpdate_KVS_Handler : public Steinberg::FObject, public VSTGUI::IRunLoopTimerHandler {
public:
    static constexpr std::uint32_t kIntervalMs = 33;

    // The module's handler, made by the first call with create (never once the module unloads,
    // then null); the SDK's singleton list releases it at unload.
    static IdleUpdate_KVS_Handler* instance(bool create = true);

    // An open view lends the loop its frame runs on; a view lends at most one.
    void viewOpened(const void* view, VSTGUI::IRunLoop* loop);
    void viewClosed(const void* view);
    // The loop the timer runs on now; null while no view is open.
    VSTGUI::IRunLoop* getRunLoop() const { return active.get(); }

    void onTimer() override;

    OBJ_METHODS(IdleUpdate_KVS_Handler, FObject)

private:
    IdleUpdate_KVS_Handler();
    ~IdleUpdate_KVS_Handler() override;
    // The timer on the first lender's loop (or nowhere).
    void follow();

    struct Lender {
        const void* view;
        VSTGUI::SharedPointer<VSTGUI::IRunLoop> loop;
    };
    std::vector<Lender> lenders;
    VSTGUI::SharedPointer<VSTGUI::IRunLoop> active;
};

} // namespace Korvalis
