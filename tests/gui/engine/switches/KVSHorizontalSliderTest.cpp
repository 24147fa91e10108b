// The horizontal slider: travel and wheel steps from the handle and the parameter, the handle's
// place, presses on and beside the handle, the Control jump, drags pinned at the ends, Shift,
// the default reset, the wheel, and a handle that fills the track.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "GuiFakes.h"
#include "gui/engine/KVSHorizontalSlider.h"

using namespace ostrel::test;

namespace {

// A slider 200 wide with a handle 40 wide: travel 160.
const KVSRect kTrack{100, 50, 300, 70};
constexpr int kContinuousTag = 2; // PreDelay: no steps, default 0

// Sets the protected highlight, mark and hover flags that draw reads.
class ShadedSlider : public KVSHorizontalSlider {
public:
    using KVSHorizontalSlider::KVSHorizontalSlider;
    void highlight() { highlighted = true; }
    void mark() { marked = true; }
    void hover() { hovered = true; }
};

// Each test starts with the continuous slider in a container, with the listener cleared so
// construction reports don't count.
class Slider : public ::testing::Test {
protected:
    Slider() {
        slider = new ShadedSlider(kTrack, kContinuousTag, &handle, nullptr);
        container.addControl(slider);
        listener().clear();
    }

    FakeControlListener& listener() { return container.listener(); }
    FakeView* view() { return FakeViewContainer::viewOf(slider); }
    // Presses, moves and releases all happen at y 60, inside the track's 50..70.
    int press(double x, int buttons) {
        KVSPoint p{x, 60};
        KVSButtonState b = buttons;
        return slider->onMouseDown(p, b);
    }
    int move(double x, int buttons) {
        KVSPoint p{x, 60};
        KVSButtonState b = buttons;
        return slider->onMouseMoved(p, b);
    }
    int release(double x) {
        KVSPoint p{x, 60};
        KVSButtonState b = 0;
        return slider->onMouseUp(p, b);
    }
    // The wheel is turned over x 150, inside the track.
    bool wheel(float distance, int buttons) {
        KVSPoint p{150, 60};
        KVSButtonState b = buttons;
        return slider->onMouseWheel(p, distance, b);
    }

    FakeModuleFonts fonts;
    FakeBitmap handle{40, 20};
    FakeViewContainer container{KVSRect{0, 0, 549, 454}};
    ShadedSlider* slider = nullptr;
};

} // namespace

TEST(KVSHorizontalSlider, TravelAndWheelFromTheHandleAndTheParameter) {
    FakeBitmap handle(40, 20);
    struct Case {
        int tag;
        bool withHandle;
        double handleWidth, travel, wheelStep, shiftFactor, defaultValue;
    };
    // Travel is the track width less the handle's, 200 - 40 = 160. With no handle the whole 200 is
    // travel, though the handle width still reads 40. Continuous parameters and a missing one get
    // a 1/1000 wheel step, slowed by 0.4 under Shift. Stepped ones move one step per wheel step
    // with no slowing, and nine steps give a default of 2/9.
    const Case cases[] = {
        {2, true, 40, 160, 1.0 / 1000, 0.4, 0.0},   // continuous
        {1, true, 40, 160, 1.0 / 9, 1.0, 2.0 / 9},  // nine steps
        {11, false, 40, 200, 1.0 / 2, 1.0, 0.5},    // stepped, no handle: the whole track
        {-1, false, 40, 200, 1.0 / 1000, 0.4, 0.0}, // no parameter
    };
    for (const Case& c : cases) {
        KVSHorizontalSlider slider(kTrack, c.tag, c.withHandle ? &handle : nullptr, nullptr);
        EXPECT_EQ(slider.getKind(), kKindHorizontalSlider);
        EXPECT_EQ(slider.getHandleWidth(), c.handleWidth) << c.tag;
        EXPECT_EQ(slider.getTravel(), c.travel) << c.tag;
        EXPECT_DOUBLE_EQ(slider.getWheelStep(), c.wheelStep) << c.tag;
        EXPECT_DOUBLE_EQ(slider.getWheelShiftFactor(), c.shiftFactor) << c.tag;
        EXPECT_DOUBLE_EQ(slider.getDefaultValue(), c.defaultValue) << c.tag;
    }
    // A handle wider than the track travels by the difference all the same.
    KVSHorizontalSlider narrow(KVSRect{0, 0, 30, 20}, 2, &handle, nullptr);
    // A 30-wide track with a 40-wide handle keeps the difference of 10 as travel.
    EXPECT_EQ(narrow.getTravel(), 10.0);
}

