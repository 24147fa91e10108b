// What the horizontal group switches take from their base: the release ends the edit, leaving
// clears the hovered position, and the wheel only redraws.
#include <gtest/gtest.h>

#include "GuiFakes.h"
#include "gui/engine/KVSHorizontalSwitch.h"

using namespace ostrel::test;

namespace {

// A group switch of two segments, as the preset bar's switches build on the base.
class TwoSegments : public KVSHorizontalSwitch {
public:
    TwoSegments() : KVSHorizontalSwitch(KVSRect{0, 1, 200, 29}, '[', nullptr) {}
    KVSMouseResult onMouseDown(KVSPoint& p, KVSButtonState&) override {
        beginEdit();
        value = p.x < 100 ? 0.0 : 1.0;
        valueChanged();
        return kMouseHandled;
    }
    KVSMouseResult onMouseMoved(KVSPoint& p, KVSButtonState&) override {
        hoveredPosition = p.x < 100 ? 0 : 1;
        return kMouseHandled;
    }
};

} // namespace

TEST(KVSHorizontalSwitch, ReleaseExitAndWheel) {
    FakeModuleFonts fonts;
    FakeViewContainer container(KVSRect{0, 0, 549, 454});
    auto* sw = new TwoSegments;
    container.addControl(sw);
    EXPECT_EQ(sw->getKind(), kKindHorizontalSwitch);
    EXPECT_EQ(sw->getHoveredPosition(), -1);
    sw->setFrameCount(3);
    EXPECT_EQ(sw->getFrameCount(), 3);
    FakeView* view = FakeViewContainer::viewOf(sw);

    FakeMouse mouse(container);
    mouse.move(KVSPoint{150, 10}, 0);
    EXPECT_EQ(sw->getHoveredPosition(), 1);
    EXPECT_EQ(mouse.down(KVSPoint{150, 10}, kButtonLeft), kMouseHandled);
    EXPECT_TRUE(sw->isEditing());
    int redraws = view->invalidateCount;
    EXPECT_EQ(mouse.up(KVSPoint{150, 10}, 0), kMouseHandled);
    EXPECT_FALSE(sw->isEditing());
    EXPECT_EQ(view->invalidateCount, redraws + 1);

    redraws = view->invalidateCount;
    const double value = sw->getValue();
    EXPECT_TRUE(mouse.wheel(KVSPoint{150, 10}, 1.0f, 0));
    EXPECT_EQ(sw->getValue(), value);
    EXPECT_EQ(view->invalidateCount, redraws + 1);

    mouse.move(KVSPoint{300, 300}, 0); // leaves
    EXPECT_EQ(sw->getHoveredPosition(), -1);
    EXPECT_EQ(view->invalidateCount, redraws + 2);
}
