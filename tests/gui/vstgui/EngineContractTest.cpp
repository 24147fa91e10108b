// One contract, two bindings: what the GUI engine's interfaces promise (KVSMasterGraphicalEngine,
// KVSViewContainer, KVSEngineView and the widget's view calls), checked the same way against the
// fakes the widget, editor and preset-bar tests run on (tests/gui/fakes) and against the real
// binding (the editor view on a headless frame), so the two cannot drift apart.
//
// A binding gives an open engine whose product editor records what the editors hear, closes its
// frame, and answers the few things the interfaces do not report themselves (the value a view
// holds, whether it was invalidated, its tooltip, whether a container was marked dirty).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BindingTestSupport.h"
#include "GuiFakes.h"
#include "core/KVSBaseEditor.h"
#include "gui/engine/KVSBaseControl.h"
#include "gui/engine/KVSBitmap.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSMasterGraphicalEngine.h"
#include "gui/engine/KVSViewContainer.h"
#include "gui/toolkit/CControl.h"
#include "gui/toolkit/CTextLabel.h"
#include "gui/toolkit/HeadlessPlatformFrame.h"
#include "gui/toolkit/IPlatformFrame.h"
#include "gui/vstgui/CKVSViewContainer.h"
#include "gui/vstgui/CKVSViewContainerWrapper.h"
#include "gui/vstgui/KVSVSTGUIEditorWrapperV4_PresetBar.h"
#include "gui/vstgui/KVSViewFactory.h"

namespace ostrel::test {
namespace {

// The product editor both bindings report widget edits to.
class HearingEditor : public KVSBaseEditor {
public:
    // Only controlChanged records anything; the other calls do nothing, so heard holds widget
    // edits alone.
    void open() override {}
    void close() override {}
    void parameterChanged(int, double) override {}
    void controlChanged(int tag, double value) override { heard.emplace_back(tag, value); }
    void idle(int) override {}
    // Writes a fixed rectangle through all four pointers, which must therefore be non-null.
    void getRect(double* left, double* top, double* right, double* bottom) override {
        *left = 0.0;
        *top = 0.0;
        *right = 549.0;
        *bottom = 454.0;
    }
    // Each edit as (tag, value), in the order the editor heard them.
    std::vector<std::pair<int, double>> heard;
};

// Handed to the toolkit binding as its editor factory; the engine argument is unused and each call
// makes a new editor.
KVSBaseEditor* makeHearingEditor(KVSMasterGraphicalEngine*) {
    return new HearingEditor();
}

// ---- the bindings

class FakeBinding {
public:
    // The fake engine keeps a pointer to the member editor. editor is declared before fake, so it
    // is built first and destroyed last, and mouse, built from fake, comes after both.
    FakeBinding() { fake.editor = &editor; }

    KVSMasterGraphicalEngine& engine() { return fake; }
    HearingEditor& heard() { return editor; }
    void closeFrame() { fake.closeFrame(); }
    // Pointer events at a point of the window (the plug-in area begins below the bar's strip).
    void down(KVSPoint point, int buttons) { mouse.down(point, buttons); }
    void move(KVSPoint point, int buttons) { mouse.move(point, buttons); }
    void up(KVSPoint point, int buttons) { mouse.up(point, buttons); }
    void wheel(KVSPoint point, float distance) { mouse.wheel(point, distance, 0); }

    // These read the fake view's fields directly, in place of the toolkit queries the other
    // binding makes of its real views.
    static float viewValue(KVSBaseControl* widget) { return FakeViewContainer::viewOf(widget)->toolkitValue; }
    static std::string tooltip(KVSBaseControl* widget) { return FakeViewContainer::viewOf(widget)->tooltip; }
    static std::string text(KVSBaseControl* widget) { return FakeViewContainer::textViewOf(widget)->text; }
    static int style(KVSBaseControl* widget) { return FakeViewContainer::textViewOf(widget)->style; }
    // The style as the toolkit itself may set it, own bits included.
    static void setToolkitStyle(KVSBaseControl* widget, int style) {
        FakeViewContainer::textViewOf(widget)->style = style;
    }
    // Whether the view was invalidated since the last ask.
    static bool takeInvalidated(KVSBaseControl* widget) {
        FakeView* view = FakeViewContainer::viewOf(widget);
        const bool invalidated = view->invalidateCount > 0;
        view->invalidateCount = 0;
        return invalidated;
    }
    // Whether the container was marked dirty since the last ask.
    static bool takeDirty(KVSViewContainer* container) {
        // The static_cast holds only for containers made by the fake engine.
        FakeContainerNode* node = static_cast<FakeViewContainer*>(container)->node();
        const bool dirty = node->dirtyCount > 0;
        node->dirtyCount = 0;
        return dirty;
    }

private:
    HearingEditor editor;
    FakeEngine fake;
    FakeMouse mouse{fake};
};

class ToolkitBinding {
public:
    // The view is attached on the headless platform, so each test begins with an open frame.
    ToolkitBinding() : view(new Korvalis::KVSVSTGUIEditorWrapperV4_PresetBar(nullptr, makeHearingEditor)) {
        EXPECT_EQ(view->attached(nullptr, VSTGUI::kPlatformTypeHeadless), Steinberg::kResultOk);
    }
    // Closes the frame if a test has not already done so, then gives up the view with release
    // rather than delete.
    ~ToolkitBinding() {
        closeFrame();
        view->release();
    }
    // Not copyable, since a copy would release the same view a second time.
    ToolkitBinding(const ToolkitBinding&) = delete;
    ToolkitBinding& operator=(const ToolkitBinding&) = delete;

