// The n-position vertical switch: the position under the pointer, drags beyond its ends, the
// wheel's snapped steps, the frame it draws, the default reset, and switches of fewer than two
// positions or no height.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GuiFakes.h"
#include "gui/engine/KVSVerticalSwitch.h"

using namespace ostrel::test;

namespace {

// Four positions, 30 units per cell.
const KVSRect kSwitchRect{10, 100, 70, 220};

// Exposes the protected flags highlighted, marked and hovered, so tests can set draw's overlays
// directly.
class ShadedSwitch : public KVSVerticalSwitch {
public:
    using KVSVerticalSwitch::KVSVerticalSwitch;
    void highlight() { highlighted = true; }
    void markAndHover() { marked = hovered = true; }
};

// Four positions with tag 11 in a 120-unit-high rect, over a 60 x 480 bitmap of four 120-unit
// frames; the value starts at 0 and the listener is cleared.
class FourPositions : public ::testing::Test {
protected:
    FourPositions() {
        sw = new ShadedSwitch(kSwitchRect, 11, &frames, 4);
        container.addControl(sw);
        sw->setValue(0.0);
        listener().clear();
    }

    FakeControlListener& listener() { return container.listener(); }
    // The helpers fix x at 40, within the switch's 10 to 70 span, so only y varies; release passes
    // y 0 and is only checked for ending the edit.
    int press(double y, int buttons) {
        KVSPoint p{40, y};
        KVSButtonState b = buttons;
        return sw->onMouseDown(p, b);
    }
    int move(double y, int buttons) {
        KVSPoint p{40, y};
        KVSButtonState b = buttons;
        return sw->onMouseMoved(p, b);
    }
    int release() {
        KVSPoint p{40, 0};
        KVSButtonState b = 0;
        return sw->onMouseUp(p, b);
    }

    FakeModuleFonts fonts;
    FakeBitmap frames{60, 480};
    FakeViewContainer container{KVSRect{0, 0, 549, 454}};
    ShadedSwitch* sw = nullptr;
};

} // namespace

TEST_F(FourPositions, PressPicksTheCellUnderThePointer) {
    struct Case {
        double below; // units below the top
        double value;
    };
    // The cell height is 120 / 4 = 30, and the value is cell / 3. For example, 70 units down is
    // cell 2 (70 / 30 = 2.33), giving 2/3. Points above the switch clamp to cell 0, and 500 clamps
    // to cell 3, giving 1.0.
    const Case cases[] = {
        {0, 0.0},      {29.9, 0.0}, {30, 1.0 / 3},
        {70, 2.0 / 3}, {119, 1.0},  {-10, 0.0}, // above: the first position
        {-45, 0.0},    {500, 1.0},              // below: the last
    };
    for (const Case& c : cases) {
        listener().clear();
        EXPECT_EQ(press(kSwitchRect.top + c.below, kButtonLeft), kMouseHandled) << c.below;
        EXPECT_DOUBLE_EQ(sw->getValue(), c.value) << c.below;
        EXPECT_EQ(sw->getCellHeight(), 30.0);
        // Each press reports one change inside the edit bracket, and the release closes it.
        ASSERT_EQ(listener().changeCount(), 1);
        EXPECT_TRUE(listener().lastChange().widgetEditing);
        EXPECT_EQ(release(), kMouseHandled);
        EXPECT_FALSE(sw->isEditing());
    }
}

TEST_F(FourPositions, DragFollowsFromCellToCell) {
    press(kSwitchRect.top + 5, kButtonLeft);
    // The moves cross cells 1, 2, 3, 3 (clamped) and 0. Six changes mean the press and every move
    // report, even 300, which stays in the last cell.
    for (double below : {35.0, 65.0, 95.0, 300.0, -3.0}) {
        EXPECT_EQ(move(kSwitchRect.top + below, kButtonLeft), kMouseHandled);
    }
    EXPECT_EQ(sw->getValue(), 0.0);
    EXPECT_EQ(listener().changeCount(), 6);
    // A move without the left button is not handled and leaves the value.
    EXPECT_EQ(move(kSwitchRect.top + 65, kButtonRight), kMouseNotHandled);
    EXPECT_EQ(sw->getValue(), 0.0);
    release();
}

