/*
 * Drives timers and descriptors from a caller's loop: runOnce() polls the registered descriptors
 * for at most the time until the earliest timer is due, calls the handlers whose descriptors
 * became ready, then calls the timers that are due. runFor() repeats runOnce() until a deadline.
 * Handlers and timers are looked up again before each call, so one callback may unregister another
 * safely within a pass.
 */
#include "gui/toolkit/PollRunLoop.h"

#include <poll.h>

#include <algorithm>

namespace VSTGUI {

bool PollRunLoop::registerTimer(std::uint32_t intervalMs, IRunLoopTimerHandler* handler) {
    return addRunLoopTimer(timers, intervalMs, handler,
                           [](std::uint32_t ms) { return Clock::now() + std::chrono::milliseconds(ms); });
}

bool PollRunLoop::unregisterTimer(IRunLoopTimerHandler* handler) {
    return removeRunLoopEntry(timers, handler);
}

bool PollRunLoop::registerEventHandler(int fd, IRunLoopEventHandler* handler) {
    if (!handler || fd < 0)
        return false;
    for (auto& h : handlers) {
        if (h.handler == handler) {
            h.fd = fd;
            return true;
        }
    }
    handlers.push_back({fd, handler});
    return true;
}

bool PollRunLoop::unregisterEventHandler(IRunLoopEventHandler* handler) {
    return removeRunLoopEntry(handlers, handler);
}

bool PollRunLoop::runOnce(int maxWaitMs) {
    auto now = Clock::now();
    // Example: maxWaitMs 100 with a timer due in 30 ms waits 30; an overdue timer makes the wait
    // 0.
    int wait = std::max(maxWaitMs, 0);
    for (const auto& t : timers) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t.due - now).count();
        wait = std::min<int>(wait, static_cast<int>(std::max<long long>(left, 0)));
    }
    std::vector<pollfd> fds;
    for (const auto& h : handlers)
        fds.push_back({h.fd, POLLIN, 0});
    const int ready = ::poll(fds.data(), fds.size(), wait);
    bool ran = false;
    if (ready > 0) {
        // Handlers may unregister each other while running: call only those still registered.
        for (const auto& p : fds) {
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // Looked up by descriptor at call time, so a handler unregistered by an earlier
            // callback in this pass is skipped.
            auto it = std::find_if(handlers.begin(), handlers.end(),
                                   [&](const Handler& h) { return h.fd == p.fd; });
            if (it != handlers.end()) {
                it->handler->onEvent();
                ran = true;
            }
        }
    }
    // Due timers are collected first and rescheduled from now rather than from their old due time,
    // so a late pass fires each timer once instead of catching up missed ticks.
    now = Clock::now();
    std::vector<IRunLoopTimerHandler*> due;
    for (auto& t : timers) {
        if (t.due <= now) {
            due.push_back(t.handler);
            t.due = now + std::chrono::milliseconds(t.interval);
        }
    }
    // Each collected handler runs only if it is still registered.
    for (auto* handler : due) {
        auto it =
            std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.handler == handler; });
        if (it != timers.end()) {
            handler->onTimer();
            ran = true;
        }
    }
    return ran;
}

void PollRunLoop::runFor(int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0)
            break;
        // Each pass waits no longer than the time left, so the loop ends near the deadline.
        runOnce(static_cast<int>(left));
    }
}

} // namespace VSTGUI
