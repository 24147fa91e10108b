// The generic control view: the widget it owns, mouse and wheel delivery with capture only for a
// press answered kMouseHandled, value and tag reports to the listener, a widget's edit gesture as
// the control's (one begin and one end per drag), tooltips, the factory.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "BindingTestSupport.h"
#include "gui/engine/KVSAnimKnob.h"
#include "gui/engine/KVSHorizontalSlider.h"
#include "gui/vstgui/CKVSBaseControlWrapper.h"
#include "gui/vstgui/CKVSOptionMenuWrapper.h"
#include "gui/vstgui/CKVSTextEditWrapper.h"
#include "gui/vstgui/CKVSTextLabelWrapper.h"
#include "gui/vstgui/KVSViewFactory.h"

namespace ostrel::test {
namespace {

using Korvalis::CKVSBaseControlWrapper;

// A frame of 200 x 100 with a container at (50, 20); the widget sits at (10, 10, 40, 30) in the
// container, so at (60, 30, 90, 50) in the window.
class ControlView : public ::testing::Test, protected ShownWidget {
protected:
    void SetUp() override {
        ASSERT_TRUE(show(200, 100, 1.0, KVSRect{50, 20, 200, 100}, KVSRect{10, 10, 40, 30}, 5));
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override { hide(); }
};

TEST_F(ControlView, OnlyAPressAnsweredHandledGetsItsMovesAndRelease) {
    struct Case {
        KVSMouseResult answer;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {kMouseHandled, {"enter", "down", "moved", "up"}},
        {kMouseNotHandled, {"enter", "down"}},
        {kMouseHandledNoMoreEvents, {"enter", "down"}},
        {kMouseMoveHandledNoMoreEvents, {"enter", "down"}},
    };
    for (const Case& c : cases) {
        widget->events.clear();
        widget->downResult = c.answer;
        editor.host->mouseMove(CPoint(5, 5)); // leave the widget first
        editor.host->mouseDown(CPoint(65, 35), kLButton);
        editor.host->mouseMove(CPoint(70, 40), kLButton);
        editor.host->mouseUp(CPoint(70, 40), kLButton);
        std::vector<std::string> seen;
        for (const std::string& name : widget->names())
            if (name != "exit")
                seen.push_back(name);
        EXPECT_EQ(seen, c.events) << c.answer;
    }
}

TEST_F(ControlView, PointsAreInTheContainersUnitsAndButtonsAreMasked) {
    editor.getFrame()->setZoom(2.0);
    // Window pixels (130, 70) at zoom 2: unit (65, 35) of the frame, (15, 15) of the container.
    editor.host->mouseDown(
        CPoint(130, 70), CButtonState(kLButton | kShift | VSTGUI::kDoubleClick | kMouseWheelInverted | 0x1));
    ASSERT_EQ(widget->names().back(), "down");
    EXPECT_EQ(widget->events.back().point, (KVSPoint{15, 15}));
    EXPECT_EQ(widget->events.back().buttons, kButtonLeft | kModShift | ::kDoubleClick);
}

TEST_F(ControlView, BothWheelAxesReachTheWidgetAlike) {
    EXPECT_TRUE(editor.host->wheel(CPoint(65, 35), 1.5f, kMouseWheelAxisY, kControl));
    EXPECT_TRUE(editor.host->wheel(CPoint(65, 35), 1.5f, kMouseWheelAxisX, kControl));
    ASSERT_EQ(widget->events.size(), 2u);
    for (const auto& e : widget->events) {
        EXPECT_EQ(e.name, "wheel");
        EXPECT_EQ(e.distance, 1.5f);
        EXPECT_EQ(e.buttons, kModControl);
        EXPECT_EQ(e.point, (KVSPoint{15, 15}));
    }
}

TEST_F(ControlView, AViewThatLostItsWidgetAnswersNothing) {
    delete widget; // destroyed by someone else: the view is left without a widget
    EXPECT_EQ(view->getWidget(), nullptr);
    CPoint where(15, 15);
    EXPECT_EQ(view->onMouseDown(where, kLButton), kMouseEventNotHandled);
    EXPECT_FALSE(view->onWheel(where, kMouseWheelAxisY, 1.f, 0));
    editor.host->paintAll(); // and paints nothing, without a crash
}

TEST_F(ControlView, ValueChangedReportsTheWidgetsValueAndTag) {
    widget->setRawValue(0.25);
    EXPECT_EQ(view->getValue(), 0.f);
    widget->valueChanged();
    ASSERT_EQ(editor.changes.size(), 1u);
    EXPECT_EQ(editor.changes[0].tag, 5);
    EXPECT_EQ(editor.changes[0].value, 0.25f);
    EXPECT_EQ(editor.changes[0].control, view);

    widget->setValue(0.75); // the view follows without telling the listener
    EXPECT_EQ(view->getValue(), 0.75f);
    EXPECT_EQ(editor.changes.size(), 1u);
    view->setValue(std::nan(""));
    EXPECT_EQ(view->getValue(), 0.f);
}

TEST_F(ControlView, NegativeTagsAreIgnoredOthersAreAnnounced) {
    view->setTag(-1);
    EXPECT_EQ(view->getTag(), 5);
    EXPECT_TRUE(editor.notices.empty());
    view->setTag(7);
    EXPECT_EQ(view->getTag(), 7);
    EXPECT_EQ(editor.notices, (std::vector<std::string>{"will 5", "did 7"}));
}

TEST_F(ControlView, TooltipsAreTheViewsAttribute) {
    auto* tipped = new TestWidget(KVSRect{50, 10, 60, 20}, 6);
    tipped->setTooltip("Decay time");
    container->addControl(tipped);
    EXPECT_EQ(Korvalis::copyTooltipText(dynamic_cast<CView*>(tipped->getView())), "Decay time");

    EXPECT_EQ(Korvalis::copyTooltipText(view), "");
    view->setTooltipText("Size");
    view->setTooltipText(nullptr);
    EXPECT_EQ(Korvalis::copyTooltipText(view), "Size");
    EXPECT_EQ(Korvalis::copyTooltipText(nullptr), "");
}

TEST_F(ControlView, GeometryFollowsTheWidget) {
    widget->setRect(KVSRect{20, 20, 30, 25});
    EXPECT_EQ(view->getViewSize(), CRect(20, 20, 30, 25));
    EXPECT_EQ(view->getMouseableArea(), CRect(20, 20, 30, 25));
    widget->setMouseableArea(KVSRect{0, 0, 100, 80});
    EXPECT_EQ(view->getMouseableArea(), CRect(0, 0, 100, 80));
    EXPECT_TRUE(view->isAttached());
}

TEST_F(ControlView, CopyingIsRefused) {
    EXPECT_EQ(view->newCopy(), nullptr);
    EXPECT_EQ(static_cast<CView*>(view)->newCopy(), nullptr);
}

// A widget that drags, shown on the binding at (60, 30, 90, 60) in the window: its edit gesture is
// its control's, so the listener (the editor view) hears one begin and one end per drag, however
// the press ends. The knob and the slider (which keeps a press whatever the buttons) with tag 3.
struct ShownDragWidget {
    explicit ShownDragWidget(bool slider) {
        editor.open(200, 100);
        container.reset(editor.makeShownContainer(KVSRect{50, 20, 200, 100}));
        const KVSRect rect{10, 10, 40, 40};
        if (slider)
            widget = new KVSHorizontalSlider(KVSRect{10, 10, 140, 40}, 3, nullptr, nullptr);
        else
            widget = new KVSAnimKnob(rect, 3, nullptr, 301, 17);
        widget->setValue(0.0); // the slider's handle (40 wide) at the track's left end
        container->addControl(widget);
    }
    ~ShownDragWidget() {
        editor.close();
        container.reset();
    }
    // A press on the widget and two steps.
    void pressAndDrag() {
        editor.host->mouseDown(CPoint(75, 45), kLButton);
        editor.host->mouseMove(CPoint(80, 40), kLButton);
        editor.host->mouseMove(CPoint(85, 35), kLButton);
    }

