// The widget base: initial values from the factory bank, value limiting, the editing guard and the
// one gesture of an edit, rectangles and zoom, tooltips, tags, bitmap references and the ownership
// by the toolkit view.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "GuiFakes.h"
#include "gui/engine/KVSBaseControl.h"

using namespace ostrel::test;

namespace {

// A widget of the generic kind that reports its destruction and whether its view pointer had
// been cleared by then.
struct Probe : KVSBaseControl {
    // The kind defaults to a knob. The two flag pointers are optional, and the destructor writes
    // them.
    Probe(const KVSRect& r, int tag, KVSBitmap* bitmap = nullptr, int kind = kKindKnob,
          bool* destroyed = nullptr, bool* viewClearedFirst = nullptr)
        : KVSBaseControl(r, tag, bitmap, kind), destroyed(destroyed), viewClearedFirst(viewClearedFirst) {}
    ~Probe() override {
        if (destroyed)
            *destroyed = true;
        if (viewClearedFirst)
            *viewClearedFirst = getView() == nullptr;
    }
    bool* destroyed;
    bool* viewClearedFirst;
};

// Left, top, right, bottom: 30 wide and 10 high, as the zoom case shows.
const KVSRect kRect{10, 20, 40, 30};

} // namespace

TEST(KVSBaseControl, StartsFromFactoryPresetZeroForProgramTagsAndFromTheTableOtherwise) {
    struct Case {
        int tag;
        double value;
        double defaultValue;
    };
    // Tag 1: the "Default" program holds 0.2 while the table's default is 2/9.
    const Case cases[] = {
        {0, 1.0, 1.0},  {1, 0.2, 2.0 / 9.0}, {3, 0.5, 0.5},  {4, 0.15, 0.15}, {12, 1.0, 1.0},
        {13, 0.0, 0.0}, {20, 0.0, 0.0},      {37, 0.0, 0.0}, {-1, 0.0, 0.0},  {99, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        // Constructed on the stack with no container, so the view, the parent and the tooltip must
        // all be null.
        Probe w(kRect, c.tag);
        EXPECT_DOUBLE_EQ(w.getValue(), c.value) << "tag " << c.tag;
        EXPECT_DOUBLE_EQ(w.getDefaultValue(), c.defaultValue) << "tag " << c.tag;
        EXPECT_FALSE(w.isEditing());
        EXPECT_FALSE(w.isHovered());
        EXPECT_EQ(w.getView(), nullptr);
        EXPECT_EQ(w.getParentContainer(), nullptr);
        EXPECT_EQ(w.getTooltip(), nullptr);
    }
}

TEST(KVSBaseControl, SetValueLimitsToTheUnitRangeAndPassesItToTheView) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double in, stored;
    };
    // NaN and minus infinity both store 0; every other value is clamped into 0..1.
    const Case cases[] = {{1.7, 1.0}, {-0.2, 0.0}, {0.3, 0.3},
                          {nan, 0.0}, {1.0, 1.0},  {-std::numeric_limits<double>::infinity(), 0.0}};
    FakeViewContainer container(KVSRect{0, 0, 100, 100});
    auto* w = new Probe(kRect, 3);
    container.addControl(w);
    FakeControlView* view = FakeViewContainer::controlViewOf(w);
    ASSERT_NE(view, nullptr);
    for (const Case& c : cases) {
        w->setValue(c.in);
        EXPECT_EQ(w->getValue(), c.stored) << c.in;
        // The view receives the stored value as a float, not the value that was passed in.
        EXPECT_EQ(view->toolkitValue, static_cast<float>(c.stored)) << c.in;
    }
}

TEST(KVSBaseControl, HostValuesArrivingDuringAnEditAreDropped) {
    FakeViewContainer container(KVSRect{0, 0, 100, 100});
    auto* w = new Probe(kRect, 3);
    container.addControl(w);
    w->setValue(0.6);
    const int calls = FakeViewContainer::viewOf(w)->setValueCount;
    // While an edit is open, the host value 0.3 neither changes the widget nor reaches its view.
    w->beginEdit();
    w->setValue(0.3);
    EXPECT_DOUBLE_EQ(w->getValue(), 0.6);
    EXPECT_EQ(FakeViewContainer::viewOf(w)->setValueCount, calls);
    w->endEdit();
    w->setValue(0.3);
    EXPECT_DOUBLE_EQ(w->getValue(), 0.3);
}

