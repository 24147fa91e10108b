#include "format/aax/KVSAAXPlugFrame.h"

#include <poll.h>

#include <algorithm>

using namespace Steinberg;

namespace Korvalis {

KVSAAXPlugFrame::~KVSAAXPlugFrame() {
    for (auto& t : timers)
        t.first->release();
    for (auto& e : events)
        e.first->release();
}

tresult PLUGIN_API KVSAAXPlugFrame::queryInterface(const TUID iid, void** obj) {
    if (!obj)
        return kInvalidArgument;
    if (FUnknownPrivate::iidEqual(iid, IPlugFrame::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid)) {
        *obj = static_cast<IPlugFrame*>(this);
    } else if (FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid)) {
        *obj = static_cast<Linux::IRunLoop*>(this);
    } else {
        *obj = nullptr;
        return kNoInterface;
    }
    addRef();
    return kResultOk;
}

tresult PLUGIN_API KVSAAXPlugFrame::resizeView(IPlugView* view, ViewRect* newSize) {
    if (!view || !newSize)
        return kInvalidArgument;
    // The view may pass its own rectangle, which its onSize then overwrites.
    ViewRect size = *newSize;
    return view->onSize(&size);
}

tresult PLUGIN_API KVSAAXPlugFrame::registerEventHandler(Linux::IEventHandler* handler,
                                                         Linux::FileDescriptor fd) {
    if (!handler || fd < 0)
        return kInvalidArgument;
    if (!events.count(handler))
        handler->addRef();
    events[handler] = fd;
    return kResultOk;
}

tresult PLUGIN_API KVSAAXPlugFrame::unregisterEventHandler(Linux::IEventHandler* handler) {
    auto it = events.find(handler);
    if (it == events.end())
        return kInvalidArgument;
    events.erase(it);
    handler->release();
    return kResultOk;
}

tresult PLUGIN_API KVSAAXPlugFrame::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval ms) {
    if (!handler || ms == 0)
        return kInvalidArgument;
    if (!timers.count(handler))
        handler->addRef();
    timers[handler] = Timer{ms, Clock::now() + std::chrono::milliseconds(ms)};
    return kResultOk;
}

tresult PLUGIN_API KVSAAXPlugFrame::unregisterTimer(Linux::ITimerHandler* handler) {
    auto it = timers.find(handler);
    if (it == timers.end())
        return kInvalidArgument;
    timers.erase(it);
    handler->release();
    return kResultOk;
}

std::vector<Linux::TimerInterval> KVSAAXPlugFrame::timerIntervals() const {
    std::vector<Linux::TimerInterval> out;
    for (const auto& t : timers)
        out.push_back(t.second.interval);
    std::sort(out.begin(), out.end());
    return out;
}

void KVSAAXPlugFrame::pump() {
    // Handlers may register and unregister others (or themselves) while they run: each is looked up
    // again before it is called.
    std::vector<pollfd> fds;
    std::vector<Linux::IEventHandler*> ready;
    for (const auto& e : events) {
        fds.push_back(pollfd{e.second, POLLIN, 0});
        ready.push_back(e.first);
    }
    if (!fds.empty() && ::poll(fds.data(), fds.size(), 0) > 0) {
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            auto it = events.find(ready[i]);
            if (it != events.end())
                ready[i]->onFDIsSet(it->second);
        }
    }

    const auto now = Clock::now();
    std::vector<Linux::ITimerHandler*> due;
    for (auto& t : timers) {
        if (t.second.due > now)
            continue;
        due.push_back(t.first);
        t.second.due += std::chrono::milliseconds(t.second.interval);
        if (t.second.due <= now)
            t.second.due = now + std::chrono::milliseconds(t.second.interval);
    }
    for (auto* handler : due)
        if (timers.count(handler))
            handler->onTimer();
}

} // namespace Korvalis
