/*
 * Routes pointer events by hit-testing the tree of container nodes under a root, which is either a
 * container's node or the engine's frame. down picks the view under the point and keeps it as
 * captured when it answers kMouseHandled. move and up then go to that view, with the point
 * converted by localFor. Moves with no capture track hoveredView to send enter and exit.
 */
#include "FakeMouse.h"

#include "FakeEngine.h"
#include "FakeToolkit.h"
#include "FakeViewContainer.h"
#include "FakeViews.h"

namespace ostrel::test {

namespace {

bool inside(const KVSRect& r, const KVSPoint& p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Children are tried newest first. A view matches by its hit area in the node's coordinates, and a
// mouse-enabled child node matches by its viewSize. The point is shifted by that node's top-left
// before descending, so (60, 70) entering a node at (10, 20) becomes (50, 50).
FakeView* hit(FakeContainerNode* node, KVSPoint p, KVSPoint* local) {
    for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) {
        if (it->view) {
            if (inside(it->view->hitArea(), p)) {
                if (local)
                    *local = p;
                return it->view;
            }
        } else if (it->node && it->node->mouseEnabled && inside(it->node->viewSize, p)) {
            KVSPoint inner{p.x - it->node->viewSize.left, p.y - it->node->viewSize.top};
            // A container that is hit takes the event, even when nothing inside wants it.
            return hit(it->node, inner, local);
        }
    }
    return nullptr;
}

} // namespace

FakeMouse::FakeMouse(FakeViewContainer& container) : container(&container) {}

FakeMouse::FakeMouse(FakeEngine& engine) : engine(&engine) {}

FakeContainerNode* FakeMouse::root() const {
    if (container)
        return container->node();
    return engine ? engine->frameNode() : nullptr;
}

FakeView* FakeMouse::viewAt(KVSPoint point, KVSPoint* local) const {
    FakeContainerNode* r = root();
    return r ? hit(r, point, local) : nullptr;
}

KVSBaseControl* FakeMouse::widgetAt(KVSPoint point, KVSPoint* local) const {
    FakeView* v = viewAt(point, local);
    return v ? v->widget() : nullptr;
}

KVSPoint FakeMouse::localFor(FakeView* view, KVSPoint point) const {
    FakeContainerNode* r = root();
    double dx = 0, dy = 0;
    // Adds up the offsets of the containers between the view and the root, leaving out the root's
    // own, because hit never shifts by the root.
    for (FakeContainerNode* n = view->parent; n && n != r; n = n->parent) {
        dx += n->viewSize.left;
        dy += n->viewSize.top;
    }
    return KVSPoint{point.x - dx, point.y - dy};
}

KVSBaseControl* FakeMouse::captured() const {
    return capturedView ? capturedView->widget() : nullptr;
}

KVSBaseControl* FakeMouse::hovered() const {
    return hoveredView ? hoveredView->widget() : nullptr;
}

int FakeMouse::down(KVSPoint point, int buttons) {
    // A new press clears any old capture, even when it hits nothing.
    capturedView = nullptr;
    KVSPoint local;
    FakeView* view = viewAt(point, &local);
    if (!view)
        return 0;
    int result = view->toolkitMouseDown(local, buttons);
    if (result == kMouseHandled)
        capturedView = view;
    return result;
}

int FakeMouse::move(KVSPoint point, int buttons) {
    if (capturedView)
        return capturedView->toolkitMouseMoved(localFor(capturedView, point), buttons);
    KVSPoint local;
    FakeView* view = viewAt(point, &local);
    if (view != hoveredView) {
        // An exit goes only to a view that is still in a container, so a view taken out of the
        // tree gets none.
        if (hoveredView && hoveredView->parent)
            hoveredView->toolkitMouseExit(localFor(hoveredView, point), buttons);
        hoveredView = view;
        if (view)
            view->toolkitMouseEnter(local, buttons);
    }
    if (!view)
        return 0;
    return view->toolkitMouseMoved(local, buttons);
}

int FakeMouse::up(KVSPoint point, int buttons) {
    if (!capturedView)
        return 0;
    FakeView* view = capturedView;
    // The capture is dropped before the call, so a release handler that presses again starts
    // clean.
    capturedView = nullptr;
    return view->toolkitMouseUp(localFor(view, point), buttons);
}

bool FakeMouse::wheel(KVSPoint point, float distance, int buttons) {
    KVSPoint local;
    FakeView* view = viewAt(point, &local);
    return view ? view->toolkitWheel(local, distance, buttons) : false;
}

} // namespace ostrel::test