    KVSMasterGraphicalEngine& engine() { return *view; }
    // The cast holds because makeHearingEditor is the factory handed to the view's constructor.
    HearingEditor& heard() { return *static_cast<HearingEditor*>(view->getEditor()); }
    // removed() runs only while a frame exists, so a test's own closeFrame followed by the
    // destructor's call does not remove the view twice.
    void closeFrame() {
        if (view->getFrame())
            view->removed();
    }
    // Pointer input goes to the headless platform frame in window coordinates, as a host would
    // send it; the frame must be open.
    void down(KVSPoint point, int buttons) { host()->mouseDown(VSTGUI::CPoint(point.x, point.y), buttons); }
    void move(KVSPoint point, int buttons) { host()->mouseMove(VSTGUI::CPoint(point.x, point.y), buttons); }
    void up(KVSPoint point, int buttons) { host()->mouseUp(VSTGUI::CPoint(point.x, point.y), buttons); }
    void wheel(KVSPoint point, float distance) { host()->wheel(VSTGUI::CPoint(point.x, point.y), distance); }

    // The dynamic_cast result is used unchecked, so these readers suit only widgets whose kind
    // gives that view class.
    static float viewValue(KVSBaseControl* widget) {
        return dynamic_cast<VSTGUI::CControl*>(Korvalis::toolkitViewOf(widget))->getValue();
    }
    // The tooltip is read back as a view attribute into a zeroed 512-byte buffer; a view without
    // the attribute answers the empty string.
    static std::string tooltip(KVSBaseControl* widget) {
        VSTGUI::CView* view = Korvalis::toolkitViewOf(widget);
        char text[512] = {};
        std::uint32_t size = 0;
        if (!view->getAttribute(VSTGUI::kCViewTooltipAttribute, sizeof text, text, size))
            return "";
        return text;
    }
    static std::string text(KVSBaseControl* widget) {
        return dynamic_cast<VSTGUI::CTextLabel*>(Korvalis::toolkitViewOf(widget))->getText();
    }
    static int style(KVSBaseControl* widget) {
        return dynamic_cast<VSTGUI::CTextLabel*>(Korvalis::toolkitViewOf(widget))->getStyle();
    }
    static void setToolkitStyle(KVSBaseControl* widget, int style) {
        // The qualified call skips any override of setStyle. It sets the style the way the toolkit
        // itself would, so the binding's own setStyle plays no part.
        dynamic_cast<VSTGUI::CTextLabel*>(Korvalis::toolkitViewOf(widget))->CTextLabel::setStyle(style);
    }
    // In this binding a view's dirty flag stands for having been invalidated; clearing it makes
    // the next call report only new invalidations.
    static bool takeInvalidated(KVSBaseControl* widget) {
        VSTGUI::CView* view = Korvalis::toolkitViewOf(widget);
        const bool dirty = view->isDirty();
        view->setDirty(false);
        return dirty;
    }
    static bool takeDirty(KVSViewContainer* container) {
        Korvalis::CKVSViewContainer* toolkit = Korvalis::toolkitContainerOf(container);
        const bool dirty = toolkit->isDirty();
        toolkit->setDirty(false);
        return dirty;
    }

private:
    // Valid only while the view has a frame.
    VSTGUI::HeadlessPlatformFrame* host() { return VSTGUI::HeadlessPlatformFrame::of(view->getFrame()); }

    Korvalis::KVSVSTGUIEditorWrapperV4_PresetBar* view;
};

// Each test gets a fresh binding, and so a fresh open engine and editor, built with the fixture
// and torn down with it.
template <class Binding>
class EngineContract : public ::testing::Test {
protected:
    KVSMasterGraphicalEngine& engine() { return binding.engine(); }
    // A new container of the engine, owned by the test.
    std::unique_ptr<KVSViewContainer> make(const KVSRect& rect) {
        return std::unique_ptr<KVSViewContainer>(engine().createViewContainer(rect));
    }
    // The same, shown in the plug-in area.
    std::unique_ptr<KVSViewContainer> show(const KVSRect& rect) {
        std::unique_ptr<KVSViewContainer> container = make(rect);
        engine().addViewContainer(container.get());
        return container;
    }

