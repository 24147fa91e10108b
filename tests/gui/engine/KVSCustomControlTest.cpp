// The own-drawn base: its own default of 0.5 and presses that are not taken.
#include <gtest/gtest.h>

#include "GuiFakes.h"
#include "gui/engine/KVSCustomControl.h"

using namespace ostrel::test;

// Each tag, including 0 and a negative one, yields the same 0.5 default, so the default does not
// depend on the tag. Setting 0.25 changes only that instance, and each loop pass builds a fresh
// control.
TEST(KVSCustomControl, KeepsItsOwnDefaultWhateverTheTag) {
    for (int tag : {0, 1, 3, 37, 200, -1}) {
        KVSCustomControl w(KVSRect{0, 0, 10, 10}, tag, nullptr);
        EXPECT_DOUBLE_EQ(w.getDefaultValue(), 0.5) << tag;
        EXPECT_EQ(w.getKind(), kKindCustom);
        w.setDefaultValue(0.25);
        EXPECT_DOUBLE_EQ(w.getDefaultValue(), 0.25);
    }
}

TEST(KVSCustomControl, DoesNotTakePressesNorDrawAnything) {
    FakeViewContainer container(KVSRect{0, 0, 100, 100});
    auto* w = new KVSCustomControl(KVSRect{10, 10, 30, 30}, 5, nullptr);
    container.addControl(w);
    FakeMouse mouse(container);
    // The declined left press leaves nothing captured, so the up, move and hover checks that
    // follow see no drag in progress. The wheel alone is still reported as handled by the
    // container.
    EXPECT_EQ(mouse.down(KVSPoint{20, 20}, kButtonLeft), kMouseNotHandled);
    EXPECT_EQ(mouse.captured(), nullptr);
    EXPECT_EQ(mouse.up(KVSPoint{20, 20}, 0), 0);
    EXPECT_EQ(mouse.move(KVSPoint{21, 21}, 0), kMouseNotHandled);
    EXPECT_FALSE(w->isHovered());
    EXPECT_TRUE(mouse.wheel(KVSPoint{20, 20}, 1.0f, 0));
    RecordingDrawContext dc;
    w->draw(&dc);
    EXPECT_TRUE(dc.calls().empty());
    EXPECT_EQ(container.listener().changeCount(), 0);
}
