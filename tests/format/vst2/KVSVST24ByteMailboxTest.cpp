// The one-message hand-over between the audio and the user-interface thread.
#include "format/vst2/KVSVST24ByteMailbox.h"

#include "HandOverRace.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(KVSVST24ByteMailbox, HoldsOneMessageOfOneToOneThousandTwentyFourBytes) {
    KVSVST24ByteMailbox box;
    // The buffer has kCapacity + 1 bytes, so one buffer serves both the largest post the box takes
    // and the first size it refuses.
    const std::vector<unsigned char> bytes(KVSVST24ByteMailbox::kCapacity + 1, 7);
    EXPECT_FALSE(box.post(bytes.data(), 0));
    EXPECT_FALSE(box.post(bytes.data(), KVSVST24ByteMailbox::kCapacity + 1));
    EXPECT_FALSE(box.post(nullptr, 4));
    EXPECT_TRUE(box.post(bytes.data(), KVSVST24ByteMailbox::kCapacity));
    EXPECT_FALSE(box.post(bytes.data(), 1)) << "still full";
    std::vector<int> sizes;
    // The box holds one message, so two takes deliver it once: the second take finds nothing and
    // never calls the lambda, and sizes ends with a single entry.
    box.take([&](const void*, int size) { sizes.push_back(size); });
    box.take([&](const void*, int size) { sizes.push_back(size); });
    EXPECT_EQ(sizes, std::vector<int>{KVSVST24ByteMailbox::kCapacity});
    EXPECT_TRUE(box.post(bytes.data(), 1)) << "free again";
}

TEST(KVSVST24ByteMailboxThreads, EveryMessageArrivesOnceInOrderWhole) {
    // A small message and one of full capacity, each raced across 20000 hand-overs, which must all
    // arrive whole and in order with neither side stalling.
    for (int size : {8, KVSVST24ByteMailbox::kCapacity}) {
        KVSVST24ByteMailbox box;
        const ostrel::test::HandOverResult result = ostrel::test::raceHandOver(
            20000, size, [&](const void* data, int n) { return box.post(data, n); },
            [&](auto& deliver) { box.take(deliver); });
        EXPECT_FALSE(result.stalled) << size;
        EXPECT_EQ(result.torn, 0) << size;
        EXPECT_EQ(result.received, ostrel::test::inOrder(20000)) << size;
    }
}

} // namespace