    Binding binding;
};

using Bindings = ::testing::Types<FakeBinding, ToolkitBinding>;
class BindingNames {
public:
    // Gives the typed tests readable suffixes instead of type indices.
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, FakeBinding> ? "Fakes" : "Toolkit";
    }
};
TYPED_TEST_SUITE(EngineContract, Bindings, BindingNames);

const KVSRect kArea{0, 0, 300, 200};

// ---- adding widgets

TYPED_TEST(EngineContract, AddingMakesOneViewByKindBindsItAndSetsTheParent) {
    // Each kind from 0 to 14 is added. Every add answers true and sets the parent and engine, but
    // only kinds 1..13 get a view.
    std::unique_ptr<KVSViewContainer> panel = this->show(kArea);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->addControl(nullptr));
    for (int kind = 0; kind <= 14; ++kind) {
        auto* widget = new TestWidget(KVSRect{0, 0, 10, 10}, 1, kind);
        EXPECT_TRUE(panel->addControl(widget)) << kind;
        EXPECT_EQ(widget->getParentContainer(), panel.get()) << kind;
        EXPECT_EQ(widget->getEngine(), &this->engine()) << kind;
        KVSEngineView* view = widget->getView();
        const bool hasView = kind >= 1 && kind <= 13;
        ASSERT_EQ(view != nullptr, hasView) << kind;
        // Only the kinds 2..13 are known to hasControl and removeControl.
        EXPECT_EQ(panel->hasControl(widget, false), kind >= 2 && kind <= 13) << kind;
        // Kinds 0 and 14 got no view, so nothing took the widget over and the test deletes it
        // itself.
        if (!hasView) {
            delete widget; // no view took it over
            continue;
        }
        EXPECT_EQ(view->getWidget(), widget) << kind;
        EXPECT_TRUE(view->isAttached()) << kind;
        // Text labels and text fields get the text interface and option menus the menu interface;
        // no other kind gets either.
        const bool text = kind == kKindTextLabel || kind == kKindTextEdit;
        EXPECT_EQ(dynamic_cast<KVSEngineTextEdit*>(view) != nullptr, text) << kind;
        EXPECT_EQ(dynamic_cast<KVSEngineOptionMenu*>(view) != nullptr, kind == kKindOptionMenu) << kind;
    }
}

TYPED_TEST(EngineContract, TheLastAddedIsHitFirstAndAWidgetAddedAgainKeepsItsViewOnTop) {
    std::unique_ptr<KVSViewContainer> panel = this->show(kArea);
    // under is added first and over second; they overlap on 20..50.
    auto* under = new TestWidget(KVSRect{0, 0, 50, 50}, 1);
    auto* over = new TestWidget(KVSRect{20, 20, 70, 70}, 2);
    panel->addControl(under);
    KVSEngineView* viewOfUnder = under->getView();
    panel->addControl(over);
    // (30, 30) is in both, and the later one, over, is hit; (10, 10) is in under only; (100, 100)
    // is on neither.
    EXPECT_EQ(panel->getTagAt(KVSPoint{30, 30}, false), 2);
    EXPECT_EQ(panel->getTagAt(KVSPoint{10, 10}, false), 1);
    EXPECT_EQ(panel->getTagAt(KVSPoint{100, 100}, false), -1);

    // Taken out: the view stays with its widget, the parent is cleared, nothing hits it.
    EXPECT_TRUE(panel->removeControl(under));
    EXPECT_EQ(under->getParentContainer(), nullptr);
    EXPECT_EQ(under->getView(), viewOfUnder);
    EXPECT_FALSE(panel->hasControl(under, true));
    EXPECT_EQ(panel->getTagAt(KVSPoint{10, 10}, false), -1);

    // Added again: the same view, now drawn over the other and hit first.
    EXPECT_TRUE(panel->addControl(under));
    EXPECT_EQ(under->getView(), viewOfUnder);
    EXPECT_EQ(under->getParentContainer(), panel.get());
    // under is now the later child, so the shared point answers tag 1.
    EXPECT_EQ(panel->getTagAt(KVSPoint{30, 30}, false), 1);
}

