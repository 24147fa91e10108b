// The lock-free hand-over of the controller's messages to the audio thread.
#include "format/vst3/KVSVST3MessageQueue.h"

#include "HandOverRace.h"

#include <gtest/gtest.h>

#include <vector>

using Korvalis::KVSVST3MessageQueue;

// Sizes above kSlotSize, negative sizes and null data are refused; kSlotCount pushes fill the
// ring, the next is refused, and drain hands back each size in push order, eight here, after which
// a push succeeds again.
TEST(MessageQueue, RefusesWhatDoesNotFitAndAFullRing) {
    KVSVST3MessageQueue queue;
    const std::vector<unsigned char> big(KVSVST3MessageQueue::kSlotSize + 1, 1);
    EXPECT_FALSE(queue.push(big.data(), int(big.size())));
    EXPECT_FALSE(queue.push(big.data(), -1));
    EXPECT_FALSE(queue.push(nullptr, 4));
    for (int i = 0; i < KVSVST3MessageQueue::kSlotCount; ++i)
        EXPECT_TRUE(queue.push(big.data(), i + 1)) << i;
    EXPECT_FALSE(queue.push(big.data(), 1)) << "full";
    std::vector<int> sizes;
    queue.drain([&](const void*, int size) { sizes.push_back(size); });
    EXPECT_EQ(sizes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(queue.push(big.data(), 1)) << "room again";
}

// The controller's messages cross to the audio thread while it runs: each once, in order, whole.
TEST(MessageQueueThreads, EveryMessageArrivesOnceInOrderWhole) {
    Korvalis::KVSVST3MessageQueue queue;
    // Runs once with small messages and once with messages exactly kSlotSize long, the largest
    // accepted.
    for (int size : {8, Korvalis::KVSVST3MessageQueue::kSlotSize}) {
        const ostrel::test::HandOverResult result = ostrel::test::raceHandOver(
            20000, size, [&](const void* data, int n) { return queue.push(data, n); },
            [&](auto& deliver) { queue.drain(deliver); });
        // All 20000 messages must arrive without stalling, none torn, in sending order.
        EXPECT_FALSE(result.stalled) << size;
        EXPECT_EQ(result.torn, 0) << size;
        EXPECT_EQ(result.received, ostrel::test::inOrder(20000)) << size;
    }
}
