#pragma once
// Runs the enclosed code with a fixed SSE floating-point mode: denormal numbers flushed to zero
// (FTZ and DAZ), round to nearest, all exceptions masked. The engine's numbers thus do not depend
// on the mode a host happens to leave on its audio thread. On exit the caller's mode comes back;
// exception flags raised meanwhile stay raised, as they would without the guard.
#include <xmmintrin.h>

class KVSDenormalGuard {
public:
    static constexpr unsigned kExceptionFlags = 0x003Fu;
    static constexpr unsigned kAllMasked = 0x1F80u;
    static constexpr unsigned kDenormalsAreZero = 0x0040u;
    static constexpr unsigned kFlushToZero = 0x8000u;

    KVSDenormalGuard() : saved(_mm_getcsr()) {
        _mm_setcsr((saved & kExceptionFlags) | kAllMasked | kDenormalsAreZero | kFlushToZero);
    }
    ~KVSDenormalGuard() { _mm_setcsr((saved & ~kExceptionFlags) | (_mm_getcsr() & kExceptionFlags)); }
    KVSDenormalGuard(const KVSDenormalGuard&) = delete;
    KVSDenormalGuard& operator=(const KVSDenormalGuard&) = delete;

private:
    unsigned saved;
};
