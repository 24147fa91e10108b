#include "gui/toolkit/ManualRunLoop.h"

#include <algorithm>

namespace VSTGUI {

bool ManualRunLoop::registerTimer(std::uint32_t intervalMs, IRunLoopTimerHandler* handler) {
    if (!handler) return false;
    intervalMs = std::max<std::uint32_t>(intervalMs, 1);
    for (auto& t : timers) {
        if (t.handler == handler) {
            t.interval = intervalMs;
            t.due = clock + intervalMs;
            return true;
        }
    }
    timers.push_back({handler, intervalMs, clock + intervalMs});
    return true;
}

bool ManualRunLoop::unregisterTimer(IRunLoopTimerHandler* handler) {
    auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.handler == handler; });
    if (it == timers.end()) return false;
    timers.erase(it);
    return true;
}

bool ManualRunLoop::registerEventHandler(int fd, IRunLoopEventHandler* handler) {
    if (!handler || fd < 0) return false;
    if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end()) handlers.push_back(handler);
    return true;
}

bool ManualRunLoop::unregisterEventHandler(IRunLoopEventHandler* handler) {
    auto it = std::find(handlers.begin(), handlers.end(), handler);
    if (it == handlers.end()) return false;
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
        if (next == timers.end() || next->due > end) break;
        clock = next->due;
        next->due += next->interval;
        IRunLoopTimerHandler* handler = next->handler;
        handler->onTimer();
    }
    clock = end;
}

} // namespace VSTGUI
