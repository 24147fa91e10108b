// The knob with value box as the product editor uses it: linear drags (230 and 1500 units per
// range, re-basing when Shift changes mid-drag), the default reset, presses on the box, the wheel
// steps, what the box follows, and drawing into the knob's own part of the rectangle.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "GuiFakes.h"
#include "gui/engine/KVSAnimKnobEditBox.h"
#include "gui/engine/KVSKnobMode.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSTextEdit.h"

using namespace ostrel::test;

namespace {

// The LowFreq knob of the product editor: a small knob with its box at (34, 302, 89, 312).
const KVSRect kKnobRect{33, 241, 88, 296};
const KVSPoint kCentre{60.5, 268.5};

class ShadedKnobEditBox : public KVSAnimKnobEditBox {
public:
    using KVSAnimKnobEditBox::KVSAnimKnobEditBox;
    void highlight() { highlighted = true; }
    void mark() { marked = true; }
};

class KnobWithBox : public ::testing::Test {
protected:
    KnobWithBox() {
        knob =
            new ShadedKnobEditBox(&container, kKnobRect, 5, 22, &strip, 301, 17, 0, 10, kAlignCentre, true);
        knob->setDefaultValue(0.5);
        knob->layout(KVSPoint{1, 61});
        knob->setValue(0.0);
        listener().clear();
    }

    FakeControlListener& listener() { return container.listener(); }
    FakeTextEditView* boxView() { return FakeViewContainer::textViewOf(knob->getBox()); }

    FakeModuleFonts fonts;
    FakeBitmap strip = FakeBitmap::forImage(12177);
    FakeViewContainer container{KVSRect{0, 0, 549, 454}};
    ShadedKnobEditBox* knob = nullptr;
};

KVSPoint offsetBy(const KVSPoint& p, double dx, double dy) {
    return KVSPoint{p.x + dx, p.y + dy};
}

} // namespace

TEST_F(KnobWithBox, ConstructedForTheEditor) {
    EXPECT_EQ(knob->getDragRange(), 230.0);
    EXPECT_EQ(knob->getShiftDragRange(), 1500.0);
    EXPECT_EQ(knob->getWheelStep(), 1.0 / 24);
    EXPECT_EQ(knob->getWheelShiftFactor(), 0.25);
    EXPECT_EQ(knob->getFrameWidth(), 55);
    EXPECT_EQ(knob->getFrameHeight(), 55);
    EXPECT_EQ(knob->getBox()->getFont(), gFontArial10);
    EXPECT_EQ(container.widgets(), (std::vector<KVSBaseControl*>{knob->getBox(), knob}));
}

// Linear drags from value 0; the pointer travel for the whole range is 230 units (1500 with Shift
// held from the press; 200 for the Width knob).
TEST_F(KnobWithBox, LinearDragCoversTheRangeInItsUnits) {
    struct Case {
        int buttons;
        double range; // 0: as constructed
        double dx, dy;
        double value;
    };
    const Case cases[] = {
        {kButtonLeft, 0, 230, 0, 1.0},
        {kButtonLeft, 0, 0, -230, 1.0}, // up
        {kButtonLeft, 0, 115, 0, 0.5},
        {kButtonLeft, 0, 60, -55, 0.5}, // right and up add
        {kButtonLeft, 0, 400, 0, 1.0},  // limited
        {kButtonLeft, 0, -50, 0, 0.0},
        {kButtonLeft, 0, 0, 50, 0.0}, // down
        {kButtonLeft | kModShift, 0, 1500, 0, 1.0},
        {kButtonLeft | kModShift, 0, 750, 0, 0.5},
        {kButtonLeft | kModShift, 0, 230, 0, 230.0 / 1500},
        {kButtonLeft, 200, 100, 0, 0.5},
        {kButtonLeft, 200, 200, 0, 1.0},
    };
    for (const Case& c : cases) {
        if (c.range > 0)
            knob->setDragRange(c.range);
        knob->setValue(0.0);
        FakeMouse mouse(container);
        ASSERT_EQ(mouse.down(kCentre, c.buttons), kMouseHandled);
        mouse.move(offsetBy(kCentre, c.dx, c.dy), c.buttons);
        EXPECT_NEAR(knob->getValue(), c.value, 1e-12) << c.dx << "," << c.dy << " buttons " << c.buttons;
        mouse.up(offsetBy(kCentre, c.dx, c.dy), 0);
        knob->setDragRange(230);
    }
}

