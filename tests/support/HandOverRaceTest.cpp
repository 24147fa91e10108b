#include "HandOverRace.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>

using ostrel::test::raceHandOver;

namespace {
// A one-message hand-over whose reader stops taking after `takes` messages, as a broken one would.
struct OneSlot {
    explicit OneSlot(int takes) : takesLeft(takes) {}
    bool post(const void* data, int size) {
        if (full.load())
            return false;
        std::memcpy(bytes, data, std::size_t(size));
        length = size;
        full.store(true);
        return true;
    }
    template <class Deliver>
    void take(Deliver& deliver) {
        if (takesLeft == 0 || !full.load())
            return;
        deliver(bytes, length);
        --takesLeft;
        full.store(false);
    }
    unsigned char bytes[16] = {};
    int length = 0;
    int takesLeft;
    std::atomic<bool> full{false};
};
} // namespace

// A hand-over that stops emptying ends the race within the bound, with what arrived before it, instead
// of keeping the suite waiting.
TEST(HandOverRace, AHandOverThatStaysFullEndsTheRace) {
    for (int takes : {0, 5}) {
        SCOPED_TRACE(takes);
        OneSlot slot(takes);
        const auto result = raceHandOver(
            100, 8, [&](const void* data, int n) { return slot.post(data, n); },
            [&](auto& deliver) { slot.take(deliver); }, std::chrono::milliseconds(50));
        EXPECT_TRUE(result.stalled);
        EXPECT_EQ(result.torn, 0);
        EXPECT_EQ(result.received, ostrel::test::inOrder(takes));
    }
}
