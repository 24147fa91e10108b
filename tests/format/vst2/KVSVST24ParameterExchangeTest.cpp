// How parameter values cross between the host's threads: which writes mark what, the order and
// completeness of the audio thread's take, and that no change is ever stranded.
#include "format/vst2/KVSVST24ParameterExchange.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Changes = std::vector<std::pair<int, double>>;

// Collects each (id, value) pair that takeProcessorChanges hands to its callback, in delivery
// order, so a test can compare a whole take against one expected vector.
Changes takeProcessor(KVSVST24ParameterExchange& x) {
    Changes c;
    x.takeProcessorChanges([&](int id, double v) { c.emplace_back(id, v); });
    return c;
}

// The controller callback gets a float, which is widened to double when stored, so expected values
// are written as double(float) to compare exactly.
Changes takeController(KVSVST24ParameterExchange& x) {
    Changes c;
    x.takeControllerChanges([&](int id, float v) { c.emplace_back(id, v); });
    return c;
}

TEST(KVSVST24ParameterExchange, HostValuesMarkWhatChanged) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // stored is what setHostValue must return, held is the value read back through every path, and
    // refresh is what the single takeRefresh call must report.
    struct Case {
        int index;
        float value;
        bool stored;
        float held; // host value afterwards (ids 0..44)
        bool refresh;
    };
    // Every case starts from id 3 holding 0.5.
    const Case cases[] = {
        {3, 0.5f, false, 0.5f, false}, // the same value changes nothing
        {3, 0.25f, true, 0.25f, false},
        {3, nan, true, 0.0f, false},  // NaN always counts as a change, taken as 0
        {3, 1.5f, true, 1.0f, false}, // outside 0..1: the nearest end
        {3, -2.0f, true, 0.0f, false},
        {44, 0.7f, true, 0.7f, false},
        {45, 0.7f, false, 0.0f, true}, // 45..123 ask for a refresh
        {100, 0.7f, false, 0.0f, true},
        {123, 0.7f, false, 0.0f, true},
        {124, 0.7f, false, 0.0f, false},
        {-1, 0.7f, false, 0.0f, false},
    };
    // A fresh exchange per case keeps marks and refresh requests from one case out of the next.
    for (const Case& c : cases) {
        KVSVST24ParameterExchange x;
        x.setStartValue(3, 0.5);
        // The third argument true also marks the change for the controller; the next test shows
        // what false does.
        EXPECT_EQ(x.setHostValue(c.index, c.value, true), c.stored) << c.index << " " << c.value;
        EXPECT_EQ(x.takeRefresh(), c.refresh) << c.index;
        const Changes processor = takeProcessor(x);
        const Changes controller = takeController(x);
        if (c.stored) {
            // held is the clamped value, e.g. 1.5f reads back as 1.0f and NaN as 0.0f, and the
            // same value must reach the processor, the controller and the editor.
            EXPECT_EQ(x.hostValue(c.index), c.held);
            EXPECT_EQ(processor, (Changes{{c.index, double(c.held)}}));
            EXPECT_EQ(controller, (Changes{{c.index, double(c.held)}}));
            double v = -1;
            EXPECT_TRUE(x.takeEditorChange(c.index, &v));
            EXPECT_EQ(v, double(c.held));
        } else {
            EXPECT_TRUE(processor.empty()) << c.index;
            EXPECT_TRUE(controller.empty()) << c.index;
            // Rejected writes leave id 3 untouched, e.g. index -1 or 124 stores nothing and 0.5f
            // stays.
            EXPECT_EQ(x.hostValue(3), 0.5f);
        }
    }
}

TEST(KVSVST24ParameterExchange, OwnChangesDoNotComeBackToTheController) {
    KVSVST24ParameterExchange x;
    // With false the write is still stored and reaches the processor, but the controller is not
    // marked.
    EXPECT_TRUE(x.setHostValue(7, 0.75f, false));
    EXPECT_EQ(takeProcessor(x), (Changes{{7, 0.75}}));
    EXPECT_TRUE(takeController(x).empty());
}

TEST(KVSVST24ParameterExchange, LinkedValuesReachProcessorAndEditorButNotTheHostValue) {
    KVSVST24ParameterExchange x;
    x.setStartValue(9, 0.25);
    // A linked value updates value() and marks the processor and the editor, but hostValue keeps
    // the start value 0.25f.
    x.setLinkedValue(9, 0.625);
    EXPECT_EQ(x.hostValue(9), 0.25f);
    EXPECT_EQ(x.value(9), 0.625);
    EXPECT_EQ(takeProcessor(x), (Changes{{9, 0.625}}));
    double v = 0;
    EXPECT_TRUE(x.takeEditorChange(9, &v));
    EXPECT_EQ(v, 0.625);
    // Setting the value it already holds marks nothing, so the next take is empty.
    x.setLinkedValue(9, 0.625); // unchanged: no mark
    EXPECT_TRUE(takeProcessor(x).empty());
    // The linked range of notices ends at 85.
    x.setLinkedValue(85, 1.0);
    EXPECT_TRUE(x.takeRefresh());
    // Unlike host values, where 45..123 ask for a refresh, linked values at 86 and 100 ask for
    // none.
    x.setLinkedValue(86, 1.0);
    x.setLinkedValue(100, 1.0);
    EXPECT_FALSE(x.takeRefresh());
}

