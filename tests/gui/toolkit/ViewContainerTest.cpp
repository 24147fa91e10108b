// Mouse routing, hit order, capture, hover, wheel, focus, keys and the tree's bookkeeping, driven
// through a headless frame as a window system would drive it.
#include "ToolkitTestSupport.h"

#include "gui/toolkit/CViewContainer.h"

#include <gtest/gtest.h>

#include <functional>

namespace ostrel::test {
namespace {

// Children added later lie above earlier ones. The press at (60, 10) falls inside both below (x 0
// to 100) and above (x 50 to 150), so only the upper view is asked. The press at (10, 10) lies
// inside below alone.
TEST(ViewContainer, LastAddedChildGetsThePressFirstAndNothingFallsThrough) {
    TestFrame t;
    auto* below = new ProbeView(CRect(0, 0, 100, 100));
    auto* above = new ProbeView(CRect(50, 0, 150, 100));
    t.frame->addView(below);
    t.frame->addView(above);
    // Answering "not handled" shows that this answer does not pass the press on to the view
    // underneath.
    above->downResult = kMouseEventNotHandled;
    t.host->mouseDown(CPoint(60, 10));
    EXPECT_EQ(above->count("down"), 1);
    EXPECT_EQ(below->count("down"), 0); // the overlapping view answered, even "not handled"
    t.host->mouseDown(CPoint(10, 10));
    EXPECT_EQ(below->count("down"), 1);
}

// All three views share one rect, and hidden and disabled lie above below. The press and the wheel
// at (10, 10) must pass both of them by and land on below.
TEST(ViewContainer, InvisibleAndMouseDisabledViewsAreSkipped) {
    TestFrame t;
    auto* below = new ProbeView(CRect(0, 0, 100, 100));
    auto* hidden = new ProbeView(CRect(0, 0, 100, 100));
    auto* disabled = new ProbeView(CRect(0, 0, 100, 100));
    t.frame->addView(below);
    t.frame->addView(hidden);
    t.frame->addView(disabled);
    hidden->setVisible(false);
    disabled->setMouseEnabled(false);
    t.host->mouseDown(CPoint(10, 10));
    t.host->wheel(CPoint(10, 10), 1.f);
    EXPECT_EQ(below->count("down"), 1);
    EXPECT_EQ(below->count("wheelY"), 1);
    EXPECT_TRUE(hidden->events.empty());
    EXPECT_TRUE(disabled->events.empty());
}

// One row of the capture table: the answer the view gives to the press, and whether the later
// moves and release should reach it.
struct CaptureCase {
    CMouseEventResult pressAnswer;
    bool getsMovesAndUp;
};

TEST(ViewContainer, OnlyAPressAnsweredHandledCapturesTheMoveAndUpEvents) {
    const CaptureCase cases[] = {
        {kMouseEventHandled, true},
        {kMouseEventNotHandled, false},
        {kMouseDownEventHandledButDontNeedMovedOrUpEvents, false},
        {kMouseMoveEventHandledButDontNeedMoreEvents, false},
        {kMouseEventNotImplemented, false},
    };
    // Each answer gets a fresh frame, so no capture or hover state carries over from one row to
    // the next.
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.pressAnswer);
        TestFrame t;
        auto* view = new ProbeView(CRect(10, 10, 50, 50));
        t.frame->addView(view);
        view->downResult = tc.pressAnswer;
        t.host->mouseDown(CPoint(20, 20));
        // The first move stays inside the view's rect (10 to 50) and the second leaves it, so a
        // captured view must see two moves. An uncaptured view sees none, because a move with a
        // button held and no capture is not delivered as hover.
        t.host->mouseMove(CPoint(25, 25), kLButton);  // inside, button held
        t.host->mouseMove(CPoint(120, 80), kLButton); // dragged outside
        t.host->mouseUp(CPoint(120, 80));
        EXPECT_EQ(view->count("moved"), tc.getsMovesAndUp ? 2 : 0);
        EXPECT_EQ(view->count("up"), tc.getsMovesAndUp ? 1 : 0);
        if (tc.getsMovesAndUp) {
            // The view sits directly in the frame, so its points are frame points, and the release
            // outside its rect still arrives at (120, 80).
            EXPECT_EQ(view->events.back().where,
                      CPoint(120, 80)); // a captured view follows the pointer anywhere
        }
    }
}

