// The film-strip meter: the frame for a value, the strip offset it draws, and its press.
#include <gtest/gtest.h>

#include <limits>

#include "GuiFakes.h"
#include "gui/engine/KVSMovieMeter.h"

using namespace ostrel::test;

namespace {
// The product editor's meter: 19 frames of 28 x 67 stacked in a 28 x 1273 strip.
const KVSRect kMeterRect{463, 356.5, 491, 423.5};
} // namespace

// The frame is value × (frames − 1), rounded down, after the value is limited to 0..1. With 19
// frames, 0.99 × 18 = 17.82 gives frame 17. 1.5 is stored as 1.0 and gives 18. NaN is stored as
// 0.0 and gives frame 0.
TEST(KVSMovieMeter, PicksTheFrameFromTheLimitedValue) {
    struct Case {
        double value;
        int frame;
        double stored;
    };
    const Case cases[] = {
        {0.5, 9, 0.5},
        {1.0, 18, 1.0},
        {1.5, 18, 1.0},
        {-1.0, 0, 0.0},
        {0.0, 0, 0.0},
        {0.99, 17, 0.99},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0.0},
    };
    KVSMovieMeter meter(kMeterRect, 37, nullptr, 19);
    EXPECT_EQ(meter.getValue(), 0.0);
    for (const Case& c : cases) {
        meter.setValue(c.value);
        EXPECT_EQ(meter.getFrame(), c.frame) << c.value;
        EXPECT_EQ(meter.getValue(), c.stored) << c.value;
    }
}

// Each frame is 1273 / 19 = 67 high, so the strip offset is frame × 67. Value 0.5 is frame 9,
// which gives 603, and value 1.0 is frame 18, which gives 1206. The whole meter rectangle is the
// destination, at full alpha.
TEST(KVSMovieMeter, DrawsItsFrameOfTheStripIntoItsRectangle) {
    FakeBitmap strip = FakeBitmap::forImage(12133);
    KVSMovieMeter meter(kMeterRect, 37, &strip, 19);
    struct Case {
        double value;
        double offsetY;
    };
    for (const Case& c : {Case{0.0, 0.0}, Case{0.5, 603.0}, Case{1.0, 1206.0}}) {
        meter.setValue(c.value);
        RecordingDrawContext dc;
        meter.draw(&dc);
        ASSERT_EQ(dc.count(DrawOp::drawBitmap), 1);
        const DrawCall call = dc.first(DrawOp::drawBitmap);
        EXPECT_EQ(call.bitmap, &strip);
        EXPECT_EQ(call.rect, kMeterRect);
        EXPECT_EQ(call.offset, (KVSPoint{0, c.offsetY})) << c.value;
        EXPECT_EQ(call.alpha, 1.0f);
    }
}

// Without a bitmap, draw records no calls. With zero frames, setValue(1.0) still leaves frame 0.
TEST(KVSMovieMeter, WithoutAStripOrFramesItDrawsNothingAndNeverFails) {
    KVSMovieMeter bare(kMeterRect, 37, nullptr, 19);
    RecordingDrawContext dc;
    bare.setValue(0.7);
    bare.draw(&dc);
    EXPECT_TRUE(dc.calls().empty());

    KVSMovieMeter empty(kMeterRect, 37, nullptr, 0);
    empty.setValue(1.0);
    EXPECT_EQ(empty.getFrame(), 0);
}

// setValue neither passes the value to the view nor invalidates it. Only an explicit redraw
// invalidates it, once.
TEST(KVSMovieMeter, ValuesNeitherReachTheViewNorRedraw) {
    FakeViewContainer container(KVSRect{0, 0, 549, 454});
    auto* meter = new KVSMovieMeter(kMeterRect, 37, nullptr, 19);
    container.addControl(meter);
    meter->setValue(0.8);
    FakeView* view = FakeViewContainer::viewOf(meter);
    EXPECT_EQ(view->setValueCount, 0);
    EXPECT_EQ(view->invalidateCount, 0);
    meter->redraw(true);
    EXPECT_EQ(view->invalidateCount, 1);
}

// A right press is taken but reports nothing. A left press sends one change with tag 37 and the
// stored 0.25, and it leaves the value as it was.
TEST(KVSMovieMeter, APressReportsTheCurrentValueWithoutChangingIt) {
    FakeViewContainer container(KVSRect{0, 0, 549, 454});
    auto* meter = new KVSMovieMeter(kMeterRect, 37, nullptr, 19);
    container.addControl(meter);
    meter->setValue(0.25);
    FakeMouse mouse(container);

    EXPECT_EQ(mouse.down(KVSPoint{470, 400}, kButtonRight), kMouseHandled);
    mouse.up(KVSPoint{470, 400}, 0);
    EXPECT_EQ(container.listener().changeCount(), 0);

    EXPECT_EQ(mouse.down(KVSPoint{470, 400}, kButtonLeft), kMouseHandled);
    ASSERT_EQ(container.listener().changeCount(), 1);
    EXPECT_EQ(container.listener().lastChange().tag, 37);
    EXPECT_EQ(container.listener().lastChange().value, 0.25);
    EXPECT_EQ(meter->getValue(), 0.25);
    // The rest of the press is the own-drawn base's.
    EXPECT_EQ(mouse.move(KVSPoint{471, 401}, kButtonLeft), kMouseNotHandled);
    EXPECT_EQ(mouse.up(KVSPoint{471, 401}, 0), kMouseNotHandled);
}