TEST(KVSBaseControl, AnEditIsOneGestureForTheViewHoweverOftenItIsBegunOrEnded) {
    FakeViewContainer container(KVSRect{0, 0, 100, 100});
    auto* w = new Probe(kRect, 3);
    container.addControl(w);
    // A press whose release never came, then a new press: still the one gesture.
    w->beginEdit();
    w->valueChanged();
    w->beginEdit();
    w->valueChanged();
    w->endEdit();
    w->endEdit();
    std::vector<ListenerEvent::Type> heard;
    for (const ListenerEvent& e : container.listener().events)
        heard.push_back(e.type);
    // Repeated begins and ends are passed on once each, while every valueChanged is passed on.
    EXPECT_EQ(heard, (std::vector<ListenerEvent::Type>{ListenerEvent::beginEdit, ListenerEvent::valueChanged,
                                                       ListenerEvent::valueChanged, ListenerEvent::endEdit}));
    EXPECT_FALSE(w->isEditing());
}

TEST(KVSBaseControl, SetValueAndNotifyReportsTagAndLimitedValue) {
    FakeViewContainer container(KVSRect{0, 0, 100, 100});
    auto* w = new Probe(kRect, 9);
    container.addControl(w);
    w->setValueAndNotify(1.25);
    ASSERT_EQ(container.listener().changeCount(), 1);
    EXPECT_EQ(container.listener().lastChange().tag, 9);
    // The notification carries the clamped 1.0, not 1.25.
    EXPECT_EQ(container.listener().lastChange().value, 1.0);
}

TEST(KVSBaseControl, ZoomScalesTheConstructorRectangleFromTheCurrentCorner) {
    FakeViewContainer container(KVSRect{0, 0, 200, 200});
    auto* w = new Probe(KVSRect{10, 20, 40, 30}, 3);
    container.addControl(w);
    // setRect moves the corner to 15,25. Zoom 2 then scales the 30 by 10 constructor size to 60 by
    // 20, which gives right 75 and bottom 45.
    w->setRect(KVSRect{15, 25, 45, 35});
    w->setZoom(2.0);
    const KVSRect expected{15, 25, 75, 45};
    EXPECT_EQ(w->getRect(), expected);
    KVSRect area;
    w->getMouseableArea(&area);
    EXPECT_EQ(area, expected);
    EXPECT_EQ(FakeViewContainer::viewOf(w)->viewSize, expected);
    EXPECT_EQ(FakeViewContainer::viewOf(w)->mouseableArea, expected);
    // The unscaled rectangle stays the one given to the constructor, not the one set later.
    EXPECT_EQ(w->getUnscaledRect(), (KVSRect{10, 20, 40, 30}));
}

TEST(KVSBaseControl, TooltipsAreCutCopiedSafelyAndPassedToTheView) {
    FakeViewContainer container(KVSRect{0, 0, 100, 100});
    auto* w = new Probe(kRect, 3);
    container.addControl(w);
    FakeView* view = FakeViewContainer::viewOf(w);

    // No buffer yet: a null text does nothing at all.
    w->setTooltip(nullptr);
    EXPECT_EQ(w->getTooltip(), nullptr);
    EXPECT_FALSE(view->hasTooltip);

    const std::string longText(600, 'x');
    // 600 characters are cut to 511.
    w->setTooltip(longText.c_str());
    EXPECT_EQ(std::string(w->getTooltip()), std::string(511, 'x'));
    EXPECT_EQ(view->tooltip, std::string(511, 'x'));

    // Its own buffer given back to it.
    w->setTooltip("Decay:\nSets the decay.");
    // Passing its own buffer back must leave the text intact, since source and target are the same
    // memory.
    w->setTooltip(w->getTooltip());
    EXPECT_STREQ(w->getTooltip(), "Decay:\nSets the decay.");

    // With a buffer, null empties it.
    w->setTooltip(nullptr);
    ASSERT_NE(w->getTooltip(), nullptr);
    EXPECT_STREQ(w->getTooltip(), "");
    EXPECT_EQ(view->tooltip, "");
}