TEST(KVSVST24ParameterExchange, StartValuesAreFloatsAndMarkNothing) {
    KVSVST24ParameterExchange x;
    x.setStartValue(1, 2.0 / 9.0);
    // clearFlags drops any mark so that only the stored value is checked.
    x.clearFlags();
    // The start value is kept as a float: 2/9 comes back rounded to float precision, not as the
    // double 2/9.
    EXPECT_EQ(x.value(1), double(float(2.0 / 9.0)));
    EXPECT_TRUE(takeProcessor(x).empty());
    double v;
    EXPECT_FALSE(x.takeEditorChange(1, &v));
}

TEST(KVSVST24ParameterExchange, ProcessorTakesChangesInAscendingOrderOnce) {
    KVSVST24ParameterExchange x;
    x.setHostValue(12, 0.1f, true);
    x.setHostValue(2, 0.2f, true);
    x.setHostValue(30, 0.3f, true);
    // Ids set in the order 12, 2, 30 are delivered in ascending order 2, 12, 30.
    EXPECT_EQ(takeProcessor(x), (Changes{{2, double(0.2f)}, {12, double(0.1f)}, {30, double(0.3f)}}));
    // Each mark is consumed by its take, so a second take finds nothing.
    EXPECT_TRUE(takeProcessor(x).empty());
}

TEST(KVSVST24ParameterExchange, AChangeArrivingDuringTheScanIsTakenNextTime) {
    KVSVST24ParameterExchange x;
    x.setHostValue(10, 0.5f, true);
    Changes first;
    // The callback sets id 5 while the scan is at 10, past 5; the change must wait for the next
    // take rather than being lost or delivered in this one.
    x.takeProcessorChanges([&](int id, double v) {
        first.emplace_back(id, v);
        // Another thread sets an id the scan has already passed.
        if (id == 10)
            x.setHostValue(5, 0.75f, true);
    });
    EXPECT_EQ(first, (Changes{{10, 0.5}}));
    EXPECT_EQ(takeProcessor(x), (Changes{{5, 0.75}}));
}

TEST(KVSVST24ParameterExchangeThreads, TheAudioThreadEndsWithTheLastValueOfEveryId) {
    KVSVST24ParameterExchange x;
    constexpr int kIds = 16;
    constexpr int kRounds = 20000;
    std::atomic<bool> writing{true};
    std::vector<double> applied(kIds, -1.0);
    std::thread audio([&] {
        // The loop keeps taking while the writer runs; the extra take after it picks up writes
        // made after the last take inside the loop.
        while (writing.load())
            x.takeProcessorChanges([&](int id, double v) { applied[id] = v; });
        x.takeProcessorChanges([&](int id, double v) { applied[id] = v; });
    });
    for (int r = 1; r <= kRounds; ++r)
        for (int id = 0; id < kIds; ++id)
            x.setHostValue(id, float(r % 1000) / 1000.0f, true);
    writing.store(false);
    audio.join();
    for (int id = 0; id < kIds; ++id)
        EXPECT_EQ(applied[id], double(float(kRounds % 1000) / 1000.0f)) << id;
}

// The editor's idle reads the meter while the audio thread publishes it: never an older value after
// a newer one, and the last one in the end.
TEST(KVSVST24ParameterExchangeThreads, TheEditorSeesTheMeterOnlyGoForward) {
    KVSVST24ParameterExchange x;
    constexpr int kBlocks = 50000;
    std::atomic<bool> publishing{true};
    std::thread audio([&] {
        // The meter value b / 50000 rises every block and reaches exactly 1.0 at b = 50000.
        for (int b = 1; b <= kBlocks; ++b)
            x.publishOutput(37, b / double(kBlocks));
        publishing.store(false);
    });
    double previous = 0.0;
    int backwards = 0;
    auto read = [&] {
        double v = -1.0;
        // outputValue reports false until something is published; such reads count neither forward
        // nor backward.
        if (!x.outputValue(37, &v))
            return;
        backwards += v < previous;
        previous = v;
    };
    while (publishing.load())
        read();
    audio.join();
    // A last read after the join must see the final published value 1.0.
    read();
    EXPECT_EQ(backwards, 0);
    EXPECT_EQ(previous, 1.0);
}

} // namespace
