#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// The toolkit's run loop over a VST 3 host's Linux run loop (Steinberg::Linux::IRunLoop, which the
// host's plug frame offers): every toolkit timer and descriptor handler becomes a host handler.
#include "gui/toolkit/IRunLoop.h"

#include "pluginterfaces/gui/iplugview.h"

#include <map>

namespace VSTGUI {

class Vst3RunLoop : public IRunLoop {
public:
    // Holds a reference on the host's loop; every handler still registered leaves it at destruction.
    explicit Vst3RunLoop(Steinberg::Linux::IRunLoop* hostLoop);
    ~Vst3RunLoop() override;

    bool registerTimer(std::uint32_t intervalMs, IRunLoopTimerHandler* handler) override;
    bool unregisterTimer(IRunLoopTimerHandler* handler) override;
    bool registerEventHandler(int fd, IRunLoopEventHandler* handler) override;
    bool unregisterEventHandler(IRunLoopEventHandler* handler) override;

private:
    Steinberg::Linux::IRunLoop* host;
    std::map<IRunLoopTimerHandler*, Steinberg::Linux::ITimerHandler*> timers;
    std::map<IRunLoopEventHandler*, Steinberg::Linux::IEventHandler*> events;
};

} // namespace VSTGUI
