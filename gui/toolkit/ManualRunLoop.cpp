/*
 * Keeps timers and event handlers in plain vectors and fires timers only from advance(): the clock
 * jumps from one due time to the next, rescheduling each timer by its interval before its handler
 * runs, and finally rests at the requested end. Event handlers are stored once each, and their
 * descriptor is checked but not kept.
 */
#include "gui/toolkit/ManualRunLoop.h"

#include <algorithm>

namespace VSTGUI {

bool ManualRunLoop::registerTimer(std::uint32_t intervalMs, IRunLoopTimerHandler* handler) {
    return addRunLoopTimer(timers, intervalMs, handler, [this](std::uint32_t ms) { return clock + ms; });
}

bool ManualRunLoop::unregisterTimer(IRunLoopTimerHandler* handler) {
    return removeRunLoopEntry(timers, handler);
}

bool ManualRunLoop::registerEventHandler(int fd, IRunLoopEventHandler* handler) {
    if (!handler || fd < 0)
        return false;
    if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end())
        handlers.push_back(handler);
    return true;
}

bool ManualRunLoop::unregisterEventHandler(IRunLoopEventHandler* handler) {
    auto it = std::find(handlers.begin(), handlers.end(), handler);
    if (it == handlers.end())
        return false;
    handlers.erase(it);
    return true;
}

void ManualRunLoop::advance(std::uint64_t ms) {
    const std::uint64_t end = clock + ms;
    // A handler may register or unregister timers (its own included) while it runs, so the next
    // due timer is looked up afresh each time.
    for (;;) {
        auto next = std::min_element(timers.begin(), timers.end(),
                                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
        if (next == timers.end() || next->due > end)
            break;
        // Example: interval 10 registered at clock 0, advance(35) fires at 10, 20 and 30 and
        // leaves the clock at 35; intervals are at least 1 ms, so the loop always ends.
        clock = next->due;
        next->due += next->interval;
        // The handler is copied out first because onTimer may unregister itself, erasing the entry
        // and invalidating next.
        IRunLoopTimerHandler* handler = next->handler;
        handler->onTimer();
    }
    clock = end;
}

} // namespace VSTGUI