TEST_F(FourPositions, PressesWithoutTheLeftButtonOrWithAReset) {
    // The default is 1/3, so a reset from 1.0 is visible. Alt or double click returns
    // kMouseHandledNoMoreEvents, reports inside an edit and ends that edit within the press.
    sw->setDefaultValue(1.0 / 3);
    EXPECT_EQ(press(kSwitchRect.top + 70, kButtonRight), kMouseNotHandled);
    EXPECT_EQ(listener().changeCount(), 0);
    for (int reset : {kModAlt, kDoubleClick}) {
        sw->setValue(1.0);
        listener().clear();
        EXPECT_EQ(press(kSwitchRect.top + 100, kButtonLeft | reset), kMouseHandledNoMoreEvents);
        EXPECT_DOUBLE_EQ(sw->getValue(), 1.0 / 3);
        ASSERT_EQ(listener().changeCount(), 1);
        EXPECT_TRUE(listener().lastChange().widgetEditing);
        EXPECT_FALSE(sw->isEditing());
    }
}

TEST_F(FourPositions, WheelMovesOnePositionAndSnaps) {
    struct Case {
        double start;
        float distance;
        double value;
    };
    // A positive distance steps one position towards the first, clamped at the ends, and the
    // result snaps to the nearest position. With zero distance, 0.5 x 3 = 1.5 snaps up to 2/3.
    // Distances of 0.05 and 0.1 only snap 0.4 (1.2) to 1/3, while 0.11 steps 2/3 to 1/3.
    const Case cases[] = {
        {2.0 / 3, 1.0f, 1.0 / 3}, // up: towards the first position
        {2.0 / 3, -1.0f, 1.0},     {0.0, 1.0f, 0.0},
        {1.0, -1.0f, 1.0},         {0.5, 0.0f, 2.0 / 3}, // snapped only
        {0.4, 0.05f, 1.0 / 3},     {0.4, 0.1f, 1.0 / 3}, // not beyond 0.1: no step
        {2.0 / 3, 0.11f, 1.0 / 3},
    };
    for (const Case& c : cases) {
        sw->setValue(c.start);
        listener().clear();
        KVSPoint p{40, 150};
        KVSButtonState b = 0;
        EXPECT_TRUE(sw->onMouseWheel(p, c.distance, b));
        EXPECT_NEAR(sw->getValue(), c.value, 1e-12) << c.start << " " << c.distance;
        // Each wheel turn reports one change inside an edit bracket that is closed before it
        // returns.
        ASSERT_EQ(listener().changeCount(), 1);
        EXPECT_TRUE(listener().lastChange().widgetEditing);
        EXPECT_FALSE(sw->isEditing());
    }
}