TYPED_TEST(EngineContract, RemovingWhatIsNotThereAnswersFalseAndClearsTheParent) {
    std::unique_ptr<KVSViewContainer> panel = this->show(kArea);
    // It lives on the stack because it is never added.
    TestWidget never(KVSRect{0, 0, 10, 10}, 1);
    never.setParentContainer(panel.get());
    EXPECT_FALSE(panel->removeControl(&never));
    EXPECT_EQ(never.getParentContainer(), nullptr);

    // Kind 1 has a view but is not removable; its parent is cleared all the same.
    auto* kindOne = new TestWidget(KVSRect{0, 0, 10, 10}, 1, 1);
    panel->addControl(kindOne);
    EXPECT_FALSE(panel->removeControl(kindOne));
    EXPECT_EQ(kindOne->getParentContainer(), nullptr);

    // Every null argument answers false.
    EXPECT_FALSE(panel->removeControl(nullptr));
    EXPECT_FALSE(panel->addViewContainer(nullptr));
    EXPECT_FALSE(panel->removeViewContainer(nullptr));
    EXPECT_FALSE(panel->hasViewContainer(nullptr, true));
    EXPECT_FALSE(panel->hasControl(nullptr, true));
}

TYPED_TEST(EngineContract, NestedTagsWidgetsAndContainersAreFoundOnlyWhenDeep) {
    std::unique_ptr<KVSViewContainer> outer = this->show(kArea);
    // inner sits at 100..200 by 50..150 within outer.
    std::unique_ptr<KVSViewContainer> inner = this->make(KVSRect{100, 50, 200, 150});
    ASSERT_TRUE(outer->addViewContainer(inner.get()));
    auto* widget = new TestWidget(KVSRect{10, 10, 30, 30}, 7); // in the inner container's coordinates
    inner->addControl(widget);

    struct Case {
        KVSPoint point; // in the outer container's parent's coordinates
        bool deep;
        int tag;
    };
    const Case cases[] = {
        {{5, 5}, true, -1},     // on nothing
        {{115, 65}, false, -1}, // the inner container is no widget
        {{115, 65}, true, 7},   // 100 + 10 .. 100 + 30, 50 + 10 .. 50 + 30
        {{135, 65}, true, -1},  // inside the inner container, on nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(outer->getTagAt(c.point, c.deep), c.tag) << c.point.x << "," << c.point.y << " " << c.deep;

    EXPECT_TRUE(outer->hasViewContainer(inner.get(), false));
    EXPECT_FALSE(outer->hasControl(widget, false));
    EXPECT_TRUE(outer->hasControl(widget, true));
    // innermost is two levels down, so only a deep search finds it, and it is attached because the
    // chain up to outer is shown.
    std::unique_ptr<KVSViewContainer> innermost = this->make(KVSRect{0, 0, 10, 10});
    inner->addViewContainer(innermost.get());
    EXPECT_FALSE(outer->hasViewContainer(innermost.get(), false));
    EXPECT_TRUE(outer->hasViewContainer(innermost.get(), true));
    EXPECT_TRUE(innermost->isAttached());
}

// ---- showing, taking out and deleting containers

TYPED_TEST(EngineContract, AContainerTakenOutOrShownAgainKeepsItsWidgets) {
    bool destroyed = false;
    // Made but not shown: the container is not attached and not known to the engine, and a widget
    // added now gets a view that is not attached either.
    std::unique_ptr<KVSViewContainer> panel = this->make(kArea);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getEngine(), &this->engine());
    EXPECT_FALSE(panel->isAttached());
    EXPECT_FALSE(this->engine().hasViewContainer(panel.get(), true));
    auto* widget = new TestWidget(KVSRect{0, 0, 10, 10}, 4, kKindKnob, &destroyed);
    panel->addControl(widget);
    EXPECT_FALSE(widget->getView()->isAttached());

    // Showing the container attaches it and every view in it.
    this->engine().addViewContainer(panel.get());
    EXPECT_TRUE(panel->isAttached());
    EXPECT_TRUE(widget->getView()->isAttached());
    EXPECT_TRUE(this->engine().hasViewContainer(panel.get(), false));

    // Taking it out detaches them again but destroys nothing.
    this->engine().removeViewContainer(panel.get());
    EXPECT_FALSE(panel->isAttached());
    EXPECT_FALSE(widget->getView()->isAttached());
    EXPECT_FALSE(this->engine().hasViewContainer(panel.get(), true));
    EXPECT_FALSE(destroyed);

    this->engine().addViewContainer(panel.get());
    EXPECT_TRUE(panel->isAttached());
    // Shown again, the widget still answers at its old place.
    EXPECT_EQ(panel->getTagAt(KVSPoint{5, 5}, false), 4);

    // A child container follows its parent in and out.
    std::unique_ptr<KVSViewContainer> child = this->make(KVSRect{50, 50, 100, 100});
    child->addControl(new TestWidget(KVSRect{0, 0, 10, 10}, 5, kKindKnob));
    EXPECT_TRUE(panel->addViewContainer(child.get()));
    EXPECT_TRUE(child->isAttached());
    EXPECT_TRUE(panel->removeViewContainer(child.get()));
    EXPECT_FALSE(child->isAttached());
    EXPECT_FALSE(panel->hasViewContainer(child.get(), true));
    EXPECT_TRUE(panel->addViewContainer(child.get()));
    // The child is at 50..100 and its widget at 0..10 inside it, so a deep search at (55, 55) hits
    // tag 5.
    EXPECT_EQ(panel->getTagAt(KVSPoint{55, 55}, true), 5);

    // The engine ignores null containers too.
    this->engine().addViewContainer(nullptr);
    this->engine().removeViewContainer(nullptr);
    EXPECT_FALSE(this->engine().hasViewContainer(nullptr, true));
}

