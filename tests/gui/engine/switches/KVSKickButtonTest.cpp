// The kick button: 1.0 reported at the press, back to 0 silently at the release, and the frame
// for normal, hovered and pressed.
#include <gtest/gtest.h>

#include "GuiFakes.h"
#include "gui/engine/KVSKickButton.h"

using namespace ostrel::test;

namespace {

// The product's Size "list up" button: 30 units high, so its frames lie 30 units apart.
const KVSRect kButtonRect{148, 126, 183, 156};

// Builds tag 31 over image 12110 (35 x 120 in the size table), so the 30-unit-high button sees
// four frames of 30 units.
class ListUp : public ::testing::Test {
protected:
    ListUp() {
        button = new KVSKickButton(kButtonRect, 31, &frames);
        container.addControl(button);
    }

    FakeControlListener& listener() { return container.listener(); }
    // Draws into a recording context, checks there is exactly one bitmap draw covering the button,
    // and returns its y offset into the image, which is the frame shown: 0 normal, 30 hovered, 60
    // pressed.
    double frameOffset() {
        RecordingDrawContext dc;
        button->draw(&dc);
        EXPECT_EQ(dc.count(DrawOp::drawBitmap), 1);
        EXPECT_EQ(dc.first(DrawOp::drawBitmap).rect, kButtonRect);
        return dc.first(DrawOp::drawBitmap).offset.y;
    }

    FakeModuleFonts fonts;
    FakeBitmap frames = FakeBitmap::forImage(12110);
    FakeViewContainer container{KVSRect{0, 0, 549, 454}};
    KVSKickButton* button = nullptr;
};

} // namespace

TEST_F(ListUp, StartsAtZeroWithFramesAsHighAsTheButton) {
    EXPECT_EQ(button->getValue(), 0.0);
    EXPECT_EQ(button->getFrameHeight(), 30);
    EXPECT_EQ(button->getKind(), kKindKickButton);
    // A height of 20.9 gives frame height 20, so the height is cut to whole units rather than
    // rounded.
    EXPECT_EQ(KVSKickButton(KVSRect{0, 0, 10, 20.9}, 31, nullptr).getFrameHeight(), 20);
}

TEST_F(ListUp, ReportsThePressOnlyAndShowsEachState) {
    FakeMouse mouse(container);
    EXPECT_EQ(frameOffset(), 0.0);
    mouse.move(KVSPoint{160, 140}, 0); // enters
    EXPECT_TRUE(button->isKickHovered());
    EXPECT_EQ(frameOffset(), 30.0);

    // The press sets 1.0 and reports it once, with tag 31, while the pressed frame at 60 shows.
    EXPECT_EQ(mouse.down(KVSPoint{160, 140}, kButtonLeft), kMouseHandled);
    EXPECT_EQ(button->getValue(), 1.0);
    EXPECT_EQ(frameOffset(), 60.0);
    ASSERT_EQ(listener().changeCount(), 1);
    EXPECT_EQ(listener().lastChange().tag, 31);
    EXPECT_EQ(listener().lastChange().value, 1.0);

    // After the release the pointer is still inside, so the hovered frame at 30 returns, not the
    // normal one.
    EXPECT_EQ(mouse.up(KVSPoint{160, 140}, 0), kMouseHandled);
    EXPECT_EQ(button->getValue(), 0.0);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(listener().changeCount(), 1); // the release is silent
    EXPECT_EQ(frameOffset(), 30.0);

    mouse.move(KVSPoint{300, 300}, 0); // leaves
    EXPECT_FALSE(button->isKickHovered());
    EXPECT_EQ(frameOffset(), 0.0);
}

TEST_F(ListUp, OtherButtonsDoNothing) {
    KVSPoint p{160, 140};
    KVSButtonState b = kButtonRight;
    // The right button is answered with kMouseHandledNoMoreEvents but presses nothing and reports
    // nothing.
    EXPECT_EQ(button->onMouseDown(p, b), kMouseHandledNoMoreEvents);
    EXPECT_EQ(button->getValue(), 0.0);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(listener().changeCount(), 0);
}

TEST(KVSKickButton, WithoutAnImageItDrawsNothing) {
    KVSKickButton title(KVSRect{145, 12, 403, 33}, 40, nullptr);
    RecordingDrawContext dc;
    title.draw(&dc);
    EXPECT_TRUE(dc.calls().empty());
}
