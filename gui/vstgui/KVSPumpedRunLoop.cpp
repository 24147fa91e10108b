/*
 * Adapts VSTGUI's PollRunLoop to the SDK's Linux::IRunLoop. Each registered SDK handler gets an
 * entry object, keyed by handler in timers or events, and the poll loop calls that entry back.
 * Unregistering moves the entry out of its map. While pump is running handlers, the entry goes
 * into a retired list that is freed when the outermost pump ends, so an entry is never destroyed
 * under its own callback.
 */
#include "gui/vstgui/KVSPumpedRunLoop.h"

#include "gui/toolkit/PollRunLoop.h"

#include <type_traits>

using namespace Steinberg;

namespace Korvalis {

// The toolkit loop's handler for one Linux handler, which it holds a reference on. The call
// holds one more, so a handler that unregisters itself is still whole until it returns.
struct KVSPumpedRunLoop::TimerEntry : VSTGUI::IRunLoopTimerHandler {
    explicit TimerEntry(Linux::ITimerHandler* h) : handler(h) { handler->addRef(); }
    ~TimerEntry() override { handler->release(); }
    void onTimer() override {
        Linux::ITimerHandler* h = handler;
        h->addRef();
        h->onTimer();
        h->release();
    }
    Linux::ITimerHandler* handler;
};

struct KVSPumpedRunLoop::EventEntry : VSTGUI::IRunLoopEventHandler {
    EventEntry(Linux::IEventHandler* h, Linux::FileDescriptor descriptor) : handler(h), fd(descriptor) {
        handler->addRef();
    }
    ~EventEntry() override { handler->release(); }
    void onEvent() override {
        Linux::IEventHandler* h = handler;
        const Linux::FileDescriptor descriptor = fd;
        h->addRef();
        h->onFDIsSet(descriptor);
        h->release();
    }
    Linux::IEventHandler* handler;
    Linux::FileDescriptor fd;
};

KVSPumpedRunLoop::KVSPumpedRunLoop() : loop(std::make_unique<VSTGUI::PollRunLoop>()) {}

// Only unregistration happens in the body; the entries themselves are freed with the maps, which
// are destroyed before loop because loop is declared first.
KVSPumpedRunLoop::~KVSPumpedRunLoop() {
    // Whatever is still registered is given back, as a host does when its window goes.
    for (auto& t : timers)
        loop->unregisterTimer(t.second.get());
    for (auto& e : events)
        loop->unregisterEventHandler(e.second.get());
}

template <class Entry>
void KVSPumpedRunLoop::retire(std::unique_ptr<Entry> entry) {
    // An entry unregistered from inside its own callback is still executing, so during a pump it
    // is parked rather than destroyed.
    if (pumping == 0)
        return; // freed here
    if constexpr (std::is_same_v<Entry, TimerEntry>)
        retiredTimers.push_back(std::move(entry));
    else
        retiredEvents.push_back(std::move(entry));
}

tresult PLUGIN_API KVSPumpedRunLoop::registerEventHandler(Linux::IEventHandler* handler,
                                                          Linux::FileDescriptor fd) {
    if (!handler || fd < 0)
        return kInvalidArgument;
    // Registering a handler again replaces its entry, so each handler has at most one descriptor.
    // If the poll loop refuses the new one, the old registration is already gone, and the new
    // entry is freed on return, releasing its reference.
    unregisterEventHandler(handler);
    auto entry = std::make_unique<EventEntry>(handler, fd);
    if (!loop->registerEventHandler(fd, entry.get()))
        return kResultFalse;
    events[handler] = std::move(entry);
    return kResultOk;
}

tresult PLUGIN_API KVSPumpedRunLoop::unregisterEventHandler(Linux::IEventHandler* handler) {
    auto it = events.find(handler);
    if (it == events.end())
        return kInvalidArgument;
    std::unique_ptr<EventEntry> entry = std::move(it->second);
    events.erase(it);
    loop->unregisterEventHandler(entry.get());
    retire(std::move(entry));
    return kResultOk;
}

tresult PLUGIN_API KVSPumpedRunLoop::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval ms) {
    // An interval of 0 is refused rather than passed on to the poll loop.
    if (!handler || ms == 0)
        return kInvalidArgument;
    // As with event handlers, a repeat registration replaces the earlier timer.
    unregisterTimer(handler);
    auto entry = std::make_unique<TimerEntry>(handler);
    if (!loop->registerTimer(static_cast<std::uint32_t>(ms), entry.get()))
        return kResultFalse;
    timers[handler] = std::move(entry);
    return kResultOk;
}

tresult PLUGIN_API KVSPumpedRunLoop::unregisterTimer(Linux::ITimerHandler* handler) {
    auto it = timers.find(handler);
    if (it == timers.end())
        return kInvalidArgument;
    std::unique_ptr<TimerEntry> entry = std::move(it->second);
    timers.erase(it);
    loop->unregisterTimer(entry.get());
    retire(std::move(entry));
    return kResultOk;
}

bool KVSPumpedRunLoop::pump() {
    // A handler may release the last reference on this loop (its view closing).
    addRef();
    // A handler that calls pump again raises the count further, and retired entries are cleared
    // only when the outermost pump ends. runOnce(0) polls with no timeout.
    ++pumping;
    const bool ran = loop->runOnce(0);
    if (--pumping == 0) {
        retiredTimers.clear();
        retiredEvents.clear();
    }
    // This may delete the loop, so only the local result is used afterwards.
    release();
    return ran;
}

tresult PLUGIN_API KVSPumpedRunLoop::queryInterface(const TUID iid, void** obj) {
    if (!obj)
        return kInvalidArgument;
    // Both interfaces are the same object; the added reference belongs to the caller.
    if (FUnknownPrivate::iidEqual(iid, FUnknown::iid) ||
        FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid)) {
        addRef();
        *obj = static_cast<Linux::IRunLoop*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

uint32 PLUGIN_API KVSPumpedRunLoop::addRef() {
    return ++refCount;
}

uint32 PLUGIN_API KVSPumpedRunLoop::release() {
    // refCount starts at 1, which is the creator's reference.
    const uint32 n = --refCount;
    if (n == 0)
        delete this;
    return n;
}

} // namespace Korvalis
