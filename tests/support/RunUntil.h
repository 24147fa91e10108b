#pragma once
// Waiting for what another party brings about (an X server, a host's loop, an editor's idle): one
// step of it repeated until a condition holds, within a bound a loaded machine still meets.
#include <cstdint>
#include <functional>

namespace ostrel::test {

// step() then done(), at most 100 times (about 5 s with steps of 50 ms); whether done held.
inline bool runUntil(const std::function<void()>& step, const std::function<bool()>& done) {
    for (int i = 0; i < 100; ++i) {
        step();
        if (done())
            return true;
    }
    return false;
}

// step() until a step leaves count() as it was (traffic or ticks that have stopped), at most 100
// steps; whether that happened.
inline bool runUntilStill(const std::function<void()>& step, const std::function<std::uint64_t()>& count) {
    std::uint64_t before = count();
    return runUntil(step, [&] {
        const std::uint64_t now = count();
        const bool still = now == before;
        before = now;
        return still;
    });
}

} // namespace ostrel::test
