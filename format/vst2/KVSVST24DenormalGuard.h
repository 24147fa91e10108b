#pragma once
// Flushes denormals to zero for the duration of an audio entry and restores the host's setting
// afterwards.
#include <xmmintrin.h>

class KVSVST24DenormalGuard {
public:
    KVSVST24DenormalGuard() : saved(_mm_getcsr()) { _mm_setcsr(saved | kFlushToZero | kDenormalsAreZero); }
    ~KVSVST24DenormalGuard() { _mm_setcsr(saved); }
    KVSVST24DenormalGuard(const KVSVST24DenormalGuard&) = delete;
    KVSVST24DenormalGuard& operator=(const KVSVST24DenormalGuard&) = delete;

private:
    static constexpr unsigned kFlushToZero = 0x8000;
    static constexpr unsigned kDenormalsAreZero = 0x0040;
    unsigned saved;
};