TEST_F(KnobWithBox, ShiftPressedOrReleasedMidDragNeverMakesTheValueJump) {
    struct Step {
        double dx;
        int buttons;
        double value;
    };
    const int shift = kButtonLeft | kModShift;
    const Step steps[] = {
        {115, kButtonLeft, 0.5},
        {115, shift, 0.5},                // Shift pressed: no jump
        {265, shift, 0.5 + 150.0 / 1500}, // 1500 units per range from here
        {115, shift, 0.5},                // and back
        {190, shift, 0.55},
        {190, kButtonLeft, 0.55},               // Shift released: no jump
        {213, kButtonLeft, 0.55 + 23.0 / 230},  // 230 units per range again
        {213, kButtonLeft | kModControl, 0.65}, // any change of buttons re-bases
        {236, kButtonLeft | kModControl, 0.75},
    };
    FakeMouse mouse(container);
    ASSERT_EQ(mouse.down(kCentre, kButtonLeft), kMouseHandled);
    for (const Step& s : steps) {
        EXPECT_EQ(mouse.move(offsetBy(kCentre, s.dx, 0), s.buttons), kMouseHandled);
        EXPECT_NEAR(knob->getValue(), s.value, 1e-12) << s.dx << " buttons " << s.buttons;
    }
    mouse.up(offsetBy(kCentre, 236, 0), 0);
}

TEST_F(KnobWithBox, ADragIsOneEditWithAChangeAtEveryStep) {
    FakeMouse mouse(container);
    FakeControlView* view = FakeViewContainer::controlViewOf(knob);
    view->resetCounters();
    EXPECT_EQ(mouse.down(kCentre, kButtonLeft), kMouseHandled);
    EXPECT_EQ(mouse.captured(), knob);
    EXPECT_TRUE(knob->isEditing());
    mouse.move(offsetBy(kCentre, 23, 0), kButtonLeft);
    mouse.move(offsetBy(kCentre, 46, 0), kButtonLeft);

    // A host value arriving during the drag is dropped.
    knob->setValue(0.9);
    EXPECT_NEAR(knob->getValue(), 0.2, 1e-12);

    EXPECT_EQ(mouse.up(offsetBy(kCentre, 46, 0), 0), kMouseHandled);
    EXPECT_FALSE(knob->isEditing());

    // The press and each move report a change, all while editing.
    const std::vector<ListenerEvent> changes = listener().changes();
    ASSERT_EQ(changes.size(), 3u);
    const double expected[] = {0.0, 0.1, 0.2};
    for (size_t i = 0; i < changes.size(); ++i) {
        EXPECT_TRUE(changes[i].widgetEditing) << i;
        EXPECT_EQ(changes[i].tag, 5);
        EXPECT_NEAR(changes[i].value, expected[i], 1e-6) << i;
    }
    EXPECT_GE(view->invalidateCount, 3);

    // A move without the left button changes nothing.
    KVSPoint p = offsetBy(kCentre, 100, 0);
    KVSButtonState none = 0;
    EXPECT_EQ(knob->onMouseMoved(p, none), kMouseNotHandled);
    EXPECT_NEAR(knob->getValue(), 0.2, 1e-12);
}

