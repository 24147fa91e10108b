/*
 * Keeps one module timer on the run loop of the earliest view still open. viewOpened and
 * viewClosed edit the lender list, and follow moves the timer whenever the front lender changes.
 * Each tick first flushes the SDK's deferred updates, then idles the listed editor views.
 */
#include "gui/vstgui/IdleUpdate_KVS_Handler.h"

#include "gui/vstgui/KVSEditorViewList.h"

#include "base/source/updatehandler.h"

#include <algorithm>

using namespace VSTGUI;

namespace Korvalis {

IdleUpdate_KVS_Handler* IdleUpdate_KVS_Handler::instance(bool create) {
    static Steinberg::FObject* handler = nullptr;
    // The handler is checked without the lock and again inside it, so two first calls cannot both
    // create one.
    if (!handler && create && !Steinberg::Singleton::isTerminated()) {
        Steinberg::Singleton::lockRegister();
        if (!handler) {
            handler = new IdleUpdate_KVS_Handler();
            Steinberg::Singleton::registerInstance(&handler);
        }
        Steinberg::Singleton::unlockRegister();
    }
    return static_cast<IdleUpdate_KVS_Handler*>(handler);
}

IdleUpdate_KVS_Handler::IdleUpdate_KVS_Handler() {
    // Deferred notifications need the SDK's update handler.
    Steinberg::UpdateHandler::instance();
}

IdleUpdate_KVS_Handler::~IdleUpdate_KVS_Handler() {
    // Emptying the list first lets follow take the timer off its loop before the handler goes.
    lenders.clear();
    follow();
}

void IdleUpdate_KVS_Handler::viewOpened(const void* view, IRunLoop* loop) {
    if (!view || !loop)
        return;
    // Dropping any earlier entry keeps one entry per view; a reopened view goes to the back.
    viewClosed(view);
    lenders.push_back({view, shared(loop)});
    follow();
}

void IdleUpdate_KVS_Handler::viewClosed(const void* view) {
    lenders.erase(
        std::remove_if(lenders.begin(), lenders.end(), [&](const Lender& l) { return l.view == view; }),
        lenders.end());
    follow();
}

void IdleUpdate_KVS_Handler::follow() {
    IRunLoop* wanted = lenders.empty() ? nullptr : lenders.front().loop.get();
    // When the timer is already on the wanted loop, or both are null, nothing is registered again.
    if (wanted == active.get())
        return;
    if (active)
        active->unregisterTimer(this);
    active = nullptr;
    // A failed registration leaves active null, so the next follow tries again.
    if (wanted && wanted->registerTimer(kIntervalMs, this))
        active = shared(wanted);
}

void IdleUpdate_KVS_Handler::onTimer() {
    if (auto* updates = Steinberg::UpdateHandler::instance(false))
        updates->triggerDeferedUpdates();
    KVSEditorViewList::idleAll();
}

} // namespace Korvalis