TYPED_TEST(EngineContract, DeletingAContainerDestroysItsWidgetsUnlessItIsShown) {
    // Never shown: its widgets go with it.
    bool neverShown = false;
    // The flag handed to each widget turns true when the widget is destroyed.
    std::unique_ptr<KVSViewContainer> loose = this->make(kArea);
    loose->addControl(new TestWidget(KVSRect{0, 0, 10, 10}, 1, kKindKnob, &neverShown));
    loose.reset();
    EXPECT_TRUE(neverShown);

    // Shown, then taken out: likewise.
    bool takenOut = false;
    std::unique_ptr<KVSViewContainer> dropped = this->show(kArea);
    dropped->addControl(new TestWidget(KVSRect{0, 0, 10, 10}, 2, kKindKnob, &takenOut));
    this->engine().removeViewContainer(dropped.get());
    dropped.reset();
    EXPECT_TRUE(takenOut);

    // Still shown: the frame keeps it, and its widgets, until the frame closes.
    bool shown = false;
    std::unique_ptr<KVSViewContainer> kept = this->show(kArea);
    auto* widget = new TestWidget(KVSRect{0, 0, 10, 10}, 3, kKindKnob, &shown);
    kept->addControl(widget);
    // Deleting the wrapper of a shown container destroys nothing. The view stays attached, and the
    // widget no longer names the deleted wrapper as its parent.
    kept.reset();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(widget->getView()->isAttached());
    EXPECT_EQ(widget->getParentContainer(), nullptr);
    // Closing the frame releases the container and, with it, the widget.
    this->binding.closeFrame();
    EXPECT_TRUE(shown);
}

TYPED_TEST(EngineContract, AChildContainerOutlivesADeletedParentWhileItsOwnerHoldsIt) {
    bool inChild = false, inParent = false;
    std::unique_ptr<KVSViewContainer> parent = this->make(kArea);
    std::unique_ptr<KVSViewContainer> child = this->make(KVSRect{0, 0, 50, 50});
    parent->addControl(new TestWidget(KVSRect{60, 60, 70, 70}, 1, kKindKnob, &inParent));
    child->addControl(new TestWidget(KVSRect{0, 0, 10, 10}, 2, kKindKnob, &inChild));
    parent->addViewContainer(child.get());
    // The parent is never shown and still holds the child when it is deleted; its own widget goes,
    // the child's does not.
    parent.reset();
    EXPECT_TRUE(inParent);
    EXPECT_FALSE(inChild);
    // The child container, still owned by the test, answers from its own wrapper.
    EXPECT_EQ(child->getTagAt(KVSPoint{5, 5}, false), 2);
    child.reset();
    EXPECT_TRUE(inChild);
}

TYPED_TEST(EngineContract, AWidgetDeletedByItsOwnerLeavesItsViewWithoutAWidget) {
    std::unique_ptr<KVSViewContainer> panel = this->show(kArea);
    auto* widget = new TestWidget(KVSRect{0, 0, 10, 10}, 6);
    panel->addControl(widget);
    KVSEngineView* view = widget->getView();
    // The widget is deleted directly while its view is shown; the view must drop its pointer to
    // it.
    delete widget;
    EXPECT_EQ(view->getWidget(), nullptr);
    view->valueChanged(); // reaches no one
    EXPECT_TRUE(this->binding.heard().heard.empty());
    this->binding.closeFrame(); // the view goes without deleting the widget again
}

TYPED_TEST(EngineContract, AClosedEngineMakesNoContainerAndShowsNothing) {
    // Made while the engine is open, then offered to it after the frame has closed.
    std::unique_ptr<KVSViewContainer> panel = this->make(kArea);
    this->binding.closeFrame();
    // Once the frame is closed, the engine makes no container, and showing one has no effect.
    EXPECT_EQ(this->engine().createViewContainer(kArea), nullptr);
    this->engine().addViewContainer(panel.get());
    EXPECT_FALSE(panel->isAttached());
    EXPECT_FALSE(this->engine().hasViewContainer(panel.get(), true));
}

// ---- the pointer

// The plug-in area begins this far down the window, below the preset bar's strip.
constexpr double kStrip = 52.0;

