/*
 * Answers a plug-in view's resize requests and runs the Linux run loop the view registers its
 * timers and descriptors with. Timers and event handlers live in maps keyed by handler, each
 * holding one reference taken at first registration and given back on unregistration or
 * destruction. pump waits on the registered descriptors until the earliest timer falls due, then
 * calls ready handlers and due timers. Every callback loop works from a copy of the handlers and
 * checks each is still registered before calling it, since callbacks may change the maps.
 */
#include "tools/vst3host/HostPlugFrame.h"

#include <poll.h>

#include <algorithm>

using namespace Steinberg;

namespace ostrel::vst {

HostPlugFrame::HostPlugFrame(bool offer) : offerRunLoop(offer) {}

HostPlugFrame::~HostPlugFrame() {
    // Whatever a plug-in left registered is given back, as a host does when the window goes.
    for (auto& t : timers)
        t.first->release();
    for (auto& e : events)
        e.first->release();
}

tresult PLUGIN_API HostPlugFrame::queryInterface(const TUID iid, void** obj) {
    // IRunLoop is answered only when offerRunLoop was set; each successful answer counts one
    // reference in refs.
    if (FUnknownPrivate::iidEqual(iid, IPlugFrame::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid)) {
        *obj = static_cast<IPlugFrame*>(this);
    } else if (offerRunLoop && FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid)) {
        *obj = static_cast<Linux::IRunLoop*>(this);
    } else {
        *obj = nullptr;
        return kNoInterface;
    }
    addRef();
    return kResultOk;
}

tresult PLUGIN_API HostPlugFrame::resizeView(IPlugView* view, ViewRect* newSize) {
    if (!view || !newSize)
        return kInvalidArgument;
    // The view may pass a rectangle of its own that its onSize then overwrites.
    ViewRect size = *newSize;
    // Recorded before the answer is chosen, so refused requests are listed too.
    resizeRequests.push_back(size);
    switch (resizeAnswer) {
        case ResizeAnswer::kAtOnce: view->onSize(&size); return kResultTrue;
        case ResizeAnswer::kLater: pendingResizes.push_back({view, size}); return kResultTrue;
        case ResizeAnswer::kRefused: return kResultFalse;
    }
    return kResultFalse;
}

void HostPlugFrame::deliverResizes() {
    std::vector<Pending> due;
    // Swapped out first: an onSize that calls resizeView again under kLater queues into a fresh
    // list for the next delivery instead of the one being walked.
    due.swap(pendingResizes);
    for (auto& p : due)
        p.view->onSize(&p.size);
}

tresult PLUGIN_API HostPlugFrame::registerEventHandler(Linux::IEventHandler* handler,
                                                       Linux::FileDescriptor fd) {
    if (!handler || fd < 0)
        return kInvalidArgument;
    // Only the first registration takes a reference; registering again just replaces the
    // descriptor, so one unregister balances it.
    if (!events.count(handler))
        handler->addRef();
    events[handler] = fd;
    return kResultOk;
}

tresult PLUGIN_API HostPlugFrame::unregisterEventHandler(Linux::IEventHandler* handler) {
    auto it = events.find(handler);
    if (it == events.end())
        return kInvalidArgument;
    events.erase(it);
    handler->release();
    return kResultOk;
}

tresult PLUGIN_API HostPlugFrame::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval ms) {
    if (!handler || ms == 0)
        return kInvalidArgument;
    if (!timers.count(handler))
        handler->addRef();
    // Registering again restarts the timer: its next tick is one interval from now, whatever it
    // was before.
    timers[handler] = Timer{ms, Clock::now() + std::chrono::milliseconds(ms)};
    return kResultOk;
}

tresult PLUGIN_API HostPlugFrame::unregisterTimer(Linux::ITimerHandler* handler) {
    auto it = timers.find(handler);
    if (it == timers.end())
        return kInvalidArgument;
    timers.erase(it);
    handler->release();
    return kResultOk;
}

