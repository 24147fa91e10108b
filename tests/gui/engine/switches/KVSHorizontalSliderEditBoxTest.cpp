// The slider with value box as the product editor builds its PreDelay slider: geometry of the
// joined rectangles, the Control jump measured on the track (not on the rectangle that also
// covers the box), Shift, presses on the box, the wheel, and what the box follows.
#include <gtest/gtest.h>

#include <vector>

#include "GuiFakes.h"
#include "gui/engine/KVSHorizontalSliderEditBox.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSTextEdit.h"

using namespace ostrel::test;

namespace {

// The track is 352 wide. With the 29-wide handle it leaves 323 of travel, and the handle's centre
// runs from 113 to 436.
const KVSRect kSliderRect{98.5, 163, 450.5, 214};
constexpr int kTag = 2;
constexpr int kBoxTag = 19;

// Exposes the protected highlight flag so a test can set it before drawing.
class ShadedSliderEditBox : public KVSHorizontalSliderEditBox {
public:
    using KVSHorizontalSliderEditBox::KVSHorizontalSliderEditBox;
    void highlight(bool on) { highlighted = on; }
};

class PreDelaySlider : public ::testing::Test {
protected:
    // The true last argument makes the slider build its box under the box tag, and layout and
    // offset then place the box right of the track. The expected box top 177 is 163 + 14, and the
    // joined right edge 585.5 is 450.5 + 135.
    PreDelaySlider() {
        slider = new ShadedSliderEditBox(&container, kSliderRect, kTag, kBoxTag, &handle, nullptr, 14, 10,
                                         kAlignCentre, true);
        slider->setDefaultValue(0.0);
        slider->layout(KVSPoint{135, 14});
        slider->setOffset(220);
        slider->setValue(0.0);
        // Clears what construction and setValue reported.
        listener().clear();
    }

    FakeControlListener& listener() { return container.listener(); }
    // The fake view behind the box counts redraws, focus takes and presses passed on from the
    // owner.
    FakeTextEditView* boxView() { return FakeViewContainer::textViewOf(slider->getBox()); }
    int press(KVSPoint p, int buttons) {
        KVSButtonState b = buttons;
        return slider->onMouseDown(p, b);
    }
    int move(KVSPoint p, int buttons) {
        KVSButtonState b = buttons;
        return slider->onMouseMoved(p, b);
    }
    void release(KVSPoint p) {
        KVSButtonState b = 0;
        slider->onMouseUp(p, b);
    }

    FakeModuleFonts fonts;
    FakeBitmap handle = FakeBitmap::forImage(99990); // 29 x 52
    FakeViewContainer container{KVSRect{0, 0, 549, 454}};
    ShadedSliderEditBox* slider = nullptr;
};

} // namespace

TEST_F(PreDelaySlider, ConstructedForTheEditor) {
    // The box is added to the container before the slider itself.
    EXPECT_EQ(container.widgets(), (std::vector<KVSBaseControl*>{slider->getBox(), slider}));
    EXPECT_EQ(slider->getBoxRect(), (KVSRect{453.5, 177, 500.5, 187}));
    EXPECT_EQ(slider->getRect(), (KVSRect{98.5, 163, 585.5, 214}));
    EXPECT_EQ(slider->getTrackRect(), kSliderRect);
    // 352 - 29 = 323.
    EXPECT_EQ(slider->getTravel(), 323.0);
    EXPECT_EQ(slider->getWheelStep(), 1.0 / 24);
    EXPECT_EQ(slider->getWheelShiftFactor(), 0.25);
    EXPECT_EQ(slider->getBox()->getFont(), gFontArial9);
    EXPECT_EQ(slider->getBox()->getTag(), kBoxTag);
    EXPECT_EQ(slider->getNormalTextColour(), (KVSColour{200, 200, 200, 255}));
    EXPECT_EQ(slider->getSecondTextColour(), (KVSColour{100, 100, 100, 255}));
    // The press area covers the box.
    EXPECT_EQ(FakeViewContainer::viewOf(slider)->hitArea(), slider->getRect());
}