// Each bitmap given to the slider holds one reference while the slider lives. Replacing the
// alternate releases the old one, and destruction releases the rest.
TEST(KVSHorizontalSlider, HoldsOneReferenceOnEachHandle) {
    FakeBitmap handle(40, 20), alternate(40, 20), other(40, 20), background(200, 20);
    {
        KVSHorizontalSlider slider(kTrack, 2, &handle, &background);
        slider.setAlternateHandle(&alternate);
        slider.setAlternateHandle(&other);
        EXPECT_EQ(handle.heldReferences(), 1);
        EXPECT_EQ(alternate.heldReferences(), 0);
        EXPECT_EQ(other.heldReferences(), 1);
        EXPECT_EQ(background.heldReferences(), 1);
    }
    EXPECT_EQ(handle.heldReferences(), 0);
    EXPECT_EQ(other.heldReferences(), 0);
    EXPECT_EQ(background.heldReferences(), 0);
}

TEST_F(Slider, DrawsTheHandleAtItsPlaceOnTheTrack) {
    struct Case {
        double value;
        double left;
    };
    // The handle's left edge is 100 + value × 160, so 0.25 gives 140.
    for (const Case& c : {Case{0.0, 100}, Case{0.25, 140}, Case{0.5, 180}, Case{1.0, 260}}) {
        slider->setValue(c.value);
        RecordingDrawContext dc;
        slider->draw(&dc);
        ASSERT_EQ(dc.count(DrawOp::drawBitmap), 1);
        const DrawCall call = dc.first(DrawOp::drawBitmap);
        EXPECT_EQ(call.bitmap, &handle);
        EXPECT_EQ(call.rect, (KVSRect{c.left, 50, c.left + 40, 70})) << c.value;
        EXPECT_EQ(call.offset, (KVSPoint{0, 0}));
        EXPECT_EQ(call.alpha, 1.0f);
    }
}

TEST(KVSHorizontalSlider, DrawsBackgroundHighlightAndMark) {
    FakeBitmap handle(40, 20), alternate(40, 20), background(200, 20);
    ShadedSlider slider(kTrack, 2, &handle, &background);
    slider.setValue(0.25);
    {
        RecordingDrawContext dc;
        slider.draw(&dc);
        ASSERT_EQ(dc.count(DrawOp::drawBitmap), 2);
        EXPECT_EQ(dc.first(DrawOp::drawBitmap).bitmap, &background);
        // The background is drawn first, over the whole track, and the handle after it.
        EXPECT_EQ(dc.first(DrawOp::drawBitmap).rect, kTrack);
    }
    // Highlighted without an alternate handle: the handle dimmed under a rounded veil.
    slider.highlight();
    {
        RecordingDrawContext dc;
        slider.draw(&dc);
        EXPECT_EQ(dc.last(DrawOp::drawBitmap).bitmap, &handle);
        EXPECT_EQ(dc.last(DrawOp::drawBitmap).alpha, 1.0f); // the highlight alpha
        ASSERT_GT(dc.count(DrawOp::drawEllipse), 0);        // the rounded corners
        EXPECT_EQ(dc.first(DrawOp::drawEllipse).fillColour, (KVSColour{20, 20, 20, 150}));
    }
    // With an alternate handle, that is drawn instead.
    slider.setAlternateHandle(&alternate);
    {
        RecordingDrawContext dc;
        slider.draw(&dc);
        EXPECT_EQ(dc.last(DrawOp::drawBitmap).bitmap, &alternate);
        // The alternate is drawn where the handle would be: value 0.25 gives 140..180.
        EXPECT_EQ(dc.last(DrawOp::drawBitmap).rect, (KVSRect{140, 50, 180, 70}));
        // No veil is drawn when there is an alternate handle.
        EXPECT_EQ(dc.count(DrawOp::drawEllipse), 0);
    }
    // Marked and hovered: a light rounded overlay over the widget.
    slider.mark();
    slider.hover();
    {
        RecordingDrawContext dc;
        slider.draw(&dc);
        ASSERT_GT(dc.count(DrawOp::drawRect), 0);
        EXPECT_EQ(dc.last(DrawOp::drawRect).fillColour, (KVSColour{180, 180, 180, 30}));
    }
}