// The product's Size switch: three positions in a 39-unit widget.
TEST(KVSVerticalSwitch, DrawsTheFrameOfItsPosition) {
    // Image 12105 is 61 x 117: three 39-unit frames for a 39-unit-high switch. The frame is value
    // x 2 rounded: 0.24 gives frame 0, 0.25 gives 0.5, which rounds up to frame 1 (39), and 0.76
    // gives 1.52, which is frame 2 (78).
    FakeBitmap frames = FakeBitmap::forImage(12105);
    const KVSRect rect{153, 73, 214, 112};
    ShadedSwitch sw(rect, 11, &frames, 3);
    struct Case {
        double value;
        double offsetY;
    };
    for (const Case& c :
         {Case{0.0, 0}, Case{0.24, 0}, Case{0.25, 39}, Case{0.5, 39}, Case{0.76, 78}, Case{1.0, 78}}) {
        sw.setValue(c.value);
        RecordingDrawContext dc;
        sw.draw(&dc);
        ASSERT_EQ(dc.count(DrawOp::drawBitmap), 1);
        EXPECT_EQ(dc.first(DrawOp::drawBitmap).rect, rect);
        EXPECT_EQ(dc.first(DrawOp::drawBitmap).offset, (KVSPoint{0, c.offsetY})) << c.value;
        // With no mark, hover or highlight, no rectangle is drawn.
        EXPECT_EQ(dc.count(DrawOp::drawRect), 0);
    }
    // Marked and hovered, then highlighted: the mark overlay, then the dimming rectangle.
    sw.markAndHover();
    sw.highlight();
    RecordingDrawContext dc;
    sw.draw(&dc);
    // The dimming rect, {20, 20, 20, 150}, is the last rect drawn, over the whole switch; the
    // first is the mark overlay, {180, 180, 180, 30}.
    const DrawCall dimming = dc.last(DrawOp::drawRect);
    EXPECT_EQ(dimming.rect, rect);
    EXPECT_EQ(dimming.style, kDrawFilled);
    EXPECT_EQ(dimming.fillColour, (KVSColour{20, 20, 20, 150}));
    EXPECT_EQ(dc.first(DrawOp::drawRect).fillColour, (KVSColour{180, 180, 180, 30}));

    // With no bitmap, draw records no drawing operations.
    KVSVerticalSwitch bare(rect, 11, nullptr, 3);
    RecordingDrawContext none;
    bare.draw(&none);
    EXPECT_TRUE(none.drawings().empty());
}

// Fewer than two positions (and a switch without height) must never divide by zero: the value
// stays at the only position, 0.
TEST(KVSVerticalSwitch, DegenerateSwitchesStayAtTheirOnlyPosition) {
    FakeModuleFonts fonts;
    FakeBitmap frames(60, 40);
    struct Case {
        int positions;
        KVSRect rect;
    };
    // Covers 1, 0 and -3 positions, and a 0.5-unit-high rect with four positions, whose cells are
    // 0.125 units high.
    const Case cases[] = {
        {1, kSwitchRect},
        {0, kSwitchRect},
        {-3, kSwitchRect},
        {4, KVSRect{10, 100, 70, 100.5}},
    };
    for (const Case& c : cases) {
        FakeViewContainer container(KVSRect{0, 0, 549, 454});
        auto* sw = new KVSVerticalSwitch(c.rect, 11, &frames, c.positions);
        container.addControl(sw);
        sw->setValue(0.0);
        // The points lie above, at the top of, within and below the switch, and each is used for a
        // press, a move and a release.
        for (double y : {90.0, 100.0, 150.0, 400.0}) {
            KVSPoint p{40, y};
            KVSButtonState b = kButtonLeft;
            EXPECT_EQ(sw->onMouseDown(p, b), kMouseHandled);
            sw->onMouseMoved(p, b);
            EXPECT_FALSE(std::isnan(sw->getValue())) << c.positions << " " << y;
            if (c.positions < 2) {
                EXPECT_EQ(sw->getValue(), 0.0);
            }
            sw->onMouseUp(p, b);
        }
        // The wheel is turned both ways and with a NaN distance; none of them may leave a NaN
        // value.
        for (float d : {1.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
            KVSPoint p{40, 150};
            KVSButtonState b = 0;
            sw->onMouseWheel(p, d, b);
            EXPECT_FALSE(std::isnan(sw->getValue()));
        }
        // No reported change may carry NaN either.
        for (const ListenerEvent& e : container.listener().changes())
            EXPECT_FALSE(std::isnan(e.value));
        sw->setValue(1.0);
        RecordingDrawContext dc;
        sw->draw(&dc);
        // Even after setValue(1.0), a switch of fewer than two positions draws frame 0.
        if (c.positions < 2) {
            EXPECT_EQ(dc.first(DrawOp::drawBitmap).offset, (KVSPoint{0, 0}));
        }
    }
}
