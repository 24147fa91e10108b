#pragma once
// Waiting for what another party brings about (an X server, a host's loop, an editor's idle): one
// step of it repeated until a condition holds, within a bound a loaded machine still meets.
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

} // namespace ostrel::test