// lo = 98.5 + 14.5 = 113 and hi = 450.5 - 14.5 = 436 on the track; the joined rectangle would
// put hi at 571 and the centre press at 0.35.
TEST_F(PreDelaySlider, ControlJumpIsMeasuredOnTheTrack) {
    struct Case {
        double x;
        double value;
    };
    // 274.5 is lo plus half of 323. 193.75 gives 80.75 / 323 = 0.25. 500 lies past hi and within
    // the box's x range, but below its 177..187, so it stays a slider press and pins at 1.0.
    for (const Case& c :
         {Case{274.5, 0.5}, Case{113, 0.0}, Case{436, 1.0}, Case{193.75, 0.25}, Case{500, 1.0}}) {
        // Ends the previous press's edit, so the following setValue is taken and not dropped.
        slider->endEdit();
        slider->setValue(0.8);
        ASSERT_EQ(press(KVSPoint{c.x, 200}, kButtonLeft | kModControl), kMouseHandled) << c.x;
        EXPECT_DOUBLE_EQ(slider->getValue(), c.value) << c.x;
        release(KVSPoint{c.x, 200});
        // The handle is drawn with its centre under the pointer.
        RecordingDrawContext dc;
        slider->draw(&dc);
        const KVSRect drawn = dc.first(DrawOp::drawBitmap).rect;
        // Past hi the handle stops at the track's end, so only pointers inside 113..436 are
        // checked for centring.
        if (c.x >= 113 && c.x <= 436) {
            EXPECT_DOUBLE_EQ((drawn.left + drawn.right) / 2, c.x);
        }
        EXPECT_EQ(drawn.top, 163.0);
        EXPECT_EQ(drawn.bottom, 163.0 + 52);
    }
}

TEST_F(PreDelaySlider, ShiftDragMovesAQuarterAsFast) {
    // At value 0 the handle covers 98.5..127.5, so x 110 grabs it.
    ASSERT_EQ(press(KVSPoint{110, 190}, kButtonLeft), kMouseHandled);
    // 161.5 is half of 323, times the 0.25 shift factor.
    move(KVSPoint{110 + 161.5, 190}, kButtonLeft | kModShift);
    EXPECT_NEAR(slider->getValue(), 0.125, 1e-9);
    move(KVSPoint{110 + 323, 190}, kButtonLeft | kModShift);
    EXPECT_NEAR(slider->getValue(), 0.25, 1e-9);
}

TEST_F(PreDelaySlider, APressOnTheBoxStartsTyping) {
    const int ownerPresses = boxView()->ownerMouseDownCount;
    // A left press inside the box focuses it for typing and leaves the value alone, and the
    // slider's own edit does not start.
    EXPECT_EQ(press(KVSPoint{470, 180}, kButtonLeft), kMouseHandledNoMoreEvents);
    EXPECT_EQ(boxView()->takeFocusCount, 1);
    EXPECT_TRUE(boxView()->focused);
    EXPECT_EQ(slider->getValue(), 0.0);
    EXPECT_FALSE(slider->KVSBaseControl::isEditing());
    // The box's borders count.
    EXPECT_EQ(press(KVSPoint{453.5, 187}, kButtonLeft), kMouseHandledNoMoreEvents);
    EXPECT_EQ(boxView()->takeFocusCount, 2);
    // Without the left button nothing happens at all.
    EXPECT_EQ(press(KVSPoint{470, 180}, kButtonRight), kMouseNotHandled);
    EXPECT_EQ(boxView()->takeFocusCount, 2);
    EXPECT_EQ(boxView()->ownerMouseDownCount, ownerPresses);
}

TEST_F(PreDelaySlider, OtherPressesTellTheBoxAndGoToTheSlider) {
    const int ownerPresses = boxView()->ownerMouseDownCount;
    // A press on the handle is passed to the box's view and taken by the slider, without focusing
    // the box.
    EXPECT_EQ(press(KVSPoint{110, 190}, kButtonLeft), kMouseHandled); // on the handle
    EXPECT_EQ(boxView()->ownerMouseDownCount, ownerPresses + 1);
    EXPECT_EQ(boxView()->takeFocusCount, 0);
    release(KVSPoint{110, 190});
    // A disabled box is not typed into: the press is the slider's (beside the handle here).
    slider->setBoxEnabled(false);
    // x 470 is beside the handle at 98.5..127.5, so the slider answers as for any press off its
    // handle, and the box still hears of it.
    EXPECT_EQ(press(KVSPoint{470, 180}, kButtonLeft), kMouseHandledNoMoreEvents);
    EXPECT_EQ(boxView()->takeFocusCount, 0);
    EXPECT_EQ(boxView()->ownerMouseDownCount, ownerPresses + 2);
}

