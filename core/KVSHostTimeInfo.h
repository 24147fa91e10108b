#pragma once
// Transport of the current block, laid out like the VST 2.4 time-info record (88 bytes).
#include <cstddef>
#include <cstdint>

struct KVSHostTimeInfo {
    double samplePos; // project time in samples
    double sampleRate;
    double nanoSeconds; // system time
    double ppqPos;      // musical position in quarter notes
    double tempo;
    double barStartPos;   // in quarter notes
    double cycleStartPos; // in quarter notes
    double cycleEndPos;   // in quarter notes
    std::int32_t timeSigNumerator;
    std::int32_t timeSigDenominator;
    std::int32_t smpteOffset; // in subframes
    std::int32_t smpteFrameRate;
    std::int32_t samplesToNextClock;
    std::int32_t flags;
};

static_assert(sizeof(KVSHostTimeInfo) == 88, "time info is the 88-byte VST 2.4 record");
static_assert(offsetof(KVSHostTimeInfo, samplePos) == 0);
static_assert(offsetof(KVSHostTimeInfo, sampleRate) == 8);
static_assert(offsetof(KVSHostTimeInfo, nanoSeconds) == 16);
static_assert(offsetof(KVSHostTimeInfo, ppqPos) == 24);
static_assert(offsetof(KVSHostTimeInfo, tempo) == 32);
static_assert(offsetof(KVSHostTimeInfo, barStartPos) == 40);
static_assert(offsetof(KVSHostTimeInfo, cycleStartPos) == 48);
static_assert(offsetof(KVSHostTimeInfo, cycleEndPos) == 56);
static_assert(offsetof(KVSHostTimeInfo, timeSigNumerator) == 64);
static_assert(offsetof(KVSHostTimeInfo, timeSigDenominator) == 68);
static_assert(offsetof(KVSHostTimeInfo, smpteOffset) == 72);
static_assert(offsetof(KVSHostTimeInfo, smpteFrameRate) == 76);
static_assert(offsetof(KVSHostTimeInfo, samplesToNextClock) == 80);
static_assert(offsetof(KVSHostTimeInfo, flags) == 84);
