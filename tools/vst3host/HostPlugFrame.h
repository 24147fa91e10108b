#pragma once
// The host's side of a plug-in's editor window on Linux, as VST 3 hosts offer it:
// plug frame  what the view is given with setFrame; a view's resizeView is answered with the view's
//             onSize (at once, later or never, as the test chooses), the way hosts resize their
//             window and then the view;
// run loop    the host's Linux::IRunLoop the view registers its timers and its X connection with;
//             the host pumps it (pump, runFor), or a test fires every timer at once (fireTimers).
// Main thread only. Owned by the host: its reference count only counts (for tests that check the
// view gives back what it took).
#include "pluginterfaces/gui/iplugview.h"

#include <chrono>
#include <map>
#include <vector>

namespace ostrel::vst {

class HostPlugFrame : public Steinberg::IPlugFrame, public Steinberg::Linux::IRunLoop {
public:
    enum class ResizeAnswer {
        kAtOnce,  // onSize from inside resizeView
        kLater,   // onSize when deliverResizes() runs
        kRefused, // resizeView answers kResultFalse
    };

    explicit HostPlugFrame(bool offerRunLoop = true);
    ~HostPlugFrame();
    HostPlugFrame(const HostPlugFrame&) = delete;
    HostPlugFrame& operator=(const HostPlugFrame&) = delete;

    // --- IPlugFrame
    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view,
                                             Steinberg::ViewRect* newSize) override;

    // --- Linux::IRunLoop
    Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                       Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                                Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

    // --- FUnknown
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return static_cast<Steinberg::uint32>(++refs); }
    Steinberg::uint32 PLUGIN_API release() override { return static_cast<Steinberg::uint32>(--refs); }

    // --- resizing
    ResizeAnswer resizeAnswer = ResizeAnswer::kAtOnce;
    // Every size a view asked for, in order.
    std::vector<Steinberg::ViewRect> resizeRequests;
    // The pending answers of kLater, in order.
    void deliverResizes();

    // --- pumping
    // Fires every registered timer once, now; calls every event handler once.
    void fireTimers();
    void fireEvents();
    // Waits at most maxWaitMs for a registered descriptor to turn readable or a timer to fall due,
    // then calls what is ready and what is due; answers whether anything ran.
    bool pump(int maxWaitMs);
    // Pumps for about ms milliseconds.
    void runFor(int ms);

    std::size_t timerCount() const { return timers.size(); }
    std::size_t eventHandlerCount() const { return events.size(); }
    // The interval of a registered timer; 0 for none.
    Steinberg::Linux::TimerInterval intervalOf(Steinberg::Linux::ITimerHandler* handler) const;
    std::vector<Steinberg::Linux::TimerInterval> timerIntervals() const;
    // The descriptor of a registered event handler; -1 for none.
    Steinberg::Linux::FileDescriptor descriptorOf(Steinberg::Linux::IEventHandler* handler) const;

    int refs = 0;

private:
    using Clock = std::chrono::steady_clock;
    struct Timer {
        Steinberg::Linux::TimerInterval interval;
        Clock::time_point due;
    };
    struct Pending {
        Steinberg::IPlugView* view;
        Steinberg::ViewRect size;
    };

    bool offerRunLoop;
    std::map<Steinberg::Linux::ITimerHandler*, Timer> timers;
    std::map<Steinberg::Linux::IEventHandler*, Steinberg::Linux::FileDescriptor> events;
    std::vector<Pending> pendingResizes;
};

} // namespace ostrel::vst
