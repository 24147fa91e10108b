#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// The event loop a frame and its timers run on. On Linux a plug-in has no loop of its own: the host
// lends one (the VST 3 host's run loop, adapted by VSTGUIEditor), a test drives a ManualRunLoop,
// and PollRunLoop serves a caller that pumps events itself. Each frame and timer is given its loop
// explicitly, so two editors never share one by accident.
#include "gui/toolkit/CBaseObject.h"

#include <cstdint>

namespace VSTGUI {

class IRunLoopTimerHandler {
public:
    virtual ~IRunLoopTimerHandler() = default;
    virtual void onTimer() = 0;
};

class IRunLoopEventHandler {
public:
    virtual ~IRunLoopEventHandler() = default;
    // The file descriptor the handler was registered for is readable.
    virtual void onEvent() = 0;
};

class IRunLoop : public CBaseObject {
public:
    // A handler is registered at most once; registering it again replaces its interval or descriptor.
    virtual bool registerTimer(std::uint32_t intervalMs, IRunLoopTimerHandler* handler) = 0;
    virtual bool unregisterTimer(IRunLoopTimerHandler* handler) = 0;
    virtual bool registerEventHandler(int fd, IRunLoopEventHandler* handler) = 0;
    virtual bool unregisterEventHandler(IRunLoopEventHandler* handler) = 0;
};

} // namespace VSTGUI
