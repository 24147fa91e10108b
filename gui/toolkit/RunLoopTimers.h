#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// The timer list of the run loops that keep their own timers (the manual and the poll loop): one
// entry per handler, whatever their clock.
#include "gui/toolkit/IRunLoop.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace VSTGUI {

template <class TimePoint>
struct RunLoopTimer {
    IRunLoopTimerHandler* handler;
    std::uint32_t interval;
    TimePoint due;
};

// Registers the handler with an interval of at least 1 ms, due at dueAfter(interval); a handler
// registered already gets the new interval and due time. False for a null handler.
template <class TimePoint, class DueAfter>
bool addRunLoopTimer(std::vector<RunLoopTimer<TimePoint>>& timers, std::uint32_t intervalMs,
                     IRunLoopTimerHandler* handler, DueAfter dueAfter) {
    if (!handler)
        return false;
    intervalMs = std::max<std::uint32_t>(intervalMs, 1);
    const TimePoint due = dueAfter(intervalMs);
    for (auto& t : timers) {
        if (t.handler == handler) {
            t.interval = intervalMs;
            t.due = due;
            return true;
        }
    }
    timers.push_back({handler, intervalMs, due});
    return true;
}

// Takes out the entry of the handler (entries with a member `handler`); false when there is none.
template <class Entry, class Handler>
bool removeRunLoopEntry(std::vector<Entry>& entries, const Handler* handler) {
    auto it =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.handler == handler; });
    if (it == entries.end())
        return false;
    entries.erase(it);
    return true;
}

} // namespace VSTGUI
