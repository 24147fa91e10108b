#pragma once
// The heap a process has in use, for tests that repeat something many times and expect it to
// leave nothing behind. Outside AddressSanitizer only: its allocator is not the one measured here,
// and LeakSanitizer reports what is left when the test ends.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>

namespace ostrel::test {

// Bytes in use, the large blocks the allocator maps on their own included.
inline std::size_t heapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// round(0) once (what a first round builds for good may stay), then round(1) .. round(rounds); the
// heap in use must grow by less than slack bytes over those (caches that settle stay below it).
template <class Round>
void expectNoHeapGrowth(int rounds, std::size_t slack, Round&& round) {
    round(0);
#if !defined(__SANITIZE_ADDRESS__)
    const std::size_t before = heapBytesInUse();
#endif
    for (int n = 1; n <= rounds; ++n)
        round(n);
#if !defined(__SANITIZE_ADDRESS__)
    const std::size_t after = heapBytesInUse();
    EXPECT_LT(after, before + slack) << before << " bytes in use before, " << after << " after";
#else
    (void)slack;
#endif
}

} // namespace ostrel::test