TEST_F(KnobWithBox, AltOrDoubleClickSetsTheDefaultWithOneChangeAndNoDrag) {
    struct Case {
        int buttons;
        double defaultValue;
        double value;
    };
    const Case cases[] = {
        {kButtonLeft | kModAlt, 0.5, 0.5},
        {kButtonLeft | kDoubleClick, 0.5, 0.5},
        {kButtonLeft | kModAlt | kModShift, 0.25, 0.25},
        {kButtonLeft | kDoubleClick, 1.5, 1.0}, // limited like any value the knob writes
        {kButtonLeft | kModAlt, std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const Case& c : cases) {
        knob->setValue(0.8);
        knob->setDefaultValue(c.defaultValue);
        listener().clear();
        FakeMouse mouse(container);
        EXPECT_EQ(mouse.down(kCentre, c.buttons), kMouseHandledNoMoreEvents);
        EXPECT_EQ(mouse.captured(), nullptr);
        EXPECT_EQ(knob->getValue(), c.value) << c.buttons;
        EXPECT_FALSE(knob->isEditing());
        ASSERT_EQ(listener().changeCount(), 1) << c.buttons;
        EXPECT_TRUE(listener().lastChange().widgetEditing);
        // The moves of that press do not reach the knob.
        mouse.move(offsetBy(kCentre, 100, 0), c.buttons);
        EXPECT_EQ(knob->getValue(), c.value);
        EXPECT_EQ(listener().changeCount(), 1);
    }
}

TEST_F(KnobWithBox, PressesWithoutTheLeftButtonChangeNothing) {
    for (int buttons : {0, int(kButtonRight), int(kButtonMiddle), kButtonRight | kModAlt, int(kModShift)}) {
        knob->setValue(0.3);
        FakeMouse mouse(container);
        EXPECT_EQ(mouse.down(kCentre, buttons), kMouseNotHandled) << buttons;
        EXPECT_EQ(mouse.down(KVSPoint{60, 305}, buttons), kMouseNotHandled) << buttons; // on the box
        EXPECT_EQ(knob->getValue(), 0.3);
        EXPECT_FALSE(knob->isEditing());
        EXPECT_EQ(boxView()->takeFocusCount, 0);
    }
    EXPECT_EQ(listener().changeCount(), 0);
}

TEST_F(KnobWithBox, APressOnTheBoxStartsTypingAndLeavesTheKnobAlone) {
    // Box (34, 302, 89, 312): borders included.
    struct Case {
        KVSPoint point;
        int buttons;
    };
    const Case cases[] = {
        {{60, 307}, kButtonLeft},
        {{34, 302}, kButtonLeft},
        {{89, 312}, kButtonLeft},
        {{60, 307}, kButtonLeft | kModAlt}, // not a reset there
        {{60, 307}, kButtonLeft | kDoubleClick},
    };
    int focus = 0;
    for (const Case& c : cases) {
        knob->setValue(0.3);
        KVSPoint point = c.point;
        KVSButtonState buttons = c.buttons;
        EXPECT_EQ(knob->onMouseDown(point, buttons), kMouseHandledNoMoreEvents) << point.x << "," << point.y;
        EXPECT_EQ(boxView()->takeFocusCount, ++focus);
        EXPECT_TRUE(boxView()->focused);
        EXPECT_EQ(knob->getValue(), 0.3);
        EXPECT_FALSE(knob->isEditing());
        boxView()->cancelEditing();
    }
    EXPECT_EQ(listener().changeCount(), 0);

    // Through the pointer: the knob is hit first and hands the press over; nothing is captured.
    FakeMouse mouse(container);
    EXPECT_EQ(mouse.down(KVSPoint{60, 307}, kButtonLeft), kMouseHandledNoMoreEvents);
    EXPECT_EQ(mouse.captured(), nullptr);
    EXPECT_EQ(boxView()->takeFocusCount, ++focus);
    boxView()->cancelEditing();

    // Just beside the box the press is the knob's, and the box's view hears of it.
    const int told = boxView()->ownerMouseDownCount;
    EXPECT_EQ(mouse.down(KVSPoint{33.5, 307}, kButtonLeft), kMouseHandled);
    EXPECT_EQ(boxView()->ownerMouseDownCount, told + 1);
    EXPECT_EQ(boxView()->takeFocusCount, focus);
    mouse.up(KVSPoint{33.5, 307}, 0);
}

TEST_F(KnobWithBox, NothingMovesWhileTheBoxIsBeingEdited) {
    FakeMouse mouse(container);
    ASSERT_EQ(mouse.down(kCentre, kButtonLeft), kMouseHandled);
    boxView()->editingAnswer = true;
    EXPECT_EQ(mouse.move(offsetBy(kCentre, 115, 0), kButtonLeft), kMouseHandled);
    EXPECT_EQ(knob->getValue(), 0.0);
    boxView()->editingAnswer = false;
    mouse.move(offsetBy(kCentre, 115, 0), kButtonLeft);
    EXPECT_NEAR(knob->getValue(), 0.5, 1e-12);
    mouse.up(offsetBy(kCentre, 115, 0), 0);
}

// A notch (beyond 0.1) moves 1/48 of the range, a quarter of that with Shift; smaller distances
// move in proportion.
TEST_F(KnobWithBox, WheelSteps) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float distance;
        int buttons;
        double from;
        double to;
    };
    const Case cases[] = {
        {1.0f, 0, 0.5, 0.5 + 1.0 / 48},
        {-1.0f, 0, 0.5, 0.5 - 1.0 / 48},
        {3.0f, 0, 0.5, 0.5 + 1.0 / 48}, // a notch however far
        {1.0f, kModShift, 0.5, 0.5 + 1.0 / 192},
        {-1.0f, kModShift, 0.5, 0.5 - 1.0 / 192},
        {0.05f, 0, 0.5, 0.5 + 0.05f * (1.0 / 24) * 0.5},
        {-0.05f, kModShift, 0.5, 0.5 - 0.05f * (1.0 / 24) * 0.25 * 0.5},
        {0.1f, 0, 0.5, 0.5 + 0.1f * (1.0 / 24) * 0.5}, // 0.1 is not yet a notch
        {0.1000002f, 0, 0.5, 0.5 + 1.0 / 48},
        {0.0f, 0, 0.5, 0.5},
        {1.0f, 0, 0.99, 1.0},
        {-1.0f, 0, 0.01, 0.0},
        {nan, 0, 0.5, 0.5},
    };
    FakeMouse mouse(container);
    for (const Case& c : cases) {
        knob->setValue(c.from);
        listener().clear();
        EXPECT_TRUE(mouse.wheel(kCentre, c.distance, c.buttons));
        EXPECT_NEAR(knob->getValue(), c.to, 1e-15) << c.distance << " buttons " << c.buttons;
        EXPECT_FALSE(knob->isEditing());
        ASSERT_EQ(listener().changeCount(), 1);
        EXPECT_TRUE(listener().lastChange().widgetEditing);
    }
}