TEST(KVSBaseControl, NegativeTagsAreIgnored) {
    FakeViewContainer container(KVSRect{0, 0, 100, 100});
    auto* w = new Probe(kRect, 3);
    container.addControl(w);
    // A negative tag is dropped, and the view keeps tag 3.
    w->setTag(-5);
    EXPECT_EQ(w->getTag(), 3);
    EXPECT_EQ(FakeViewContainer::viewOf(w)->tag, 3);
    w->setTag(7);
    EXPECT_EQ(w->getTag(), 7);
    EXPECT_EQ(FakeViewContainer::viewOf(w)->tag, 7);
}

TEST(KVSBaseControl, EveryOperationWorksBeforeAViewIsBound) {
    // There is no container here, so every call runs without a view.
    FakeBitmap bitmap(10, 10);
    Probe w(kRect, 3, &bitmap);
    RecordingDrawContext dc;
    KVSPoint p{12, 22};
    KVSButtonState b = kButtonLeft;
    w.setValue(0.4);
    w.setTag(4);
    w.beginEdit();
    w.valueChanged();
    w.endEdit();
    w.setRect(KVSRect{0, 0, 5, 5});
    w.setZoom(3.0);
    w.setBitmap(&bitmap);
    w.setTooltip("tip");
    w.redraw(true);
    w.popupMenu();
    w.setValueAndNotify(0.2);
    w.draw(&dc);
    EXPECT_EQ(w.onMouseDown(p, b), kMouseHandled);
    EXPECT_EQ(w.onMouseEnter(p, b), kMouseHandled);
    EXPECT_TRUE(w.isHovered());
    EXPECT_EQ(w.onMouseExit(p, b), kMouseHandled);
    EXPECT_FALSE(w.isHovered());
    // The wheel reports handled but leaves the value at the 0.2 that setValueAndNotify set.
    EXPECT_TRUE(w.onMouseWheel(p, 1.0f, b));
    EXPECT_DOUBLE_EQ(w.getValue(), 0.2);
    // Without a view, draw makes no drawing calls.
    EXPECT_TRUE(dc.calls().empty());
}

TEST(KVSBaseControl, HoldsOneBitmapReferenceForItsLife) {
    FakeBitmap bitmap(10, 10);
    FakeBitmap other(10, 10);
    {
        FakeViewContainer container(KVSRect{0, 0, 100, 100});
        auto* w = new Probe(kRect, 3, &bitmap);
        // The constructor takes one reference at once.
        EXPECT_EQ(bitmap.heldReferences(), 1);
        container.addControl(w);
        // A null bitmap is ignored, and the old one is kept.
        w->setBitmap(nullptr);
        EXPECT_EQ(w->getBitmap(), &bitmap);
        const int before = FakeViewContainer::viewOf(w)->invalidateCount;
        w->setBitmap(&other);
        EXPECT_EQ(w->getBitmap(), &other);
        // A real change of bitmap redraws once.
        EXPECT_EQ(FakeViewContainer::viewOf(w)->invalidateCount, before + 1);
        w->setBitmap(&bitmap);
    }
    // After the container is destroyed, neither bitmap holds a reference, including the last one
    // set.
    EXPECT_EQ(bitmap.heldReferences(), 0);
    EXPECT_EQ(other.heldReferences(), 0);
}

TEST(KVSBaseControl, TheViewOwnsTheWidgetAndClearsItsPointerBeforeDestroyingIt) {
    bool destroyed = false;
    bool viewCleared = false;
    {
        FakeViewContainer container(KVSRect{0, 0, 100, 100});
        auto* w = new Probe(kRect, 3, nullptr, kKindKnob, &destroyed, &viewCleared);
        ASSERT_TRUE(container.addControl(w));
        EXPECT_EQ(w->getParentContainer(), &container);
        ASSERT_NE(w->getView(), nullptr);
        // Removing keeps both alive; adding again re-uses the one view.
        KVSEngineView* view = w->getView();
        ASSERT_TRUE(container.removeControl(w));
        EXPECT_EQ(w->getParentContainer(), nullptr);
        EXPECT_FALSE(container.hasControl(w, false));
        ASSERT_TRUE(container.addControl(w));
        EXPECT_EQ(w->getView(), view);
        // Removing and then adding again keeps exactly one live view in the toolkit.
        EXPECT_EQ(container.node()->toolkit->liveViews(), 1);
        EXPECT_FALSE(destroyed);
    }
    // Destroying the container destroyed the widget, and the widget's view pointer was cleared
    // before its destructor ran.
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(viewCleared);
}

