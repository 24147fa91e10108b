#pragma once
// The run loop an adapter lends its editor view when the host lends none: a VST 2.4 host on Linux
// hands the editor only an X11 window id, and its regular editor idle call is the one turn the
// plug-in gets on the user-interface thread. The adapter offers this loop through its plug frame
// (as Linux::IRunLoop, the way VST 3 hosts offer theirs) and pumps it from that idle call: the view's
// X connection, its idle timer and the module's idle handler all advance there, never on a thread
// of ours, and a pump never waits.
//
// Reference-counted like any SDK object; every handler still registered is released with the loop.
// User-interface thread only.
#include "pluginterfaces/gui/iplugview.h"

#include <atomic>
#include <map>
#include <memory>
#include <vector>

namespace VSTGUI {
class PollRunLoop;
}

namespace Korvalis {

class KVSPumpedRunLoop final : public Steinberg::Linux::IRunLoop {
public:
    KVSPumpedRunLoop();
    KVSPumpedRunLoop(const KVSPumpedRunLoop&) = delete;
    KVSPumpedRunLoop& operator=(const KVSPumpedRunLoop&) = delete;

    // --- Linux::IRunLoop
    Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                       Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                                Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

    // --- FUnknown
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override;
    Steinberg::uint32 PLUGIN_API release() override;

    // Calls the handlers whose descriptor is readable now, then the timers that are due; never
    // waits. Answers whether anything ran.
    bool pump();

    std::size_t timerCount() const { return timers.size(); }
    std::size_t eventHandlerCount() const { return events.size(); }

private:
    struct TimerEntry;
    struct EventEntry;

    ~KVSPumpedRunLoop();
    // An entry unregistered while the loop runs handlers is freed after the turn.
    template <class Entry>
    void retire(std::unique_ptr<Entry> entry);

    std::atomic<Steinberg::uint32> refCount{1};
    std::unique_ptr<VSTGUI::PollRunLoop> loop;
    std::map<Steinberg::Linux::ITimerHandler*, std::unique_ptr<TimerEntry>> timers;
    std::map<Steinberg::Linux::IEventHandler*, std::unique_ptr<EventEntry>> events;
    std::vector<std::unique_ptr<TimerEntry>> retiredTimers;
    std::vector<std::unique_ptr<EventEntry>> retiredEvents;
    int pumping = 0;
};

} // namespace Korvalis