// Presses from value 0.25 (handle over x = 140..180).
TEST_F(Slider, PressesOnBesideAndAcrossTheTrack) {
    struct Case {
        const char* what;
        double x;
        int buttons;
        int result;
        double value;
        int changes;
        bool editing; // after the press
    };
    // A press on the handle, edges included, starts editing and reports the unchanged value once.
    // A press beside it is refused further events and reports nothing. Alt and a double click
    // reset to the default 0 and report it without starting an edit. Control values follow (x -
    // 120) / 160: 240 gives 0.75, 115 clamps to 0 and 400 to 1.
    const Case cases[] = {
        {"right button", 160, kButtonRight, kMouseNotHandled, 0.25, 0, false},
        {"on the handle's left edge", 140, kButtonLeft, kMouseHandled, 0.25, 1, true},
        {"on the handle's right edge", 180, kButtonLeft, kMouseHandled, 0.25, 1, true},
        {"beside the handle", 200, kButtonLeft, kMouseHandledNoMoreEvents, 0.25, 0, false},
        {"left of the handle", 139, kButtonLeft, kMouseHandledNoMoreEvents, 0.25, 0, false},
        {"Alt", 200, kButtonLeft | kModAlt, kMouseHandledNoMoreEvents, 0.0, 1, false},
        {"double click", 160, kButtonLeft | kDoubleClick, kMouseHandledNoMoreEvents, 0.0, 1, false},
        // Control: the handle's centre jumps under the pointer (lo = 120, hi = 280).
        {"Control at the centre", 200, kButtonLeft | kModControl, kMouseHandled, 0.5, 1, true},
        {"Control within half a handle of the left end", 115, kButtonLeft | kModControl, kMouseHandled, 0.0,
         1, true},
        {"Control at lo", 120, kButtonLeft | kModControl, kMouseHandled, 0.0, 1, true},
        {"Control at 3/4", 240, kButtonLeft | kModControl, kMouseHandled, 0.75, 1, true},
        {"Control past the right end", 400, kButtonLeft | kModControl, kMouseHandled, 1.0, 1, true},
    };
    for (const Case& c : cases) {
        // Ending any edit first matters. While editing, setValue is dropped, so the reset to 0.25
        // would fail after a case that left the slider editing.
        slider->endEdit();
        slider->setValue(0.25);
        listener().clear();
        EXPECT_EQ(press(c.x, c.buttons), c.result) << c.what;
        EXPECT_DOUBLE_EQ(slider->getValue(), c.value) << c.what;
        EXPECT_EQ(listener().changeCount(), c.changes) << c.what;
        EXPECT_EQ(slider->isEditing(), c.editing) << c.what;
        if (c.changes) {
            EXPECT_FLOAT_EQ(listener().lastChange().value, c.value) << c.what;
        }
        release(c.x);
    }
}

// After the jump to 0.5 the drag measures from x 200, so moving to 240 adds 40 / 160 = 0.25.
TEST_F(Slider, ControlPressThenDragMovesFromTheJump) {
    ASSERT_EQ(press(200, kButtonLeft | kModControl), kMouseHandled);
    EXPECT_DOUBLE_EQ(slider->getValue(), 0.5);
    move(240, kButtonLeft | kModControl);
    EXPECT_DOUBLE_EQ(slider->getValue(), 0.75); // 40 of 160 units
}

