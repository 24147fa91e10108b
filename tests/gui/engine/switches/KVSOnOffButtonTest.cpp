// The on/off button: toggles at the press with one change and no edit bracket, resets with Alt
// or double click, turns with the wheel, and draws the half of its image for its state.
#include <gtest/gtest.h>

#include "GuiFakes.h"
#include "gui/engine/KVSOnOffButton.h"

using namespace ostrel::test;

namespace {

// The product's Power button and its two-frame image (64 x 232).
const KVSRect kPowerRect{40, 328, 104, 444};

// Power button with tag 0 over image 12132 (64 x 232), two frames of 116 each; the listener is
// cleared after adding, so each test counts only its own changes.
class Power : public ::testing::Test {
protected:
    Power() {
        button = new KVSOnOffButton(kPowerRect, 0, &frames);
        container.addControl(button);
        listener().clear();
    }

    FakeControlListener& listener() { return container.listener(); }

    FakeModuleFonts fonts;
    FakeBitmap frames = FakeBitmap::forImage(12132);
    FakeViewContainer container{KVSRect{0, 0, 549, 454}};
    KVSOnOffButton* button = nullptr;
};

} // namespace

TEST_F(Power, PressToggles) {
    // The default is 1.0, so a reset from 1.0 stays at 1.0 where a plain toggle would go to 0.
    button->setDefaultValue(1.0);
    struct Case {
        double start;
        int buttons;
        int result;
        double value;
        int changes;
        bool editingAtChange;
    };
    // A value of 0.5 or more counts as on: 0.49 toggles to 1.0 and 0.5 to 0.0. Alt or double click
    // reset to the default and report inside an edit bracket (widgetEditing true); plain toggles
    // report outside one. The right button is not handled and nothing changes.
    const Case cases[] = {
        {0.0, kButtonLeft, kMouseHandledNoMoreEvents, 1.0, 1, false},
        {1.0, kButtonLeft, kMouseHandledNoMoreEvents, 0.0, 1, false},
        {0.49, kButtonLeft, kMouseHandledNoMoreEvents, 1.0, 1, false},
        {0.5, kButtonLeft, kMouseHandledNoMoreEvents, 0.0, 1, false},
        {0.0, kButtonLeft | kModAlt, kMouseHandledNoMoreEvents, 1.0, 1, true},
        {1.0, kButtonLeft | kDoubleClick, kMouseHandledNoMoreEvents, 1.0, 1, true},
        {0.0, kButtonRight, kMouseNotHandled, 0.0, 0, false},
    };
    for (const Case& c : cases) {
        button->setValue(c.start);
        listener().clear();
        FakeView* view = FakeViewContainer::viewOf(button);
        const int redraws = view->invalidateCount;
        KVSPoint p{70, 380};
        KVSButtonState b = c.buttons;
        EXPECT_EQ(button->onMouseDown(p, b), c.result) << c.start << " " << c.buttons;
        EXPECT_EQ(button->getValue(), c.value) << c.start << " " << c.buttons;
        ASSERT_EQ(listener().changeCount(), c.changes);
        if (c.changes) {
            EXPECT_EQ(listener().lastChange().value, c.value);
            EXPECT_EQ(listener().lastChange().widgetEditing, c.editingAtChange);
            EXPECT_EQ(view->invalidateCount, redraws + 1);
        }
        // Every case ends outside an edit, so the reset's bracket is opened and closed within the
        // single press.
        EXPECT_FALSE(button->isEditing());
    }
}

TEST_F(Power, TogglesOnThePressNotTheRelease) {
    button->setValue(0.0);
    FakeMouse mouse(container);
    mouse.down(KVSPoint{70, 380}, kButtonLeft);
    EXPECT_EQ(button->getValue(), 1.0);
    // The press returned kMouseHandledNoMoreEvents, so the fake mouse captured nothing and the
    // release reaches no control.
    EXPECT_EQ(mouse.captured(), nullptr);
    EXPECT_EQ(mouse.up(KVSPoint{70, 380}, 0), 0); // nothing captured: the release goes nowhere
    EXPECT_EQ(button->getValue(), 1.0);
    EXPECT_EQ(listener().changeCount(), 1);
}

TEST_F(Power, WheelTurnsOffUpAndOnDown) {
    struct Case {
        double start;
        float distance;
        double value;
    };
    // A positive distance turns the button off and a negative one on; a distance of 0.1 either way
    // leaves the value; 0.6 with 0.5 goes to 0.
    const Case cases[] = {
        {1.0, 1.0f, 0.0}, {1.0, -1.0f, 1.0}, {0.0, -1.0f, 1.0}, {0.0, 1.0f, 0.0},
        {1.0, 0.1f, 1.0}, {0.0, -0.1f, 0.0}, {0.6, 0.5f, 0.0},
    };
    for (const Case& c : cases) {
        button->setValue(c.start);
        listener().clear();
        KVSPoint p{70, 380};
        KVSButtonState b = 0;
        EXPECT_TRUE(button->onMouseWheel(p, c.distance, b));
        EXPECT_EQ(button->getValue(), c.value) << c.start << " " << c.distance;
        EXPECT_EQ(listener().changeCount(), 1); // reported even when nothing changed
    }
}

TEST_F(Power, DrawsTheFrameOfItsState) {
    struct Case {
        double value;
        double offsetY;
    };
    // Below 0.5 the offset is 0; from 0.5 it is 116, half of the 232-unit image. No ellipse is
    // drawn.
    for (const Case& c : {Case{0.0, 0}, Case{0.49, 0}, Case{0.5, 116}, Case{1.0, 116}}) {
        button->setValue(c.value);
        RecordingDrawContext dc;
        button->draw(&dc);
        ASSERT_EQ(dc.count(DrawOp::drawBitmap), 1);
        EXPECT_EQ(dc.first(DrawOp::drawBitmap).rect, kPowerRect);
        EXPECT_EQ(dc.first(DrawOp::drawBitmap).offset, (KVSPoint{0, c.offsetY})) << c.value;
        EXPECT_EQ(dc.count(DrawOp::drawEllipse), 0);
    }
    // With no bitmap the button records no drawing calls at all.
    KVSOnOffButton bare(kPowerRect, 0, nullptr);
    RecordingDrawContext dc;
    bare.draw(&dc);
    EXPECT_TRUE(dc.calls().empty());
}
