#pragma once
// A race between the two ends of a one-writer, one-reader message hand-over: this thread posts
// numbered messages (retrying while the hand-over is full) while a second thread takes them. Every
// byte of a message carries its number, so a torn message shows. Used by the threads suites, which
// the ThreadSanitizer stage runs.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace ostrel::test {

struct HandOverResult {
    std::vector<std::uint32_t> received; // numbers in the order the reader took them
    int torn = 0;                        // messages whose bytes or size did not match
    bool stalled = false;                // a message was refused for the whole bound; none after it went
};

// post(data, size) -> bool; take(deliver) calls deliver(const void* data, int size) for each
// message waiting. A message the hand-over refuses for `bound` ends the race.
template <class Post, class Take>
HandOverResult raceHandOver(int count, int size, Post post, Take take,
                            std::chrono::milliseconds bound = std::chrono::seconds(30)) {
    HandOverResult result;
    std::atomic<bool> posting{true};
    std::thread reader([&] {
        auto deliver = [&](const void* data, int got) {
            const auto* bytes = static_cast<const unsigned char*>(data);
            std::uint32_t number = 0;
            if (got != size || size < int(sizeof number)) {
                ++result.torn;
                return;
            }
            std::memcpy(&number, bytes, sizeof number);
            for (int i = int(sizeof number); i < size; ++i)
                if (bytes[i] != static_cast<unsigned char>(number))
                    return void(++result.torn);
            result.received.push_back(number);
        };
        while (posting.load()) {
            take(deliver);
            // On a loaded machine the poster may be waiting for this core; idle, this returns at once.
            std::this_thread::yield();
        }
        take(deliver);
    });
    std::vector<unsigned char> message(static_cast<std::size_t>(size));
    for (std::uint32_t n = 0; n < static_cast<std::uint32_t>(count) && !result.stalled; ++n) {
        std::memcpy(message.data(), &n, sizeof n);
        std::memset(message.data() + sizeof n, static_cast<unsigned char>(n), message.size() - sizeof n);
        // Yields rather than sleeps: the reader frees the hand-over within microseconds.
        const auto limit = std::chrono::steady_clock::now() + bound;
        while (!post(message.data(), size)) {
            if (std::chrono::steady_clock::now() > limit) {
                result.stalled = true;
                break;
            }
            std::this_thread::yield();
        }
    }
    posting.store(false);
    reader.join();
    return result;
}

// 0, 1, ..., count - 1: what a reader that lost, doubled and reordered nothing received.
inline std::vector<std::uint32_t> inOrder(int count) {
    std::vector<std::uint32_t> numbers;
    for (std::uint32_t n = 0; n < static_cast<std::uint32_t>(count); ++n)
        numbers.push_back(n);
    return numbers;
}

} // namespace ostrel::test