TYPED_TEST(EngineContract, APressTheWidgetHandlesCapturesTheMovesAndTheRelease) {
    // The panel starts at window x 100, and the widget sits at 10..50 within the panel.
    std::unique_ptr<KVSViewContainer> panel = this->show(KVSRect{100, 0, 400, 200});
    auto* widget = new TestWidget(KVSRect{10, 10, 50, 50}, 1);
    panel->addControl(widget);

    // Window (120, 72) is (20, 20) in the panel's own coordinates; buttons masked with 0x7fe.
    this->binding.down(KVSPoint{120, kStrip + 20}, kButtonLeft | kModShift | 0x1 | 0x800);
    // The move and the release fall outside the widget, yet still reach it because the press
    // captured the pointer: window (300, 52 + 150) is panel (200, 150).
    this->binding.move(KVSPoint{300, kStrip + 150}, kButtonLeft);
    this->binding.up(KVSPoint{300, kStrip + 150}, 0);
    struct Expected {
        const char* name;
        KVSPoint point;
        int buttons;
    };
    const Expected expected[] = {{"down", {20, 20}, kButtonLeft | kModShift},
                                 {"moved", {200, 150}, kButtonLeft},
                                 {"up", {200, 150}, 0}};
    // The widget also records other events, such as enter and exit, so only the pointer events are
    // compared.
    std::vector<TestWidget::Event> pointerEvents;
    for (const TestWidget::Event& e : widget->events)
        if (e.name == "down" || e.name == "moved" || e.name == "up")
            pointerEvents.push_back(e);
    // On failure, prints every event name the widget recorded.
    ASSERT_EQ(pointerEvents.size(), 3u) << ::testing::PrintToString(widget->names());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pointerEvents[i].name, expected[i].name);
        EXPECT_EQ(pointerEvents[i].point, expected[i].point) << expected[i].name;
        EXPECT_EQ(pointerEvents[i].buttons, expected[i].buttons) << expected[i].name;
    }
}

TYPED_TEST(EngineContract, APressTheWidgetDoesNotHandleCapturesNothing) {
    // Each of these answers to the press leaves the pointer uncaptured, so the later move and
    // release, which fall outside the widget, never reach it.
    for (KVSMouseResult answer :
         {kMouseNotHandled, kMouseHandledNoMoreEvents, kMouseMoveHandledNoMoreEvents}) {
        std::unique_ptr<KVSViewContainer> panel = this->show(kArea);
        auto* widget = new TestWidget(KVSRect{10, 10, 50, 50}, 1);
        widget->downResult = answer;
        panel->addControl(widget);
        this->binding.down(KVSPoint{20, kStrip + 20}, kButtonLeft);
        this->binding.move(KVSPoint{200, kStrip + 150}, kButtonLeft);
        this->binding.up(KVSPoint{200, kStrip + 150}, 0);
        std::vector<std::string> pressAndAfter;
        for (const std::string& name : widget->names())
            if (name == "down" || name == "moved" || name == "up")
                pressAndAfter.push_back(name);
        EXPECT_EQ(pressAndAfter, (std::vector<std::string>{"down"})) << answer;
        // Taken out so that each round has only its own panel shown.
        this->engine().removeViewContainer(panel.get());
    }
}

