#pragma once
// What the AAX GUI object gives its editor view in a VST 3 host's place (the view is a plug view in
// every build). An AAX host hands the GUI object a native window and calls its GUI timer; on Linux
// the view also needs a run loop for its X connection and its timers, which no AAX interface
// offers. So this frame keeps the view's registrations itself and runs what is ready whenever the
// host's GUI timer calls pump(): handlers whose descriptor is readable, timers that fell due.
// resizeView is answered at once with the view's onSize (the view's window takes the size); the
// GUI object tells the host's view container itself.
//
// User-interface thread only. Owned by the GUI object: its reference count only counts.
#include "pluginterfaces/gui/iplugview.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <vector>

namespace Korvalis {

class KVSAAXPlugFrame : public Steinberg::IPlugFrame, public Steinberg::Linux::IRunLoop {
public:
    KVSAAXPlugFrame() = default;
    // What a view left registered is given back.
    ~KVSAAXPlugFrame();
    KVSAAXPlugFrame(const KVSAAXPlugFrame&) = delete;
    KVSAAXPlugFrame& operator=(const KVSAAXPlugFrame&) = delete;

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

    // Never waits: the handlers whose descriptor is readable now, then the timers due now (each at
    // most once, however late the call comes).
    void pump();

    std::size_t timerCount() const { return timers.size(); }
    std::size_t eventHandlerCount() const { return events.size(); }
    // The intervals of the registered timers, in ascending order.
    std::vector<Steinberg::Linux::TimerInterval> timerIntervals() const;
    int referenceCount() const { return refs; }

private:
    using Clock = std::chrono::steady_clock;
    struct Timer {
        Steinberg::Linux::TimerInterval interval;
        Clock::time_point due;
    };

    std::map<Steinberg::Linux::ITimerHandler*, Timer> timers;
    std::map<Steinberg::Linux::IEventHandler*, Steinberg::Linux::FileDescriptor> events;
    int refs = 0;
};

} // namespace Korvalis