    TestEditor editor;
    std::unique_ptr<CKVSViewContainerWrapper> container;
    KVSBaseControl* widget = nullptr;
};

TEST(ControlViewGesture, ADragIsOneGestureHoweverItsPressEnds) {
    struct Case {
        const char* how;
        std::function<void(ShownDragWidget&)> end;
    };
    const Case cases[] = {
        {"its release",
         [](ShownDragWidget& w) {
             w.editor.host->mouseUp(CPoint(85, 35), kLButton);
         }},
        {"another press",
         [](ShownDragWidget& w) {
             w.editor.host->mouseDown(CPoint(5, 5), kRButton);
         }},
        {"a move with no button held (its release went elsewhere)",
         [](ShownDragWidget& w) {
             w.editor.host->mouseMove(CPoint(90, 30), 0);
         }},
        {"its container taken off the frame",
         [](ShownDragWidget& w) {
             w.editor.getFrame()->removeView(w.container->getContainer());
         }},
        {"the frame closing",
         [](ShownDragWidget& w) {
             w.editor.close();
         }},
    };
    for (bool slider : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(slider ? "slider, " : "knob, ") + c.how);
            ShownDragWidget w(slider);
            w.pressAndDrag();
            c.end(w);
            if (w.editor.host) {
                w.editor.host->mouseMove(CPoint(95, 25), kLButton);
                w.editor.host->mouseUp(CPoint(95, 25), kLButton);
            }
            // The press is a drag step too.
            EXPECT_EQ(w.editor.edits,
                      (std::vector<std::string>{"begin 3", "change 3", "change 3", "change 3", "end 3"}));
            EXPECT_FALSE(w.widget->isEditing());
        }
    }
}

TEST(ControlViewGesture, AWheelStepIsAGestureOfItsOwnOrAStepOfTheDragInProgress) {
    ShownDragWidget knob(false);
    knob.editor.host->wheel(CPoint(75, 45), 1.f);
    EXPECT_EQ(knob.editor.edits, (std::vector<std::string>{"begin 3", "change 3", "end 3"}));
    knob.editor.edits.clear();
    knob.editor.host->mouseDown(CPoint(75, 45), kLButton);
    knob.editor.host->wheel(CPoint(75, 45), 1.f);
    knob.editor.host->mouseMove(CPoint(75, 40), kLButton);
    knob.editor.host->mouseUp(CPoint(75, 40), kLButton);
    EXPECT_EQ(knob.editor.edits,
              (std::vector<std::string>{"begin 3", "change 3", "change 3", "change 3", "end 3"}));
}

TEST(ControlViewLife, DestroyingTheViewClearsTheWidgetsViewThenDestroysTheWidget) {
    TestEditor editor;
    editor.open(100, 100);
    std::unique_ptr<CKVSViewContainerWrapper> container(editor.makeShownContainer(KVSRect{0, 0, 100, 100}));
    bool destroyed = false;
    bool viewClearedFirst = false;
    auto* widget = new TestWidget(KVSRect{0, 0, 10, 10}, 1, kKindCustom, &destroyed);
    widget->onDestroy = [&](TestWidget* w) {
        viewClearedFirst = w->getView() == nullptr;
    };
    container->addControl(widget);
    editor.close();
    EXPECT_FALSE(destroyed); // the container's wrapper still holds the container
    container.reset();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(viewClearedFirst);
}

TEST(ViewFactory, TheKindChoosesTheView) {
    TestEditor editor;
    editor.open(100, 100);
    std::unique_ptr<CKVSViewContainerWrapper> container(editor.makeShownContainer(KVSRect{0, 0, 100, 100}));
    // Kinds 1, 6 and 9 belong to no widget class of the product, yet get the generic view too.
    for (int kind : std::vector<int>{1, kKindOnOffButton, kKindVerticalSwitch, kKindHorizontalSwitch,
                                     kKindKnob, 6, kKindHorizontalSlider, kKindKickButton, 9, kKindCustom}) {
        auto* widget = new TestWidget(KVSRect{0, 0, 10, 10}, kind, kind);
        EXPECT_TRUE(container->addControl(widget));
        auto* view = dynamic_cast<CKVSBaseControlWrapper*>(widget->getView());
        ASSERT_NE(view, nullptr) << kind;
        EXPECT_EQ(view->getTag(), kind);
        EXPECT_EQ(widget->getParentContainer(), container.get());
        EXPECT_EQ(container->getContainer()->getView(container->getContainer()->getNbViews() - 1), view);
    }
    // Text labels, text edits and option menus get views of their own classes, also appended last.
    const std::pair<int, std::function<bool(KVSEngineView*)>> ownViews[] = {
        {kKindTextLabel,
         [](KVSEngineView* v) {
             return dynamic_cast<Korvalis::CKVSTextLabelWrapper*>(v);
         }},
        {kKindTextEdit,
         [](KVSEngineView* v) {
             return dynamic_cast<Korvalis::CKVSTextEditWrapper*>(v);
         }},
        {kKindOptionMenu,
         [](KVSEngineView* v) {
             return dynamic_cast<Korvalis::CKVSOptionMenuWrapper*>(v);
         }},
    };
    for (const auto& [kind, isItsView] : ownViews) {
        auto* widget = new TestWidget(KVSRect{0, 0, 10, 10}, kind, kind);
        EXPECT_TRUE(container->addControl(widget));
        EXPECT_TRUE(isItsView(widget->getView())) << kind;
        EXPECT_EQ(container->getContainer()->getView(container->getContainer()->getNbViews() - 1),
                  Korvalis::toolkitViewOf(widget));
    }
    // Outside 1..13 no view, though the container adopts the widget.
    for (int kind : {0, 14, -1}) {
        TestWidget widget(KVSRect{0, 0, 10, 10}, 1, kind);
        const std::size_t views = container->getContainer()->getNbViews();
        EXPECT_TRUE(container->addControl(&widget));
        EXPECT_EQ(widget.getView(), nullptr) << kind;
        EXPECT_EQ(widget.getParentContainer(), container.get());
        EXPECT_EQ(container->getContainer()->getNbViews(), views);
    }
}

} // namespace
} // namespace ostrel::test
