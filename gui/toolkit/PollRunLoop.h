#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// A run loop for a caller that pumps events itself (a host without a run loop of its own, the X11
// smoke test): runOnce() waits on the registered descriptors until the next timer is due, then
// calls what is ready and what is due.
#include "gui/toolkit/IRunLoop.h"
#include "gui/toolkit/RunLoopTimers.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace VSTGUI {

class PollRunLoop : public IRunLoop {
public:
    bool registerTimer(std::uint32_t intervalMs, IRunLoopTimerHandler* handler) override;
    bool unregisterTimer(IRunLoopTimerHandler* handler) override;
    bool registerEventHandler(int fd, IRunLoopEventHandler* handler) override;
    bool unregisterEventHandler(IRunLoopEventHandler* handler) override;

    // Waits at most maxWaitMs (0: only what is ready now); answers whether anything ran.
    bool runOnce(int maxWaitMs);
    // Runs for about ms milliseconds.
    void runFor(int ms);

private:
    using Clock = std::chrono::steady_clock;
    using Timer = RunLoopTimer<Clock::time_point>;
    struct Handler {
        int fd;
        IRunLoopEventHandler* handler;
    };
    std::vector<Timer> timers;
    std::vector<Handler> handlers;
};

} // namespace VSTGUI
