// The lock-free hand-over of a restored state to the audio thread.
#include "format/vst3/KVSVST3StateMailbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using Korvalis::KVSVST3StateMailbox;
using Korvalis::KVSVST3StatePacket;

namespace {
// Builds a packet that sets and marks only the listed indexes; the rest stay zero with apply off.
KVSVST3StatePacket packet(std::initializer_list<std::pair<int, double>> values, double bypass) {
    KVSVST3StatePacket p{};
    for (const auto& v : values) {
        p.values[v.first] = v.second;
        p.apply[v.first] = true;
    }
    p.bypass = bypass;
    return p;
}
} // namespace

// take yields a posted packet once and null when nothing new is waiting.
TEST(StateMailbox, TakesEachPostOnce) {
    KVSVST3StateMailbox box;
    EXPECT_EQ(box.take(), nullptr);
    box.post(packet({{3, 0.5}}, 1.0));
    const KVSVST3StatePacket* got = box.take();
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(got->apply[3]);
    EXPECT_EQ(got->values[3], 0.5);
    EXPECT_FALSE(got->apply[4]);
    EXPECT_EQ(got->bypass, 1.0);
    EXPECT_EQ(box.take(), nullptr);
}

// Posts not yet taken merge: index 2 takes the newer 0.9, indexes 1 and 5 come from whichever post
// set them, and bypass is the newer 0.0.
TEST(StateMailbox, PostsNotYetTakenMergeNewestFirst) {
    KVSVST3StateMailbox box;
    box.post(packet({{1, 0.1}, {2, 0.2}}, 1.0));
    box.post(packet({{2, 0.9}, {5, 0.5}}, 0.0));
    const KVSVST3StatePacket* got = box.take();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->values[1], 0.1);
    EXPECT_EQ(got->values[2], 0.9);
    EXPECT_EQ(got->values[5], 0.5);
    EXPECT_EQ(got->bypass, 0.0);
    // Once taken, the next post starts afresh.
    box.post(packet({{7, 0.7}}, 0.0));
    got = box.take();
    ASSERT_NE(got, nullptr);
    EXPECT_FALSE(got->apply[1]);
    EXPECT_TRUE(got->apply[7]);
}

// A writer posts 20000 packets each holding n in every value and in bypass while a reader takes
// them concurrently; any packet whose fields differ was read mid-write.
TEST(StateMailboxThreads, ReaderNeverSeesAHalfWrittenPacket) {
    // Every packet carries one number in all its fields; a torn read would mix two.
    KVSVST3StateMailbox box;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done.load()) {
            if (const KVSVST3StatePacket* p = box.take()) {
                for (int i = 1; i < KVSVST3StatePacket::kValueCount; ++i)
                    ASSERT_EQ(p->values[i], p->values[0]);
                ASSERT_EQ(p->bypass, p->values[0]);
            }
        }
    });
    for (int n = 0; n < 20000; ++n) {
        KVSVST3StatePacket p{};
        for (int i = 0; i < KVSVST3StatePacket::kValueCount; ++i) {
            p.values[i] = n;
            p.apply[i] = true;
        }
        p.bypass = n;
        box.post(p);
    }
    done.store(true);
    reader.join();
}
