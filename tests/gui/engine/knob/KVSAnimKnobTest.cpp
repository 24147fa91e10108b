// The film-strip knob on its own: the strip's frame layout, the frame drawn for a value, the
// dimmed and marked drawing, the wheel step of its parameter and the circular drag.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GuiFakes.h"
#include "gui/engine/KVSAnimKnob.h"
#include "gui/engine/KVSKnobMode.h"

using namespace ostrel::test;

namespace {

const KVSRect kLargeKnob{35, 67, 105, 137};

// Reaches the plain state no operation of the family sets.
class ShadedKnob : public KVSAnimKnob {
public:
    using KVSAnimKnob::KVSAnimKnob;
    void highlight(float alpha, double inset) {
        highlighted = true;
        highlightAlpha = alpha;
        highlightInset = inset;
    }
    void mark() { marked = true; }
};

// Every test leaves the module-wide knob mode linear, as it starts.
class CircularMode : public ::testing::Test {
protected:
    void SetUp() override { setModuleKnobMode(1); }
    void TearDown() override { setModuleKnobMode(0); }
    FakeViewContainer container{KVSRect{0, 0, 549, 454}};
};

} // namespace

TEST(KVSAnimKnob, FrameLayoutOfTheStrip) {
    struct Case {
        int frames;
        int columns;
        double width, height; // strip size; 0 = no strip
        KVSRect rect;
        int perColumn, frameWidth, frameHeight;
    };
    const Case cases[] = {
        {301, 17, 1190, 1260, {0, 0, 70, 70}, 18, 70, 70}, // large knob
        {301, 17, 935, 990, {0, 0, 55, 55}, 18, 55, 55},   // small knob
        {19, 1, 28, 1273, {0, 0, 28, 67}, 19, 28, 67},
        {36, 6, 300, 300, {0, 0, 50, 50}, 6, 50, 50},     // columns filled exactly
        {301, 0, 70, 21070, {0, 0, 70, 70}, 301, 70, 70}, // no columns: one
        {301, -2, 70, 21070, {0, 0, 70, 70}, 301, 70, 70},
        {0, 17, 1190, 1260, {0, 0, 55, 60.7}, 0, 55, 60}, // no frames: the rectangle
        {-3, 17, 1190, 1260, {0, 0, 55, 60}, 0, 55, 60},
        {301, 17, 0, 0, {10, 10, 65.9, 70.2}, 18, 55, 60}, // no strip: the rectangle
    };
    for (const Case& c : cases) {
        FakeBitmap strip(c.width, c.height);
        KVSAnimKnob knob(c.rect, 3, c.width > 0 ? &strip : nullptr, c.frames, c.columns);
        EXPECT_EQ(knob.getFramesPerColumn(), c.perColumn) << c.frames << "/" << c.columns;
        EXPECT_EQ(knob.getFrameWidth(), c.frameWidth) << c.frames << "/" << c.columns;
        EXPECT_EQ(knob.getFrameHeight(), c.frameHeight) << c.frames << "/" << c.columns;
        EXPECT_EQ(knob.getKind(), kKindKnob);
    }
}

TEST(KVSAnimKnob, DrawsTheFrameOfTheValue) {
    struct Case {
        double value;
        int frame;
        KVSPoint offset;
    };
    const Case cases[] = {
        {0.0, 0, {0, 0}},
        {0.0017, 1, {0, 70}},
        {17.0 / 300, 17, {0, 1190}},   // last row of the first column
        {18.0 / 300, 18, {70, 0}},     // first row of the second
        {0.5, 150, {560, 420}},        // column 8, row 6
        {288.0 / 300, 288, {1120, 0}}, // the last column holds 288..300 in its top 13 cells
        {1.0, 300, {1120, 840}},       // column 16, row 12
        {1.7, 300, {1120, 840}},
        {std::numeric_limits<double>::quiet_NaN(), 0, {0, 0}},
    };
    FakeBitmap strip(1190, 1260);
    KVSAnimKnob knob(kLargeKnob, 3, &strip, 301, 17);
    for (const Case& c : cases) {
        knob.setValue(c.value);
        EXPECT_EQ(knob.getFrameIndex(), c.frame) << c.value;
        RecordingDrawContext dc;
        knob.draw(&dc);
        ASSERT_EQ(dc.drawings().size(), 1u);
        const DrawCall call = dc.first(DrawOp::drawBitmap);
        EXPECT_EQ(call.bitmap, &strip);
        EXPECT_EQ(call.rect, kLargeKnob);
        EXPECT_EQ(call.offset, c.offset) << c.value;
        EXPECT_EQ(call.alpha, 1.0f);
    }
}