TEST_F(PreDelaySlider, MovesNeedTheLeftButtonAndAnIdleBox) {
    press(KVSPoint{110, 190}, kButtonLeft);
    listener().clear();
    // After a handle press, a move with only the right button is not handled.
    EXPECT_EQ(move(KVSPoint{200, 190}, kButtonRight), kMouseNotHandled);
    // While the box reports editing, left drags are swallowed: they are handled, but give no new
    // value and no change.
    boxView()->editingAnswer = true;
    EXPECT_TRUE(slider->isEditing());
    EXPECT_EQ(move(KVSPoint{200, 190}, kButtonLeft), kMouseHandled);
    EXPECT_EQ(slider->getValue(), 0.0);
    EXPECT_EQ(listener().changeCount(), 0);
    boxView()->editingAnswer = false;
    // 32.3 of the 323 pixels is a tenth of the travel.
    EXPECT_EQ(move(KVSPoint{110 + 32.3, 190}, kButtonLeft), kMouseHandled);
    EXPECT_NEAR(slider->getValue(), 0.1, 1e-6);
}

TEST_F(PreDelaySlider, WheelNotchIsAFortyEighth) {
    struct Case {
        float distance;
        int buttons;
        double delta;
    };
    // A notch moves half the 1/24 wheel step, which is 1/48. Shift multiplies it by 0.25 to give
    // 1/192, and a fractional distance scales the notch.
    for (const Case& c : {Case{1.0f, 0, 1.0 / 48}, Case{-1.0f, 0, -1.0 / 48},
                          Case{1.0f, kModShift, 1.0 / 192}, Case{0.05f, 0, 0.05f / 48.0}}) {
        slider->setValue(0.5);
        KVSPoint p{200, 190};
        KVSButtonState b = c.buttons;
        EXPECT_TRUE(slider->onMouseWheel(p, c.distance, b));
        EXPECT_NEAR(slider->getValue(), 0.5 + c.delta, 1e-9) << c.distance;
    }
}

TEST_F(PreDelaySlider, TheBoxFollowsValueTooltipAndHighlight) {
    FakeView* sliderView = FakeViewContainer::viewOf(slider);
    const int sliderRedraws = sliderView->invalidateCount;
    const int boxRedraws = boxView()->invalidateCount;
    // One setValue updates the box's value and redraws both views.
    slider->setValue(0.3);
    EXPECT_EQ(slider->getBox()->getValue(), 0.3);
    EXPECT_GT(sliderView->invalidateCount, sliderRedraws);
    EXPECT_GT(boxView()->invalidateCount, boxRedraws);

    // The tooltip goes to both views.
    slider->setTooltip("PreDly");
    EXPECT_EQ(sliderView->tooltip, "PreDly");
    EXPECT_EQ(boxView()->tooltip, "PreDly");

    RecordingDrawContext dc;
    // Drawing while highlighted switches the box to the second text colour, and drawing without
    // the highlight switches it back.
    slider->highlight(true);
    slider->draw(&dc);
    EXPECT_EQ(slider->getBox()->getFontColour(), (KVSColour{100, 100, 100, 255}));
    slider->highlight(false);
    slider->draw(&dc);
    EXPECT_EQ(slider->getBox()->getFontColour(), (KVSColour{200, 200, 200, 255}));
}

// Passing false makes no box, and the rect stays the track. The Control jump uses lo 20 and hi
// 180, so x 100 gives 80 / 160 = 0.5.
TEST(KVSHorizontalSliderEditBox, WithoutABoxItIsAPlainSliderInTheContainer) {
    FakeModuleFonts fonts;
    FakeBitmap handle(40, 20);
    FakeViewContainer container(KVSRect{0, 0, 549, 454});
    auto* slider = new KVSHorizontalSliderEditBox(&container, KVSRect{0, 0, 200, 20}, 2, 19, &handle, nullptr,
                                                  14, 10, kAlignCentre, false);
    EXPECT_EQ(slider->getBox(), nullptr);
    EXPECT_EQ(container.widgets(), (std::vector<KVSBaseControl*>{slider}));
    EXPECT_EQ(slider->getRect(), (KVSRect{0, 0, 200, 20}));
    KVSPoint p{100, 10};
    KVSButtonState b = kButtonLeft | kModControl;
    EXPECT_EQ(slider->onMouseDown(p, b), kMouseHandled);
    EXPECT_DOUBLE_EQ(slider->getValue(), 0.5);
}
