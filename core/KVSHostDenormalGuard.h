#pragma once
// Flushes denormals (FTZ and DAZ) for the scope of a host's audio entry and restores the host's
// floating-point control word afterwards: hosts do not all do it for their plug-ins. Used by the
// format adapters around their process calls.
#include <xmmintrin.h>

class KVSHostDenormalGuard {
public:
    KVSHostDenormalGuard() : saved(_mm_getcsr()) { _mm_setcsr(saved | kFlushToZero | kDenormalsAreZero); }
    ~KVSHostDenormalGuard() { _mm_setcsr(saved); }
    KVSHostDenormalGuard(const KVSHostDenormalGuard&) = delete;
    KVSHostDenormalGuard& operator=(const KVSHostDenormalGuard&) = delete;

private:
    static constexpr unsigned kFlushToZero = 0x8000;
    static constexpr unsigned kDenormalsAreZero = 0x0040;
    unsigned saved;
};