// From value 0.25, a press at x = 160 on the handle, then the pointer's moves.
TEST_F(Slider, DragFollowsThePointerAndStaysPinnedPastTheEnds) {
    slider->setValue(0.25);
    ASSERT_EQ(press(160, kButtonLeft), kMouseHandled);
    struct Step {
        double x;
        double value;
    };
    // From 160 to 200 is 40 / 160 = 0.25 more. Past 280 the reference pins at the right end's
    // centre, so 330 and 290 change nothing, and 264 is 16 left of it: 1.0 - 0.1. The same holds
    // on the left at 120, so 136 gives 16 / 160 = 0.1.
    const Step steps[] = {
        {200, 0.5}, {280, 1.0}, {400, 1.0}, // far past the end: pinned at the handle's centre at 1 (x = 280)
        {330, 1.0}, {290, 1.0},             // still right of the pinned centre
        {264, 0.9},                         // back over the handle: moves again, from x = 280
        {100, 0.0}, {0, 0.0},               // left of the track: pinned at x = 120
        {110, 0.0}, {136, 0.1},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(move(s.x, kButtonLeft), kMouseHandled) << s.x;
        EXPECT_NEAR(slider->getValue(), s.value, 1e-6) << s.x;
        // Every drag report marks the widget as editing.
        EXPECT_TRUE(listener().lastChange().widgetEditing);
    }
    // One change comes from the press, plus one for each of the ten moves, the pinned ones
    // included.
    EXPECT_EQ(listener().changeCount(), 1 + 10);
    EXPECT_EQ(release(136), kMouseHandled);
    EXPECT_FALSE(slider->isEditing());
    // Moves after the release change nothing.
    listener().clear();
    // After the release, moves are still answered as handled but change nothing.
    EXPECT_EQ(move(200, kButtonLeft), kMouseHandled);
    EXPECT_NEAR(slider->getValue(), 0.1, 1e-6);
    EXPECT_EQ(listener().changeCount(), 0);
}

TEST_F(Slider, ShiftSlowsTheDrag) {
    slider->setValue(0.25);
    press(160, kButtonLeft);
    // 160 to 240 is 80 units, half the travel; times 0.4 that is 0.2, so 0.25 becomes 0.45.
    move(240, kButtonLeft | kModShift); // 80 units: half the travel, times 0.4
    EXPECT_NEAR(slider->getValue(), 0.45, 1e-9);
    // Letting Shift go at the same x adds nothing, so the slowed position becomes the new starting
    // point.
    move(240, kButtonLeft);
    EXPECT_NEAR(slider->getValue(), 0.45, 1e-9); // no jump when Shift goes
}

TEST_F(Slider, MovesWithoutTheLeftButtonAreIgnoredButHandled) {
    slider->setValue(0.25);
    press(160, kButtonLeft);
    listener().clear();
    // The move is handled even though it is ignored.
    EXPECT_EQ(move(240, kButtonRight), kMouseHandled);
    EXPECT_DOUBLE_EQ(slider->getValue(), 0.25);
    EXPECT_EQ(listener().changeCount(), 0);
    // A press beside the handle leaves later moves ignored too.
    release(160);
    // 250 is beside the handle at 140..180, so no drag starts and the move to 300 leaves 0.25.
    press(250, kButtonLeft);
    EXPECT_EQ(move(300, kButtonLeft), kMouseHandled);
    EXPECT_DOUBLE_EQ(slider->getValue(), 0.25);
}

TEST_F(Slider, HostValuesDuringADragAreDropped) {
    slider->setValue(0.25);
    press(160, kButtonLeft);
    // A host value arriving while the drag is editing is ignored; once the press is released, the
    // same value is taken.
    slider->setValue(0.9);
    EXPECT_DOUBLE_EQ(slider->getValue(), 0.25);
    release(160);
    slider->setValue(0.9);
    EXPECT_DOUBLE_EQ(slider->getValue(), 0.9);
}