Linux::TimerInterval HostPlugFrame::intervalOf(Linux::ITimerHandler* handler) const {
    auto it = timers.find(handler);
    return it == timers.end() ? 0 : it->second.interval;
}

std::vector<Linux::TimerInterval> HostPlugFrame::timerIntervals() const {
    std::vector<Linux::TimerInterval> out;
    for (const auto& t : timers)
        out.push_back(t.second.interval);
    std::sort(out.begin(), out.end());
    return out;
}

Linux::FileDescriptor HostPlugFrame::descriptorOf(Linux::IEventHandler* handler) const {
    auto it = events.find(handler);
    return it == events.end() ? -1 : it->second;
}

void HostPlugFrame::fireEvents() {
    std::vector<Linux::IEventHandler*> handlers;
    for (auto& e : events)
        handlers.push_back(e.first);
    for (auto* h : handlers) {
        auto it = events.find(h);
        if (it != events.end())
            h->onFDIsSet(it->second);
    }
}

void HostPlugFrame::fireTimers() {
    std::vector<Linux::ITimerHandler*> handlers;
    for (auto& t : timers)
        handlers.push_back(t.first);
    // A handler may unregister others (or itself) when it runs.
    for (auto* h : handlers)
        if (timers.count(h))
            h->onTimer();
}

bool HostPlugFrame::pump(int maxWaitMs) {
    const auto now = Clock::now();
    // A negative wait counts as 0; the wake time is the earlier of the wait and the first due
    // timer.
    auto wake = now + std::chrono::milliseconds(std::max(0, maxWaitMs));
    for (const auto& t : timers)
        wake = std::min(wake, t.second.due);
    // Rounded up: waking a little early would spin until the timer is due.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
    // A due time already past gives a negative count, clamped to 0 so poll returns at once; e.g.
    // 2.3 ms left rounds to a 3 ms wait.
    const int waitMs = static_cast<int>(std::max<long long>(0, wait));

    std::vector<pollfd> fds;
    // handlers runs parallel to fds, so the revents of slot i belong to handlers[i].
    std::vector<Linux::IEventHandler*> handlers;
    for (const auto& e : events) {
        fds.push_back(pollfd{e.second, POLLIN, 0});
        handlers.push_back(e.first);
    }
    bool ran = false;
    // With no descriptors, poll only sleeps for waitMs, which lets timers alone drive the loop.
    if (::poll(fds.data(), fds.size(), waitMs) > 0) {
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // A handler called earlier in this loop may have unregistered this one.
            auto it = events.find(handlers[i]);
            if (it == events.end())
                continue;
            // it->second passes the descriptor registered now, which a callback may have replaced.
            handlers[i]->onFDIsSet(it->second);
            ran = true;
        }
    }
    // Due times are judged after the wait, so a timer that fell due during poll fires in this same
    // pump.
    const auto after = Clock::now();
    std::vector<Linux::ITimerHandler*> due;
    for (auto& t : timers) {
        if (t.second.due > after)
            continue;
        due.push_back(t.first);
        // The next tick keeps the rhythm; a host that fell behind does not fire twice.
        t.second.due += std::chrono::milliseconds(t.second.interval);
        // E.g. interval 10 ms, due at 100: checked at 103 the next due is 110; checked at 125, 110
        // has passed too, so the next due is 135.
        if (t.second.due <= after)
            t.second.due = after + std::chrono::milliseconds(t.second.interval);
    }
    // Due timers are collected first and called afterwards, so a handler that registers or
    // unregisters timers does not disturb the map walk; one unregistered meanwhile is skipped.
    for (auto* h : due) {
        if (!timers.count(h))
            continue;
        h->onTimer();
        ran = true;
    }
    return ran;
}

void HostPlugFrame::runFor(int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        // Recomputed each round so no pump waits past the end; truncation to whole milliseconds
        // gives 0 in the last millisecond, when pump polls without waiting.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pump(static_cast<int>(std::max<long long>(0, left)));
    }
}

} // namespace ostrel::vst
