#pragma once
// Delivers pointer events the way the toolkit does: to the view under the pointer, the last
// added first (nested containers move the point into their own coordinates); a press answered
// kMouseHandled (1) captures the pointer, so the moves and the release of that press go to that
// widget; any other answer leaves nothing captured. Moves without a capture send enter and exit
// to the views the pointer comes to and leaves. Buttons reach the widgets masked with 0x7fe.
//
//   FakeMouse mouse(container);            // points in the container's own coordinates
//   EXPECT_EQ(mouse.down({50, 50}, kButtonLeft), kMouseHandled);
//   mouse.move({60, 40}, kButtonLeft);
//   mouse.up({60, 40}, 0);
//
// down / move / up answer the widget's result, or 0 when no widget got the event.
#include "gui/engine/KVSEngineTypes.h"

class KVSBaseControl;

namespace ostrel::test {

class FakeEngine;
class FakeView;
class FakeViewContainer;
struct FakeContainerNode;

class FakeMouse {
public:
    explicit FakeMouse(FakeViewContainer& container);
    // Points in frame coordinates; the frame's overlays are hit before the plug-in area.
    explicit FakeMouse(FakeEngine& engine);

    int down(KVSPoint point, int buttons);
    int move(KVSPoint point, int buttons);
    int up(KVSPoint point, int buttons);
    // To the widget under the pointer; false when there is none.
    bool wheel(KVSPoint point, float distance, int buttons);

    KVSBaseControl* captured() const;
    KVSBaseControl* hovered() const;
    // The widget under the point (null for none) and the point in its container's coordinates.
    KVSBaseControl* widgetAt(KVSPoint point, KVSPoint* local = nullptr) const;

private:
    FakeContainerNode* root() const;
    FakeView* viewAt(KVSPoint point, KVSPoint* local) const;
    // The point in the coordinates of the view's container.
    KVSPoint localFor(FakeView* view, KVSPoint point) const;

    FakeViewContainer* container = nullptr;
    FakeEngine* engine = nullptr;
    FakeView* capturedView = nullptr;
    FakeView* hoveredView = nullptr;
};

} // namespace ostrel::test
