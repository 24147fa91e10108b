#pragma once
// A small VST 2.4 host for tests and the probe tool: loads a plug-in file, creates effects through
// its entry point and answers the plug-in's calls (version, time info, automation, edit brackets,
// window size), recording them. One Host answers callbacks at a time (the newest one alive).
#include "format/vst2/sdk/VSTInterface.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace ostrel::vst {

// One call the plug-in made to the host (time-info requests are only counted).
struct HostCall {
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    float opt;
};

// The 88 bytes of the host's time record.
struct TimeRecord {
    double samplePos, sampleRate, nanoSeconds, ppqPos, tempo, barStartPos, cycleStartPos, cycleEndPos;
    VstInt32 timeSigNumerator, timeSigDenominator, smpteOffset, smpteFrameRate, samplesToNextClock, flags;
};
static_assert(sizeof(TimeRecord) == 88);

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // dlopen of the plug-in file; false with a message in error().
    bool load(const std::string& path);
    const std::string& error() const { return lastError; }
    // Calls the entry point VSTPluginMain (or the alias "main"); null when the plug-in refuses.
    AEffect* createEffect(bool throughMain = false);
    // effClose; the effect is gone afterwards.
    void closeEffect(AEffect* effect);

    // What audioMasterVersion answers (2400 unless set).
    void setVersion(VstIntPtr version) { versionAnswer = version; }
    // Whether audioMasterGetTime answers a record. The record sits at the very end of a readable
    // page, so reading past its 88 bytes faults.
    void setTimeInfo(bool present) { timePresent = present; }
    TimeRecord& timeRecord() { return *time; }
    long timeRequests() const { return timeRequestCount.load(); }
    const void* lastTimeAnswer() const { return time; }

    std::vector<HostCall> calls() const;
    // The recorded calls with this opcode, in order.
    std::vector<HostCall> callsOf(VstInt32 opcode) const;
    void clearCalls();

    // What audioMasterSizeWindow (width, height) does besides being recorded, e.g. resize the host's
    // window; it answers the call. Without one the host agrees and does nothing.
    void setSizeWindowHandler(std::function<bool(int width, int height)> handler);

    // The callback every effect of this host calls.
    static VstIntPtr callback(AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt);

private:
    VstIntPtr answer(AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt);

    void* library = nullptr;
    std::string lastError;
    std::atomic<VstIntPtr> versionAnswer{2400};
    std::atomic<bool> timePresent{true};
    void* pages = nullptr;
    TimeRecord* time = nullptr;
    std::atomic<long> timeRequestCount{0};
    mutable std::mutex callsMutex;
    std::vector<HostCall> recorded;
    std::function<bool(int, int)> sizeWindow;
    Host* previous = nullptr;
};

// The dispatcher of an effect.
VstIntPtr dispatch(AEffect* effect, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                   void* ptr = nullptr, float opt = 0.0f);

// A text opcode read into a buffer of 256 marked bytes; *written receives how many bytes the
// plug-in wrote (terminator included), *result the dispatcher's answer.
std::string getText(AEffect* effect, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                    std::size_t* written = nullptr, VstIntPtr* result = nullptr);

} // namespace ostrel::vst
