#pragma once
// Waiting for what another thread brings about, within a bound a loaded machine still meets.
#include <chrono>
#include <thread>

namespace ostrel::test {

// Looks at done() until it holds or `bound` has passed, sleeping between looks so that on a loaded
// machine the threads it waits for get the cores; whether done held.
template <typename Done>
bool waitFor(Done done, std::chrono::milliseconds bound = std::chrono::seconds(30)) {
    const auto limit = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

} // namespace ostrel::test
