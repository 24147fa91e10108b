#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// A periodic timer that sends kMsgTimer to its target (or calls a function) on the run loop it was
// given. Without a run loop it cannot start: start() answers false.
#include "gui/toolkit/CBaseObject.h"
#include "gui/toolkit/IRunLoop.h"
#include "gui/toolkit/SharedPointer.h"

#include <cstdint>
#include <functional>

namespace VSTGUI {

class CVSTGUITimer : public CBaseObject, private IRunLoopTimerHandler {
public:
    // Compare by address: message == CVSTGUITimer::kMsgTimer.
    static const IdStringPtr kMsgTimer;
    using CallbackFunc = std::function<void(CVSTGUITimer*)>;

    // The target is not counted: it must stop or release the timer before it goes away.
    CVSTGUITimer(CBaseObject* target, std::uint32_t fireTimeMs = 100, bool doStart = false,
                 SharedPointer<IRunLoop> loop = nullptr);
    CVSTGUITimer(CallbackFunc callback, std::uint32_t fireTimeMs = 100, bool doStart = false,
                 SharedPointer<IRunLoop> loop = nullptr);
    ~CVSTGUITimer() override;

    void setRunLoop(SharedPointer<IRunLoop> loop);
    IRunLoop* getRunLoop() const { return runLoop.get(); }
    bool start();
    bool stop();
    bool isRunning() const { return running; }
    // A running timer restarts with the new interval.
    void setFireTime(std::uint32_t ms);
    std::uint32_t getFireTime() const { return fireTime; }

private:
    void onTimer() override;

    CBaseObject* target = nullptr;
    CallbackFunc callback;
    std::uint32_t fireTime;
    bool running = false;
    SharedPointer<IRunLoop> runLoop;
};

} // namespace VSTGUI
