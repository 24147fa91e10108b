#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// A run loop whose clock only moves when told to: tests and the headless frame advance it and
// every timer due in that time fires, in time order. Event handlers are kept but never called
// (there is nothing to poll).
#include "gui/toolkit/IRunLoop.h"
#include "gui/toolkit/RunLoopTimers.h"

#include <cstdint>
#include <vector>

namespace VSTGUI {

class ManualRunLoop : public IRunLoop {
public:
    bool registerTimer(std::uint32_t intervalMs, IRunLoopTimerHandler* handler) override;
    bool unregisterTimer(IRunLoopTimerHandler* handler) override;
    bool registerEventHandler(int fd, IRunLoopEventHandler* handler) override;
    bool unregisterEventHandler(IRunLoopEventHandler* handler) override;

    // Moves the clock forward by ms, firing every timer that falls due on the way.
    void advance(std::uint64_t ms);
    std::uint64_t now() const { return clock; }
    std::size_t timerCount() const { return timers.size(); }
    std::size_t eventHandlerCount() const { return handlers.size(); }

private:
    using Timer = RunLoopTimer<std::uint64_t>;
    std::uint64_t clock = 0;
    std::vector<Timer> timers;
    std::vector<IRunLoopEventHandler*> handlers;
};

} // namespace VSTGUI