// The press keeps its default answer and so captures. Answering the first move with "no more
// events" drops the capture, so the second move and the release find no receiver.
TEST(ViewContainer, MoveAnsweredNoMoreEventsEndsTheCapture) {
    TestFrame t;
    auto* view = new ProbeView(CRect(0, 0, 50, 50));
    t.frame->addView(view);
    t.host->mouseDown(CPoint(5, 5));
    view->movedResult = kMouseMoveEventHandledButDontNeedMoreEvents;
    t.host->mouseMove(CPoint(6, 6), kLButton);
    t.host->mouseMove(CPoint(7, 7), kLButton);
    t.host->mouseUp(CPoint(7, 7));
    EXPECT_EQ(view->count("moved"), 1);
    EXPECT_EQ(view->count("up"), 0);
}

TEST(ViewContainer, AKeptPressEndsWithItsReleaseOrWithOneCancel) {
    // how labels the trace, end performs one way of ending a kept press, and released tells
    // whether the view should see one up or one cancel instead.
    struct Case {
        const char* how;
        std::function<void(TestFrame&, CViewContainer& panel, ProbeView& view)> end;
        bool released;
    };
    const Case cases[] = {
        {"its release", [](TestFrame& t, CViewContainer&, ProbeView&) { t.host->mouseUp(CPoint(60, 60)); },
         true},
        {"another press",
         [](TestFrame& t, CViewContainer&, ProbeView&) { t.host->mouseDown(CPoint(150, 80), kRButton); },
         false},
        {"a move the view declines",
         [](TestFrame& t, CViewContainer&, ProbeView& view) {
             // No button is held, yet this move still goes to the capturing view, and declining it
             // ends the press.
             view.movedResult = kMouseEventNotHandled;
             t.host->mouseMove(CPoint(61, 61), 0);
         },
         false},
        {"the view taken out",
         [](TestFrame&, CViewContainer& panel, ProbeView& view) { panel.removeView(&view); }, false},
        {"its container taken out",
         [](TestFrame& t, CViewContainer& panel, ProbeView&) { t.frame->removeView(&panel); }, false},
        {"the frame closing",
         [](TestFrame& t, CViewContainer&, ProbeView&) {
             t.frame->close();
             // Clearing t.frame makes the loop skip the later moves, since no frame is left to
             // send them to.
             t.frame = nullptr;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TestFrame t;
        // The view at (10, 10) inside the panel at (40, 40) covers frame points 50 to 80, so the
        // press at (60, 60) lands on it.
        auto* panel = new CViewContainer(CRect(40, 40, 140, 100));
        auto* view = new ProbeView(CRect(10, 10, 40, 40));
        panel->addView(view);
        t.frame->addView(panel);
        // Both views get an extra reference so they outlive being taken out of the tree and their
        // counts can still be read. The forget calls below give these references back.
        panel->remember();
        view->remember();
        t.host->mouseDown(CPoint(60, 60));
        // A drag move with the button held makes sure the capture is in place before the case ends
        // it.
        t.host->mouseMove(CPoint(70, 60), kLButton);
        c.end(t, *panel, *view);
        // Nothing of the press reaches the view any more.
        if (t.frame) {
            t.host->mouseMove(CPoint(80, 60), kLButton);
            t.host->mouseUp(CPoint(80, 60));
        }
        // Every ending other than the release must send one cancel and no up. Taking out the
        // container, which holds the view, must still cancel only once.
        EXPECT_EQ(view->count("up"), c.released ? 1 : 0);
        EXPECT_EQ(view->count("cancel"), c.released ? 0 : 1);
        view->forget();
        panel->forget();
    }
}

// The first move has no buttons and counts as hover. The second has the left button held, but no
// press captured it, so the view sees only one move.
TEST(ViewContainer, HoverMovesReachTheViewUnderThePointerOnlyWithoutButtons) {
    TestFrame t;
    auto* view = new ProbeView(CRect(0, 0, 50, 50));
    t.frame->addView(view);
    t.host->mouseMove(CPoint(5, 5));
    t.host->mouseMove(CPoint(6, 6), kLButton); // a held button with no capturing press
    EXPECT_EQ(view->count("moved"), 1);
}

TEST(ViewContainer, EnterAndExitFollowThePointerButNotDuringACapture) {
    TestFrame t;
    auto* a = new ProbeView(CRect(0, 0, 50, 50));
    auto* b = new ProbeView(CRect(60, 0, 110, 50));
    t.frame->addView(a);
    t.frame->addView(b);
    t.host->mouseMove(CPoint(10, 10));
    t.host->mouseMove(CPoint(70, 10));
    // a sees entered before its first move. The move to (70, 10), outside a, gives a its exit
    // rather than another move.
    EXPECT_EQ(a->names(), (std::vector<std::string>{"entered", "moved", "exited"}));
    EXPECT_EQ(b->count("entered"), 1);
    // Press on b, drag over a: no enter or exit until the release.
    t.host->mouseDown(CPoint(70, 10));
    // While the button is held, dragging the captured press from b over a changes neither view's
    // hover state.
    t.host->mouseMove(CPoint(10, 10), kLButton);
    EXPECT_EQ(a->count("entered"), 1);
    EXPECT_EQ(b->count("exited"), 0);
    // The release settles hover where the pointer now is: b exits and a is entered a second time.
    t.host->mouseUp(CPoint(10, 10));
    EXPECT_EQ(b->count("exited"), 1);
    EXPECT_EQ(a->count("entered"), 2);
    // The pointer leaving the window exits the hovered view and clears the frame's mouse-over
    // view.
    t.host->mouseExit();
    EXPECT_EQ(a->count("exited"), 2);
    EXPECT_EQ(t.frame->getMouseOverView(), nullptr);
}

TEST(ViewContainer, NestedContainersPassPointsInEachChildsOwnCoordinates) {
    TestFrame t(300, 200);
    auto* outer = new CViewContainer(CRect(100, 50, 300, 200));
    auto* inner = new CViewContainer(CRect(20, 10, 200, 150));
    auto* view = new ProbeView(CRect(5, 5, 30, 30));
    inner->addView(view);
    outer->addView(inner);
    t.frame->addView(outer);
    // Each container subtracts its own origin. (130, 70) minus outer's (100, 50) gives (30, 20),
    // and minus inner's (20, 10) gives (10, 10), which is inside the view's 5 to 30.
    t.host->mouseDown(CPoint(130, 70));
    t.host->wheel(CPoint(130, 70), -2.f, kMouseWheelAxisX);
    // The press comes with no move before it, so it first makes the view hovered, hence entered
    // comes before down.
    ASSERT_EQ(view->names(), (std::vector<std::string>{"entered", "down", "wheelX"}));
    EXPECT_EQ(view->events[1].where, CPoint(10, 10));
    EXPECT_EQ(view->events[2].where, CPoint(10, 10));
    EXPECT_EQ(view->lastDistance, -2.f);
    CPoint p(10, 10);
    // Going back up adds the origins again: 10 + 20 + 100 = 130 and 10 + 10 + 50 = 70.
    EXPECT_EQ(view->localToFrame(p), CPoint(130, 70));
}

TEST(ViewContainer, GetViewAtSearchesDeepOnlyWhenAsked) {
    TestFrame t(300, 200);
    auto* outer = new CViewContainer(CRect(100, 50, 300, 200));
    auto* view = new ProbeView(CRect(5, 5, 30, 30));
    outer->addView(view);
    t.frame->addView(outer);
    auto* hidden = new ProbeView(CRect(0, 0, 20, 20));
    t.frame->addView(hidden);
    hidden->setVisible(false);
    // Without options only the top-level child under the point is returned. kDeep descends to the
    // view, which sits at (10, 10) in outer's coordinates.
    EXPECT_EQ(t.frame->getViewAt(CPoint(110, 60)), outer);
    EXPECT_EQ(t.frame->getViewAt(CPoint(110, 60), GetViewOptions::kDeep), view);
    auto* under = new ProbeView(CRect(140, 140, 160, 160));
    // Inserted before outer, so it lies beneath it.
    t.frame->addView(under, outer); // below the container
    // The point is inside outer, which has no child there. The deep search stops at outer instead
    // of going on to the view below it, and returns outer itself only with kIncludeViewContainer.
    EXPECT_EQ(t.frame->getViewAt(CPoint(150, 150), GetViewOptions::kDeep), nullptr);
    EXPECT_EQ(
        t.frame->getViewAt(CPoint(150, 150), GetViewOptions::kDeep | GetViewOptions::kIncludeViewContainer),
        outer);
    // (5, 5) lies only in the hidden view, which counts only when invisible views are included.
    EXPECT_EQ(t.frame->getViewAt(CPoint(5, 5)), nullptr);
    EXPECT_EQ(t.frame->getViewAt(CPoint(5, 5), GetViewOptions::kIncludeInvisible), hidden);
    view->setMouseEnabled(false);
    // A mouse-disabled view is still found unless kMouseEnabled is asked for.
    EXPECT_EQ(t.frame->getViewAt(CPoint(110, 60), GetViewOptions::kDeep), view);
    EXPECT_EQ(t.frame->getViewAt(CPoint(110, 60), GetViewOptions::kDeep | GetViewOptions::kMouseEnabled),
              nullptr);
    // The second argument makes isChild look through nested containers. view is a child of outer,
    // not of the frame.
    EXPECT_TRUE(t.frame->isChild(view, true));
    EXPECT_FALSE(t.frame->isChild(view, false));
}

TEST(ViewContainer, RemovedViewKeepsItsReferenceWhenAskedAndCanComeBackOnTop) {
    TestFrame t;
    auto* a = new ProbeView(CRect(0, 0, 50, 50));
    auto* b = new ProbeView(CRect(0, 0, 50, 50));
    t.frame->addView(a);
    t.frame->addView(b);
    // Passing false keeps the caller's reference, so a is detached but alive. A second removal
    // fails because a is no longer a child, and its count stays 1.
    EXPECT_TRUE(t.frame->removeView(a, false));
    EXPECT_FALSE(a->isAttached());
    EXPECT_FALSE(t.frame->removeView(a, false));
    EXPECT_EQ(a->getNbReference(), 1);
    // Adding a back succeeds once, and a duplicate add is refused. It returns as the last, topmost
    // child at index 1, so it takes the press over b.
    EXPECT_TRUE(t.frame->addView(a));
    EXPECT_FALSE(t.frame->addView(a));
    EXPECT_EQ(t.frame->getView(1), a);
    t.host->mouseDown(CPoint(5, 5));
    EXPECT_EQ(a->count("down"), 1);
    EXPECT_EQ(b->count("down"), 0);
}

TEST(ViewContainer, AddViewBeforeInsertsBelow) {
    TestFrame t;
    auto* a = new ProbeView(CRect(0, 0, 50, 50));
    auto* b = new ProbeView(CRect(0, 0, 50, 50));
    t.frame->addView(a);
    // The second argument names the view to insert before, so b goes below a at index 0.
    t.frame->addView(b, a);
    EXPECT_EQ(t.frame->getView(0), b);
    EXPECT_EQ(t.frame->getView(1), a);
}

TEST(ViewContainer, RemovingTheCapturingOrHoveredViewForgetsIt) {
    TestFrame t;
    auto* a = new ProbeView(CRect(0, 0, 50, 50));
    t.frame->addView(a);
    a->remember();
    t.host->mouseDown(CPoint(5, 5));
    EXPECT_EQ(t.frame->getMouseDownView(), a);
    EXPECT_EQ(t.frame->getMouseOverView(), a);
    // Removing the view clears both the capture and the hover, so the move and release that follow
    // reach nothing.
    t.frame->removeView(a);
    EXPECT_EQ(t.frame->getMouseDownView(), nullptr);
    EXPECT_EQ(t.frame->getMouseOverView(), nullptr);
    t.host->mouseMove(CPoint(6, 6), kLButton);
    t.host->mouseUp(CPoint(6, 6));
    EXPECT_EQ(a->count("moved") + a->count("up"), 0);
    a->forget();
}

TEST(ViewContainer, ViewThatRemovesItselfWhilePressedIsSafe) {
    struct SelfRemover : ProbeView {
        using ProbeView::ProbeView;
        CMouseEventResult onMouseDown(CPoint& w, const CButtonState& b) override {
            ProbeView::onMouseDown(w, b);
            // The view is removed while its own press handler is still running, so the frame must
            // not touch it once the handler returns.
            dynamic_cast<CViewContainer*>(getParentView())->removeView(this); // destroys it
            return kMouseEventHandled;
        }
    };
    TestFrame t;
    t.frame->addView(new SelfRemover(CRect(0, 0, 50, 50)));
    t.host->mouseDown(CPoint(5, 5));
    // The press was answered as handled, yet no capture remains, and the move and release after it
    // have no receiver.
    EXPECT_EQ(t.frame->getNbViews(), 0u);
    EXPECT_EQ(t.frame->getMouseDownView(), nullptr);
    t.host->mouseMove(CPoint(6, 6), kLButton);
    t.host->mouseUp(CPoint(6, 6));
}

TEST(ViewContainer, FocusGoesToAViewThatWantsItWhenPressedAndKeysFollowIt) {
    TestFrame t;
    auto* plain = new ProbeView(CRect(0, 0, 50, 50));
    auto* field = new ProbeView(CRect(60, 0, 110, 50));
    field->setWantsFocus(true);
    t.frame->addView(plain);
    t.frame->addView(field);
    // plain does not want focus, so pressing it leaves the focus empty.
    t.host->mouseDown(CPoint(5, 5));
    EXPECT_EQ(t.frame->getFocusView(), nullptr);
    t.host->mouseDown(CPoint(70, 5));
    EXPECT_EQ(t.frame->getFocusView(), field);
    EXPECT_EQ(field->names().front(), "entered");
    EXPECT_EQ(field->count("takeFocus"), 1);
    VstKeyCode key;
    key.character = 'x';
    field->keyResult = 1;
    // The host returns what the focused view answers, which here is the 1 set above.
    EXPECT_EQ(t.host->keyDown(key), 1);
    EXPECT_EQ(field->count("key"), 1);
    t.frame->setFocusView(plain);
    EXPECT_EQ(field->count("looseFocus"), 1);
    // After the focus moves to plain, the key goes to plain and comes back as -1.
    EXPECT_EQ(t.host->keyDown(key), -1); // plain does not handle keys
    t.frame->removeView(plain);
    EXPECT_EQ(t.frame->getFocusView(), nullptr);
}

TEST(ViewContainer, AttachmentFollowsTheFrame) {
    // The frame is built but not opened, so the tree below it stays detached and has no frame
    // until open is called.
    auto* frame = new CFrame(CRect(0, 0, 100, 100), nullptr);
    auto* container = new CViewContainer(CRect(0, 0, 50, 50));
    auto* view = new ProbeView(CRect(0, 0, 10, 10));
    container->addView(view);
    frame->addView(container);
    EXPECT_FALSE(view->isAttached());
    EXPECT_EQ(view->getFrame(), nullptr);
    ASSERT_TRUE(frame->open(nullptr, PlatformType::kHeadless));
    EXPECT_TRUE(view->isAttached());
    EXPECT_EQ(view->getFrame(), frame);
    // The test's own reference lets the container outlive its removal. Removing it detaches its
    // children too.
    container->remember();
    frame->removeView(container);
    EXPECT_FALSE(view->isAttached());
    frame->close();
    // Closing the frame leaves the container alone with only the test's reference, which forget
    // then gives back.
    EXPECT_EQ(container->getNbReference(), 1);
    container->forget();
}

} // namespace
} // namespace ostrel::test
