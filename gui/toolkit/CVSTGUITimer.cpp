/*
 * Drives a timer through an IRunLoop: start registers it, stop unregisters it, and the run loop
 * calls onTimer, which calls the callback or else notifies the target. running mirrors whether the
 * timer is registered, and the destructor stops it so the loop does not keep a registration for a
 * destroyed timer.
 */
#include "gui/toolkit/CVSTGUITimer.h"

#include <algorithm>

namespace VSTGUI {

// Defined once, so that its address identifies the message in every translation unit.
const IdStringPtr CVSTGUITimer::kMsgTimer = "timer fired";

CVSTGUITimer::CVSTGUITimer(CBaseObject* t, std::uint32_t ms, bool doStart, SharedPointer<IRunLoop> loop)
    : target(t), fireTime(std::max<std::uint32_t>(ms, 1)), runLoop(std::move(loop)) {
    if (doStart)
        start();
}

CVSTGUITimer::CVSTGUITimer(CallbackFunc f, std::uint32_t ms, bool doStart, SharedPointer<IRunLoop> loop)
    : callback(std::move(f)), fireTime(std::max<std::uint32_t>(ms, 1)), runLoop(std::move(loop)) {
    if (doStart)
        start();
}

CVSTGUITimer::~CVSTGUITimer() {
    stop();
}

void CVSTGUITimer::setRunLoop(SharedPointer<IRunLoop> loop) {
    // A running timer moves to the new loop and keeps running; a stopped one stays stopped.
    const bool wasRunning = running;
    stop();
    runLoop = std::move(loop);
    if (wasRunning)
        start();
}

bool CVSTGUITimer::start() {
    if (running)
        return true;
    if (!runLoop)
        return false;
    // running takes the loop's answer, so a refused registration leaves the timer stopped.
    running = runLoop->registerTimer(fireTime, this);
    return running;
}

bool CVSTGUITimer::stop() {
    if (!running)
        return false;
    running = false;
    if (runLoop)
        runLoop->unregisterTimer(this);
    return true;
}

void CVSTGUITimer::setFireTime(std::uint32_t ms) {
    fireTime = std::max<std::uint32_t>(ms, 1);
    if (running && runLoop)
        runLoop->registerTimer(fireTime, this);
}

void CVSTGUITimer::onTimer() {
    // The target may stop or release this timer from inside its handler.
    remember();
    // A callback takes precedence; the target is notified only when there is none.
    if (callback)
        callback(this);
    else if (target)
        target->notify(this, kMsgTimer);
    forget();
}

} // namespace VSTGUI