TEST_F(Slider, WheelSteps) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        float distance;
        int buttons;
        double start;
        double value;
    };
    // A notch is half the 0.001 wheel step, 0.0005. Larger distances still count as one notch,
    // while fractions scale it. Shift multiplies by 0.4, the ends clamp, and a NaN distance leaves
    // 0.5.
    const Case cases[] = {
        {1.0f, 0, 0.5, 0.5 + 0.0005},
        {-3.0f, 0, 0.5, 0.5 - 0.0005}, // a notch whatever its size
        {0.05f, 0, 0.5, 0.5 + 0.05f * 0.001 * 0.5},
        {1.0f, kModShift, 0.5, 0.5 + 0.0005 * 0.4},
        {1.0f, 0, 1.0, 1.0},
        {-1.0f, 0, 0.0, 0.0},
        {static_cast<float>(nan), 0, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        slider->setValue(c.start);
        listener().clear();
        EXPECT_TRUE(wheel(c.distance, c.buttons));
        EXPECT_NEAR(slider->getValue(), c.value, 1e-12) << c.distance;
        ASSERT_EQ(listener().changeCount(), 1);
        // Each wheel turn reports once with the widget marked editing, yet leaves no edit open
        // afterwards.
        EXPECT_TRUE(listener().lastChange().widgetEditing);
        EXPECT_FALSE(slider->isEditing());
    }
}

// A handle as wide as the track has no travel: drags and Control presses never make NaN.
TEST(KVSHorizontalSlider, HandleFillingTheTrackNeverMakesNaN) {
    FakeModuleFonts fonts;
    FakeBitmap handle(200, 20);
    FakeViewContainer container(KVSRect{0, 0, 549, 454});
    auto* slider = new KVSHorizontalSlider(kTrack, 2, &handle, nullptr);
    container.addControl(slider);
    // The 200-wide handle on the 200-wide track leaves zero travel, so any distance over the
    // travel would divide by 0.
    ASSERT_EQ(slider->getTravel(), 0.0);
    slider->setValue(0.5);

    struct Case {
        int buttons;
        double pressX;
        std::vector<double> moves;
    };
    // Plain drags, Control jumps and Shift drags each run with zero travel, and the checks cover
    // both the slider's value and what the listener received.
    const Case cases[] = {
        {kButtonLeft, 150, {150, 250, 50}},
        {kButtonLeft | kModControl, 200, {200, 400}},
        {kButtonLeft | kModShift, 160, {160, 161}},
    };
    for (const Case& c : cases) {
        KVSPoint p{c.pressX, 60};
        KVSButtonState b = c.buttons;
        slider->onMouseDown(p, b);
        for (double x : c.moves) {
            KVSPoint m{x, 60};
            slider->onMouseMoved(m, b);
            EXPECT_FALSE(std::isnan(slider->getValue())) << x;
            EXPECT_FALSE(std::isnan(container.listener().lastChange().value)) << x;
        }
        slider->onMouseUp(p, b);
    }
    RecordingDrawContext dc;
    slider->draw(&dc);
    // With no travel, the handle sits at the track's left edge.
    EXPECT_EQ(dc.first(DrawOp::drawBitmap).rect.left, kTrack.left);
}

TEST_F(Slider, DragThroughTheToolkitCapturesThePress) {
    slider->setValue(0.25);
    // The fake mouse routes events through the container, so capture decides which widget gets
    // later moves.
    FakeMouse mouse(container);
    EXPECT_EQ(mouse.down(KVSPoint{160, 60}, kButtonLeft), kMouseHandled);
    EXPECT_EQ(mouse.captured(), slider);
    // 160 to 240 is 80 / 160 = 0.5 on top of 0.25.
    mouse.move(KVSPoint{240, 300}, kButtonLeft); // off the widget: still the slider's
    EXPECT_DOUBLE_EQ(slider->getValue(), 0.75);
    mouse.up(KVSPoint{240, 300}, 0);
    EXPECT_FALSE(slider->isEditing());
    // At 0.75 the handle covers 220..260, so x 150 is beside it: the press is refused further
    // events and not captured.
    EXPECT_EQ(mouse.down(KVSPoint{150, 60}, kButtonLeft), kMouseHandledNoMoreEvents); // beside
    EXPECT_EQ(mouse.captured(), nullptr);
}