TEST(KVSAnimKnob, StripsWithoutFramesOrColumnsNeverDivideByZero) {
    FakeBitmap strip(1190, 1260);
    for (int frames : {0, -1, 1}) {
        for (int columns : {0, 1, 17}) {
            KVSAnimKnob knob(kLargeKnob, 3, &strip, frames, columns);
            for (double value : {0.0, 0.6, 1.0}) {
                knob.setValue(value);
                RecordingDrawContext dc;
                knob.draw(&dc);
                EXPECT_EQ(dc.first(DrawOp::drawBitmap).offset, (KVSPoint{0, 0}))
                    << frames << " " << columns << " " << value;
            }
        }
    }
}

TEST(KVSAnimKnob, WithoutAStripNothingIsDrawn) {
    ShadedKnob knob(kLargeKnob, 3, nullptr, 301, 17);
    knob.highlight(0.5f, 2);
    knob.mark();
    RecordingDrawContext dc;
    knob.draw(&dc);
    knob.draw(nullptr);
    EXPECT_TRUE(dc.calls().empty());
}

TEST(KVSAnimKnob, AHighlightedKnobIsDimmedAndAMarkedOneShowsItsOverlayWhileHovered) {
    FakeBitmap strip(1190, 1260);
    FakeViewContainer container(KVSRect{0, 0, 549, 454});
    auto* knob = new ShadedKnob(kLargeKnob, 3, &strip, 301, 17);
    container.addControl(knob);

    knob->highlight(0.4f, 5);
    RecordingDrawContext dimmed;
    knob->draw(&dimmed);
    EXPECT_EQ(dimmed.first(DrawOp::drawBitmap).alpha, 0.4f);
    const DrawCall ellipse = dimmed.first(DrawOp::drawEllipse);
    EXPECT_EQ(ellipse.rect, (KVSRect{40, 72, 100, 132}));
    EXPECT_EQ(ellipse.style, kDrawFilled);
    EXPECT_EQ(ellipse.fillColour, (KVSColour{20, 20, 20, 150}));

    // Marked: the overlay only while the pointer is over the knob.
    knob->mark();
    RecordingDrawContext away;
    knob->draw(&away);
    EXPECT_EQ(away.count(DrawOp::drawRect), 0);
    FakeMouse mouse(container);
    mouse.move(KVSPoint{70, 100}, 0);
    ASSERT_TRUE(knob->isHovered());
    RecordingDrawContext over;
    knob->draw(&over);
    ASSERT_GT(over.count(DrawOp::drawRect), 0);
    for (const DrawCall& c : over.callsOf(DrawOp::drawRect)) {
        EXPECT_EQ(c.rect, kLargeKnob);
        EXPECT_EQ(c.fillColour, (KVSColour{180, 180, 180, 30}));
        EXPECT_EQ(c.style, kDrawFilled);
    }
}

TEST(KVSAnimKnob, WheelStepFollowsTheParametersSteps) {
    struct Case {
        int tag;
        double notch; // value change of one notch: half the wheel step
    };
    const Case cases[] = {
        {11, 0.25},       // Size: 2 steps
        {1, 0.5 / 9},     // 9 steps
        {3, 0.5 / 1000},  // continuous
        {-1, 0.5 / 1000}, // no parameter
    };
    for (const Case& c : cases) {
        KVSAnimKnob knob(kLargeKnob, c.tag, nullptr, 301, 17);
        EXPECT_EQ(knob.getWheelShiftFactor(), 1.0);
        EXPECT_EQ(knob.getDragRange(), 300.0);
        EXPECT_EQ(knob.getShiftDragRange(), 1500.0);
        knob.setValue(0.5);
        KVSPoint p{70, 100};
        KVSButtonState none = 0;
        EXPECT_TRUE(knob.onMouseWheel(p, 1.0f, none));
        EXPECT_DOUBLE_EQ(knob.getValue(), 0.5 + c.notch) << c.tag;
        EXPECT_FALSE(knob.isEditing());
    }
}

