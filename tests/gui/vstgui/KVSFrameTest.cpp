// The editor frame: which presses and moves make the mouse active and which buttons it tracks for
// the view's idle, and its zoom, a clamped scale that leaves the window's size alone.
#include "gui/vstgui/KVSFrame.h"
#include "gui/toolkit/HeadlessPlatformFrame.h"

#include <gtest/gtest.h>

namespace ostrel::test {
namespace {

using namespace VSTGUI;
using Korvalis::KVSFrame;

// Opens a 200 by 100 frame on the headless platform and keeps that platform frame, so tests can
// send pointer events the way a host would; the destructor closes the frame when the fixture
// leaves scope.
struct OpenFrame {
    OpenFrame() {
        frame = new KVSFrame(CRect(0, 0, 200, 100), nullptr);
        frame->open(nullptr, PlatformType::kHeadless);
        host = HeadlessPlatformFrame::of(frame);
    }
    ~OpenFrame() { frame->close(); }
    KVSFrame* frame;
    HeadlessPlatformFrame* host;
};

TEST(KVSFrame, APressAndReleaseInsideLeaveItActiveWithoutButtonsUntilThePointerLeaves) {
    OpenFrame f;
    EXPECT_FALSE(f.frame->isMouseActive());
    // Modifier keys held with the press are tracked along with the button.
    f.host->mouseDown(CPoint(10, 10), kLButton | kShift);
    EXPECT_TRUE(f.frame->isMouseActive());
    EXPECT_EQ(f.frame->getTrackedButtons(), kLButton | kShift);
    // Releasing inside clears the tracked buttons but leaves the mouse active, because the pointer
    // is still over the frame.
    f.host->mouseUp(CPoint(10, 10), kLButton);
    EXPECT_TRUE(f.frame->isMouseActive());
    EXPECT_EQ(f.frame->getTrackedButtons(), 0);
    f.host->mouseExit();
    EXPECT_FALSE(f.frame->isMouseActive());
}

TEST(KVSFrame, APressFromOutsideCountsFromItsFirstMoveInside) {
    OpenFrame f;
    // With no press inside, a move with a button already down turns the mouse active and tracks
    // that button.
    f.host->mouseMove(CPoint(3, 3), kRButton);
    EXPECT_TRUE(f.frame->isMouseActive());
    EXPECT_EQ(f.frame->getTrackedButtons(), kRButton);
    f.host->mouseExit();
    EXPECT_EQ(f.frame->getTrackedButtons(), 0);
}

TEST(KVSFrame, ZoomIsAClampedScaleThatLeavesTheWindowSize) {
    struct Case {
        double factor;
        bool answer;
        double zoom;
    };
    // Each case lists the factor, what setZoom returns, and the zoom afterwards: 0.3 rises to 0.7,
    // 5.0 falls to 4.0, and 0.005 and -2.0 are accepted but land at 1.0.
    const Case cases[] = {{0.0, false, 1.0},  {0.3, true, 0.7},   {5.0, true, 4.0},
                          {0.005, true, 1.0}, {1.25, true, 1.25}, {-2.0, true, 1.0}};
    OpenFrame f;
    for (const Case& c : cases) {
        // Every case starts from zoom 2.0, so a refused factor shows as a transform scale still at
        // 2.0.
        f.frame->setZoom(2.0);
        EXPECT_EQ(f.frame->setZoom(c.factor), c.answer) << c.factor;
        EXPECT_DOUBLE_EQ(f.frame->getZoom(), c.zoom) << c.factor;
        EXPECT_DOUBLE_EQ(f.frame->getTransform().scaleX, c.answer ? c.zoom : 2.0) << c.factor;
        // The view size stays 200 by 100 at every zoom.
        EXPECT_EQ(f.frame->getViewSize(), CRect(0, 0, 200, 100));
    }
    EXPECT_EQ(f.frame->getUnscaledRect(), (KVSRect{0, 0, 200, 100}));
}

} // namespace
} // namespace ostrel::test
