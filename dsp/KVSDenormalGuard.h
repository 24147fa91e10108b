#pragma once
// Flushes denormal numbers to zero (FTZ and DAZ) on the current thread for its lifetime and then
// gives the caller back its own floating-point control bits. Exception flags raised meanwhile
// stay raised, as they would without the guard.
#include <xmmintrin.h>

class KVSDenormalGuard {
public:
    static constexpr unsigned kFlushToZero = 0x8000u;
    static constexpr unsigned kDenormalsAreZero = 0x0040u;
    static constexpr unsigned kExceptionFlags = 0x003Fu;

    KVSDenormalGuard() : mSaved(_mm_getcsr()) { _mm_setcsr(mSaved | kFlushToZero | kDenormalsAreZero); }
    ~KVSDenormalGuard() { _mm_setcsr((mSaved & ~kExceptionFlags) | (_mm_getcsr() & kExceptionFlags)); }
    KVSDenormalGuard(const KVSDenormalGuard&) = delete;
    KVSDenormalGuard& operator=(const KVSDenormalGuard&) = delete;

private:
    unsigned mSaved;
};