TEST_F(KnobWithBox, DragRangesThatAreNotAboveZeroAreIgnored) {
    for (double range : {0.0, -10.0, std::numeric_limits<double>::quiet_NaN()}) {
        knob->setDragRange(range);
        EXPECT_EQ(knob->getDragRange(), 230.0) << range;
    }
    knob->setWheelStep(std::numeric_limits<double>::infinity());
    EXPECT_EQ(knob->getWheelStep(), 1.0 / 24);
}

TEST_F(KnobWithBox, TheBoxFollowsValueTooltipAndZoom) {
    KVSTextEdit* box = knob->getBox();
    FakeControlView* view = FakeViewContainer::controlViewOf(knob);
    view->resetCounters();
    boxView()->resetCounters();

    knob->setValue(0.7);
    EXPECT_EQ(box->getValue(), 0.7);
    EXPECT_FLOAT_EQ(view->toolkitValue, 0.7f);
    EXPECT_FLOAT_EQ(boxView()->toolkitValue, 0.7f);
    EXPECT_GE(view->invalidateCount, 1);
    EXPECT_GE(boxView()->invalidateCount, 1);
    // The box's text is the editor's to write.
    EXPECT_STREQ(box->getText(), "---");

    knob->setTooltip("LowFreq:\nAdjusts the low shelf frequency.\n");
    EXPECT_STREQ(knob->getTooltip(), "LowFreq:\nAdjusts the low shelf frequency.\n");
    EXPECT_STREQ(box->getTooltip(), "LowFreq:\nAdjusts the low shelf frequency.\n");
    EXPECT_EQ(boxView()->tooltip, "LowFreq:\nAdjusts the low shelf frequency.\n");

    knob->setZoom(2.0);
    // Both scale what they were built with, from where they are now.
    EXPECT_EQ(knob->getRect(), (KVSRect{33, 241, 143, 351}));
    EXPECT_EQ(box->getRect(), (KVSRect{34, 302, 144, 322}));
    EXPECT_EQ(box->getFont()->getSize(), 20.0);
}

TEST_F(KnobWithBox, DrawsTheStripIntoTheKnobAndTheMarkOverTheWhole) {
    knob->setValue(1.0);
    RecordingDrawContext dc;
    knob->draw(&dc);
    ASSERT_EQ(dc.drawings().size(), 1u);
    const DrawCall call = dc.first(DrawOp::drawBitmap);
    EXPECT_EQ(call.rect, kKnobRect);
    EXPECT_EQ(call.offset, (KVSPoint{16 * 55, 12 * 55}));
    EXPECT_EQ(FakeViewContainer::textViewOf(knob->getBox())->fontColour, (KVSColour{200, 200, 200, 255}));

    knob->highlight();
    knob->mark();
    FakeMouse mouse(container);
    mouse.move(kCentre, 0);
    RecordingDrawContext shaded;
    knob->draw(&shaded);
    EXPECT_EQ(shaded.first(DrawOp::drawEllipse).rect, kKnobRect);
    for (const DrawCall& c : shaded.callsOf(DrawOp::drawRect))
        EXPECT_EQ(c.rect, (KVSRect{33, 241, 89, 312}));
    // While highlighted the box's text is the second colour.
    EXPECT_EQ(FakeViewContainer::textViewOf(knob->getBox())->fontColour, (KVSColour{100, 100, 100, 255}));
}

TEST_F(KnobWithBox, CircularDragTurnsAroundTheKnobNotTheBox) {
    setModuleKnobMode(1);
    FakeMouse mouse(container);
    // Straight above the knob's centre (60.5, 268.5), inside the knob.
    EXPECT_EQ(mouse.down(KVSPoint{60.5, 250}, kButtonLeft), kMouseHandled);
    EXPECT_DOUBLE_EQ(knob->getValue(), 0.5);
    mouse.up(KVSPoint{60.5, 250}, 0);
    setModuleKnobMode(0);
}