TEST(KVSAnimKnob, PlainKnobDragsThreeHundredUnitsPerRange) {
    FakeViewContainer container(KVSRect{0, 0, 549, 454});
    auto* knob = new KVSAnimKnob(kLargeKnob, 3, nullptr, 301, 17);
    container.addControl(knob);
    knob->setValue(0.0);
    FakeMouse mouse(container);
    ASSERT_EQ(mouse.down(KVSPoint{70, 100}, kButtonLeft), kMouseHandled);
    mouse.move(KVSPoint{220, 100}, kButtonLeft);
    EXPECT_DOUBLE_EQ(knob->getValue(), 0.5);
    mouse.up(KVSPoint{220, 100}, 0);
}

TEST_F(CircularMode, AngleValueOfAPoint) {
    // A 70 x 70 knob: centre (70, 102), 32 units to the margin.
    KVSAnimKnob knob(kLargeKnob, 3, nullptr, 301, 17);
    struct Case {
        double x, y;
        double value;
    };
    const double diagonal = 32.0 / std::sqrt(2.0);
    const Case cases[] = {
        {70, 70, 0.5},                                    // straight up
        {102, 102, 0.5 + 1.0 / 3.0},                      // right
        {38, 102, 0.5 - 1.0 / 3.0},                       // left
        {70, 134, 0.0},                                   // straight down
        {70 + diagonal, 102 + diagonal, 1.0},             // down-right: the end of the range
        {70 - diagonal, 102 + diagonal, 0.0},             // down-left: the start
        {70 + diagonal, 102 - diagonal, 0.5 + 1.0 / 6.0}, // up-right
        {70 + 1, 134, 1.0},                               // just right of the bottom
        {70 - 1, 134, 0.0},                               // just left of it
    };
    for (const Case& c : cases)
        EXPECT_NEAR(knob.angleValue(KVSPoint{c.x, c.y}), c.value, 1e-12) << c.x << "," << c.y;
}

TEST_F(CircularMode, APressSetsTheValueOfItsAngleAtOnce) {
    auto* knob = new KVSAnimKnob(kLargeKnob, 3, nullptr, 301, 17);
    container.addControl(knob);
    knob->setValue(0.1);
    FakeMouse mouse(container);
    EXPECT_EQ(mouse.down(KVSPoint{70, 75}, kButtonLeft), kMouseHandled);
    EXPECT_DOUBLE_EQ(knob->getValue(), 0.5);
    EXPECT_EQ(container.listener().changeCount(), 1);
    EXPECT_TRUE(container.listener().lastChange().widgetEditing);
    mouse.up(KVSPoint{70, 75}, 0);
    EXPECT_FALSE(knob->isEditing());
}

TEST_F(CircularMode, CrossingTheBottomPinsTheEndTheDragCameFrom) {
    auto* knob = new KVSAnimKnob(kLargeKnob, 3, nullptr, 301, 17);
    container.addControl(knob);
    FakeMouse mouse(container);
    const double d = 32.0 / std::sqrt(2.0);

    struct Step {
        double x, y;
        double value;
    };
    const Step steps[] = {
        {102, 102, 0.5 + 1.0 / 3.0},             // press at the right
        {70 + d, 102 + d, 1.0},                  // down to the end
        {70 - 1, 134, 1.0},                      // across the bottom: stays at the end
        {70 - d, 102 + d, 1.0},                  // on to the start side: still the end
        {38, 102, 1.0},                          // far from the last accepted position
        {102, 102 + 1, 1.0 / 3.0 + 0.5 - 1e-12}, // back near it: follows again
    };
    ASSERT_EQ(mouse.down(KVSPoint{steps[0].x, steps[0].y}, kButtonLeft), kMouseHandled);
    for (const Step& s : steps) {
        mouse.move(KVSPoint{s.x, s.y}, kButtonLeft);
        EXPECT_NEAR(knob->getValue(), s.value, 0.01) << s.x << "," << s.y;
    }
    mouse.up(KVSPoint{102, 103}, 0);

    // And from the start through the bottom to the end side: pinned at 0.
    mouse.down(KVSPoint{38, 102}, kButtonLeft);
    mouse.move(KVSPoint{70 - d, 102 + d}, kButtonLeft);
    mouse.move(KVSPoint{70 + 1, 134}, kButtonLeft);
    mouse.move(KVSPoint{102, 102}, kButtonLeft);
    EXPECT_EQ(knob->getValue(), 0.0);
    mouse.up(KVSPoint{102, 102}, 0);
}