TYPED_TEST(EngineContract, ThePointerEntersAndLeavesTheWidgetsItCrosses) {
    std::unique_ptr<KVSViewContainer> panel = this->show(kArea);
    auto* left = new TestWidget(KVSRect{10, 10, 50, 50}, 1);
    auto* right = new TestWidget(KVSRect{60, 10, 100, 50}, 2);
    panel->addControl(left);
    panel->addControl(right);
    // The pointer goes from empty space into left, then across into right: left sees enter and
    // then exit, right only enter.
    this->binding.move(KVSPoint{5, kStrip + 5}, 0);
    this->binding.move(KVSPoint{20, kStrip + 20}, 0);
    this->binding.move(KVSPoint{70, kStrip + 20}, 0);
    // Keeps only the crossing events, in order.
    auto crossings = [](const TestWidget* widget) {
        std::vector<std::string> out;
        for (const std::string& name : widget->names())
            if (name == "enter" || name == "exit")
                out.push_back(name);
        return out;
    };
    EXPECT_EQ(crossings(left), (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(crossings(right), (std::vector<std::string>{"enter"}));
}

TYPED_TEST(EngineContract, TheWheelGoesToTheWidgetUnderThePointer) {
    std::unique_ptr<KVSViewContainer> panel = this->show(kArea);
    auto* under = new TestWidget(KVSRect{10, 10, 50, 50}, 1);
    auto* over = new TestWidget(KVSRect{30, 30, 80, 80}, 2);
    panel->addControl(under);
    panel->addControl(over);
    // (40, 40) lies in both widgets and goes to over, the later one; (15, 15) lies in under alone.
    // Each wheel event carries the distance unchanged and the point in the panel's coordinates.
    this->binding.wheel(KVSPoint{40, kStrip + 40}, -1.0f);
    this->binding.wheel(KVSPoint{15, kStrip + 15}, 1.0f);
    ASSERT_EQ(over->names(), (std::vector<std::string>{"wheel"}));
    EXPECT_EQ(over->events[0].point, (KVSPoint{40, 40}));
    EXPECT_EQ(over->events[0].distance, -1.0f);
    ASSERT_EQ(under->names(), (std::vector<std::string>{"wheel"}));
    EXPECT_EQ(under->events[0].distance, 1.0f);
}

// ---- what widgets ask of their views

TYPED_TEST(EngineContract, ValuesReachTheViewAndEditsReachTheEditorsAsTheToolkitsFloat) {
    std::unique_ptr<KVSViewContainer> panel = this->show(kArea);
    auto* widget = new TestWidget(KVSRect{0, 0, 10, 10}, 5, kKindKnob);
    panel->addControl(widget);

    struct Case {
        double value;
        float shown; // limited to 0..1, NaN as 0, as a float
    };
    const Case cases[] = {
        {0.1, 0.1f}, {1.5, 1.0f}, {-2.0, 0.0f}, {std::numeric_limits<double>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        // Each value is clamped to 0..1 before it reaches the view: 1.5 shows as 1, -2 as 0 and
        // NaN as 0.
        widget->setValue(c.value);
        EXPECT_EQ(TypeParam::viewValue(widget), c.shown) << c.value;
    }

    widget->setValue(0.1);
    widget->valueChanged();
    ASSERT_EQ(this->binding.heard().heard.size(), 1u);
    // The editor hears the float the view holds, widened back to double, not the original 0.1.
    EXPECT_EQ(this->binding.heard().heard[0], (std::pair<int, double>{5, static_cast<double>(0.1f)}));

    // While the widget is being edited, a value from outside is dropped.
    widget->beginEdit();
    widget->setValue(0.7);
    EXPECT_EQ(TypeParam::viewValue(widget), 0.1f);
    widget->endEdit();
}

TYPED_TEST(EngineContract, SizesTagsTooltipsAndRedrawsReachTheView) {
    std::unique_ptr<KVSViewContainer> panel = this->show(kArea);
    auto* widget = new TestWidget(KVSRect{0, 0, 10, 10}, 5, kKindKnob);
    // Set before the widget has a view, the tooltip still reaches the view when the widget is
    // added.
    widget->setTooltip("before");
    panel->addControl(widget);
    EXPECT_EQ(TypeParam::tooltip(widget), "before");
    widget->setTooltip("Decay");
    EXPECT_EQ(TypeParam::tooltip(widget), "Decay");

    // A new rectangle moves what the pointer hits.
    widget->setRect(KVSRect{100, 100, 120, 120});
    EXPECT_EQ(panel->getTagAt(KVSPoint{5, 5}, false), -1);
    EXPECT_EQ(panel->getTagAt(KVSPoint{110, 110}, false), 5);

    // Negative tags are ignored.
    widget->setTag(-3);
    // -3 is dropped, so the view keeps 5.
    EXPECT_EQ(widget->getView()->getTag(), 5);
    widget->setTag(9);
    EXPECT_EQ(widget->getView()->getTag(), 9);
    EXPECT_EQ(panel->getTagAt(KVSPoint{110, 110}, false), 9);

    // Clears what adding and moving the widget marked, so only the redraw counts.
    TypeParam::takeInvalidated(widget);
    widget->redraw(true);
    EXPECT_TRUE(TypeParam::takeInvalidated(widget));

    // A container's size: read back, with the container marked dirty.
    TypeParam::takeDirty(panel.get());
    panel->setViewSize(KVSRect{10, 20, 210, 220});
    KVSRect size;
    panel->getViewSize(&size);
    EXPECT_EQ(size, (KVSRect{10, 20, 210, 220}));
    EXPECT_TRUE(TypeParam::takeDirty(panel.get()));
}

TYPED_TEST(EngineContract, TextViewsTakeTextAndStyle) {
    std::unique_ptr<KVSViewContainer> panel = this->show(kArea);
    // For both text kinds, text passes through, null text reads back empty, a style is applied as
    // given, and no edit is in progress.
    for (int kind : {int{kKindTextLabel}, int{kKindTextEdit}}) {
        auto* widget = new TestWidget(KVSRect{0, 0, 80, 14}, 3, kind);
        panel->addControl(widget);
        auto* view = dynamic_cast<KVSEngineTextEdit*>(widget->getView());
        ASSERT_NE(view, nullptr) << kind;
        view->setText("12.5ms");
        EXPECT_EQ(TypeParam::text(widget), "12.5ms") << kind;
        view->setText(nullptr);
        EXPECT_EQ(TypeParam::text(widget), "") << kind;
        view->setStyle(0x40);
        EXPECT_EQ(TypeParam::style(widget), 0x40) << kind;
        EXPECT_FALSE(view->isEditing()) << kind;
    }
}

TYPED_TEST(EngineContract, TheTextFieldKeepsItsOwnStyleBitTheLabelHasNone) {
    std::unique_ptr<KVSViewContainer> panel = this->show(kArea);
    // Bit 0x80 is set directly on the toolkit view before the binding sets other styles. The text
    // field keeps 0x80 beside each new style, while the label's style is replaced outright.
    for (int kind : {int{kKindTextEdit}, int{kKindTextLabel}}) {
        auto* widget = new TestWidget(KVSRect{0, 0, 80, 14}, 3, kind);
        panel->addControl(widget);
        auto* view = dynamic_cast<KVSEngineTextEdit*>(widget->getView());
        TypeParam::setToolkitStyle(widget, 0x80);
        view->setStyle(0x100);
        const int kept = kind == kKindTextEdit ? 0x80 : 0;
        EXPECT_EQ(TypeParam::style(widget), 0x100 | kept) << kind;
        view->setStyle(0x40);
        EXPECT_EQ(TypeParam::style(widget), 0x40 | kept) << kind;
    }
}

TYPED_TEST(EngineContract, OptionMenuEntries) {
    std::unique_ptr<KVSViewContainer> panel = this->show(kArea);
    auto* widget = new TestWidget(KVSRect{0, 0, 80, 14}, 3, kKindOptionMenu);
    panel->addControl(widget);
    auto* menu = dynamic_cast<KVSEngineOptionMenu*>(widget->getView());
    ASSERT_NE(menu, nullptr);
    // -1 appends an entry and 0 inserts it at the front, so the list becomes First, Folders, A, an
    // empty title, B.
    menu->addEntry("Folders", -1, 1);
    menu->addEntry("A", -1, 0);
    menu->addEntry("", -1, 2);
    menu->addEntry("B", -1, 0);
    menu->addEntry("First", 0, 0);
    ASSERT_EQ(menu->getNbEntries(), 5);
    EXPECT_STREQ(menu->getEntryTitle(0), "First");
    EXPECT_STREQ(menu->getEntryTitle(4), "B");
    // Indices outside 0..4 give null.
    EXPECT_EQ(menu->getEntryTitle(5), nullptr);
    EXPECT_EQ(menu->getEntryTitle(-1), nullptr);
    menu->setEntryTitle("Bee", 4);
    EXPECT_STREQ(menu->getEntryTitle(4), "Bee");

    // Selecting tells no one; out of range changes nothing.
    menu->setCurrent(2);
    EXPECT_EQ(menu->getCurrent(), 2);
    // 7 and -1 lie outside the five entries 0..4, so the current entry stays 2.
    menu->setCurrent(7);
    menu->setCurrent(-1);
    EXPECT_EQ(menu->getCurrent(), 2);
    EXPECT_TRUE(this->binding.heard().heard.empty());

    // Removing index 0 takes First away and moves Folders to the front; index 9 does not exist.
    EXPECT_TRUE(menu->removeEntry(0));
    EXPECT_FALSE(menu->removeEntry(9));
    EXPECT_STREQ(menu->getEntryTitle(0), "Folders");
    menu->removeAllEntries();
    EXPECT_EQ(menu->getNbEntries(), 0);
}

// Text and menu kinds answer null; knob and custom kinds each give a context, which is handed back
// with forget.
TYPED_TEST(EngineContract, OnlyTheGenericControlViewMakesOffscreenContexts) {
    std::unique_ptr<KVSViewContainer> panel = this->show(kArea);
    for (int kind :
         {int{kKindKnob}, int{kKindCustom}, int{kKindTextLabel}, int{kKindTextEdit}, int{kKindOptionMenu}}) {
        auto* widget = new TestWidget(KVSRect{0, 0, 10, 10}, 1, kind);
        panel->addControl(widget);
        KVSOffscreenContext* context = widget->getView()->createOffscreenContext(20, 10, 1.0);
        const bool generic = kind != kKindTextLabel && kind != kKindTextEdit && kind != kKindOptionMenu;
        EXPECT_EQ(context != nullptr, generic) << kind;
        if (context)
            context->forget();
    }
}

TYPED_TEST(EngineContract, BitmapsAreTheCallersAndOnlyForFlagZero) {
    // Flag 1 gives no bitmap; flag 0 gives one that the caller owns and deletes.
    EXPECT_EQ(this->engine().createBitmap(12101, 1), nullptr);
    KVSBitmap* bitmap = this->engine().createBitmap(12101, 0);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_GT(bitmap->getWidth(), 0.0);
    delete bitmap;
}

} // namespace
} // namespace ostrel::test