TEST(KVSBaseControl, AWidgetDestroyedByItsOwnerLeavesItsViewEmptyNotDangling) {
    FakeViewContainer container(KVSRect{0, 0, 100, 100});
    auto* w = new Probe(KVSRect{10, 10, 30, 30}, 3);
    container.addControl(w);
    FakeView* view = FakeViewContainer::viewOf(w);
    // When the widget is deleted directly rather than by its view, the view must lose its widget
    // pointer, so a press there finds nothing to handle.
    delete w;
    EXPECT_EQ(view->widget(), nullptr);
    FakeMouse mouse(container);
    EXPECT_EQ(mouse.down(KVSPoint{20, 20}, kButtonLeft), kMouseNotHandled);
}

TEST(KVSBaseControl, EnterAndExitTrackHoverAndRedraw) {
    FakeViewContainer container(KVSRect{0, 0, 100, 100});
    auto* w = new Probe(KVSRect{10, 10, 30, 30}, 3);
    container.addControl(w);
    FakeMouse mouse(container);
    mouse.move(KVSPoint{20, 20}, 0);
    EXPECT_TRUE(w->isHovered());
    mouse.move(KVSPoint{50, 50}, 0);
    EXPECT_FALSE(w->isHovered());
    // One redraw for the enter and one for the exit.
    EXPECT_EQ(FakeViewContainer::viewOf(w)->invalidateCount, 2);
}

TEST(KVSBaseControl, BasePressCapturesSoMovesAndTheReleaseFollow) {
    FakeViewContainer container(KVSRect{0, 0, 100, 100});
    container.addControl(new Probe(KVSRect{10, 10, 30, 30}, 3));
    FakeMouse mouse(container);
    EXPECT_EQ(mouse.down(KVSPoint{20, 20}, kButtonLeft), kMouseHandled);
    // After a press on the widget, a move far outside it still goes to the widget, and so does the
    // release.
    EXPECT_EQ(mouse.move(KVSPoint{80, 80}, kButtonLeft), kMouseHandled);
    EXPECT_EQ(mouse.up(KVSPoint{80, 80}, 0), kMouseHandled);
    // The first release ended the capture, so a second release is not handled.
    EXPECT_EQ(mouse.up(KVSPoint{80, 80}, 0), 0);
}

TEST(KVSBaseControl, PopupMenuOpensOnlyAnOptionMenuView) {
    FakeViewContainer container(KVSRect{0, 0, 100, 100});
    auto* menu = new Probe(kRect, 50, nullptr, kKindOptionMenu);
    auto* knob = new Probe(kRect, 3, nullptr, kKindKnob);
    container.addControl(menu);
    container.addControl(knob);
    menu->popupMenu();
    knob->popupMenu();
    ASSERT_NE(FakeViewContainer::menuViewOf(menu), nullptr);
    // The option menu's view records exactly one popup, from its own call.
    EXPECT_EQ(FakeViewContainer::menuViewOf(menu)->popupCount, 1);
}

TEST(KVSBaseControl, RedrawInvalidatesOnlyWhenAskedNow) {
    FakeViewContainer container(KVSRect{0, 0, 100, 100});
    auto* w = new Probe(kRect, 3);
    container.addControl(w);
    // Without now, redraw invalidates nothing.
    w->redraw(false);
    EXPECT_EQ(FakeViewContainer::viewOf(w)->invalidateCount, 0);
    w->redraw(true);
    EXPECT_EQ(FakeViewContainer::viewOf(w)->invalidateCount, 1);
}
