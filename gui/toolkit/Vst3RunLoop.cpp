/*
 * Adapts the toolkit's run-loop interface onto a host's Linux IRunLoop. Each registered toolkit
 * timer or descriptor handler gets its own counted forwarder, which the host calls and which calls
 * the toolkit handler in turn. Two maps keyed by toolkit handler hold these forwarders, so
 * registering a handler again replaces its forwarder and unregistering finds it. Unregistering
 * detaches the forwarder before telling the host, so a host that keeps a reference a little longer
 * can no longer reach the toolkit handler. The destructor unregisters whatever is left and then
 * releases the host loop.
 */
#include "gui/toolkit/Vst3RunLoop.h"

#include <atomic>

namespace VSTGUI {

namespace {

using namespace Steinberg;

// A host-side handler forwarding to a toolkit handler. The host may hold it a little longer than the
// toolkit (it is counted); detach() cuts it off from the toolkit handler at once.
template <typename Interface, typename Target>
class Forwarder : public Interface {
public:
    // The target is a plain pointer: the forwarder neither owns nor counts the toolkit handler.
    explicit Forwarder(Target* t) : target(t) {}
    virtual ~Forwarder() = default;
    void detach() { target = nullptr; }

    // Answers only FUnknown and the forwarded interface, adding the reference that the caller of
    // queryInterface must later release.
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override {
        if (FUnknownPrivate::iidEqual(iid, FUnknown::iid) || FUnknownPrivate::iidEqual(iid, Interface::iid)) {
            addRef();
            *obj = static_cast<Interface*>(this);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return ++count; }
    uint32 PLUGIN_API release() override {
        const uint32 n = --count;
        if (n == 0)
            delete this;
        return n;
    }

protected:
    Target* target;

private:
    // Starts at 1 for the creator's reference, which the run loop gives back with release() once
    // the host has unregistered or refused the forwarder.
    std::atomic<uint32> count{1};
};

class TimerForwarder : public Forwarder<Linux::ITimerHandler, IRunLoopTimerHandler> {
public:
    using Forwarder::Forwarder;
    void PLUGIN_API onTimer() override {
        if (target)
            target->onTimer();
    }
};

class EventForwarder : public Forwarder<Linux::IEventHandler, IRunLoopEventHandler> {
public:
    using Forwarder::Forwarder;
    void PLUGIN_API onFDIsSet(Linux::FileDescriptor) override {
        if (target)
            target->onEvent();
    }
};

} // namespace

// The host loop is counted for as long as this object lives, and is given back in the destructor.
Vst3RunLoop::Vst3RunLoop(Linux::IRunLoop* hostLoop) : host(hostLoop) {
    if (host)
        host->addRef();
}

Vst3RunLoop::~Vst3RunLoop() {
    // Each unregister call erases the first entry, so these loops end once the maps are empty.
    while (!timers.empty())
        unregisterTimer(timers.begin()->first);
    while (!events.empty())
        unregisterEventHandler(events.begin()->first);
    if (host)
        host->release();
}

bool Vst3RunLoop::registerTimer(std::uint32_t intervalMs, IRunLoopTimerHandler* handler) {
    if (!host || !handler)
        return false;
    // A handler that is already registered is unregistered first, so the host never calls one
    // handler through two forwarders.
    unregisterTimer(handler);
    auto* forwarder = new TimerForwarder(handler);
    // An interval of 0 is passed to the host as 1 ms.
    if (host->registerTimer(forwarder, intervalMs > 0 ? intervalMs : 1) != kResultOk) {
        // Drops the forwarder's only reference, which deletes it.
        forwarder->release();
        return false;
    }
    timers[handler] = forwarder;
    return true;
}

bool Vst3RunLoop::unregisterTimer(IRunLoopTimerHandler* handler) {
    auto it = timers.find(handler);
    if (it == timers.end())
        return false;
    auto* forwarder = static_cast<TimerForwarder*>(it->second);
    timers.erase(it);
    // Detached before the host lets go, so a late onTimer from a host that still holds a reference
    // does nothing.
    forwarder->detach();
    host->unregisterTimer(forwarder);
    forwarder->release();
    return true;
}

bool Vst3RunLoop::registerEventHandler(int fd, IRunLoopEventHandler* handler) {
    // A negative descriptor, a null handler or a missing host loop all fail without creating a
    // forwarder.
    if (!host || !handler || fd < 0)
        return false;
    unregisterEventHandler(handler);
    auto* forwarder = new EventForwarder(handler);
    if (host->registerEventHandler(forwarder, fd) != kResultOk) {
        forwarder->release();
        return false;
    }
    events[handler] = forwarder;
    return true;
}

bool Vst3RunLoop::unregisterEventHandler(IRunLoopEventHandler* handler) {
    auto it = events.find(handler);
    if (it == events.end())
        return false;
    auto* forwarder = static_cast<EventForwarder*>(it->second);
    events.erase(it);
    forwarder->detach();
    host->unregisterEventHandler(forwarder);
    forwarder->release();
    return true;
}

} // namespace VSTGUI
