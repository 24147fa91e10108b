// The value box part of a knob: the box it makes, the geometry joining graphic and box, the
// texts the editors write into it, attach and detach, and who destroys the box when.
#include <gtest/gtest.h>

#include <vector>

#include "GuiFakes.h"
#include "gui/engine/KVSAnimKnobEditBox.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSTextEdit.h"

using namespace ostrel::test;

namespace {

class ValueBox : public ::testing::Test {
protected:
    FakeModuleFonts fonts;
    FakeBitmap smallStrip = FakeBitmap::forImage(12177); // outlives the widgets holding it
    // Declared last, so it is destroyed first. The widgets it holds, and their references to the
    // strip, go before smallStrip and fonts do.
    FakeViewContainer container{KVSRect{0, 0, 549, 454}};

    // With offsetY 0 and height 10, layout (1, 61) places the box at (left + 1, top + 61, right +
    // 1, top + 71). For (33, 241, 88, 296) that gives a box of (34, 302, 89, 312) and an owner
    // rectangle of (33, 241, 89, 312).
    KVSAnimKnobEditBox* smallKnob(KVSViewContainer* into, const KVSRect& rect, int tag, int boxTag) {
        auto* knob =
            new KVSAnimKnobEditBox(into, rect, tag, boxTag, &smallStrip, 301, 17, 0, 10, kAlignCentre, true);
        knob->layout(KVSPoint{1, 61});
        return knob;
    }
};

// Two containers shown on one engine, for a knob and its box that end up apart.
struct TwoContainers {
    // Both containers are shown on the same engine. The destructor closes the frame before
    // deleting them, the same order that ClosingTheFrameDestroysKnobAndBoxOnce uses.
    TwoContainers() {
        first = engine.createViewContainer(KVSRect{0, 0, 549, 454});
        second = engine.createViewContainer(KVSRect{0, 0, 549, 454});
        engine.addViewContainer(first);
        engine.addViewContainer(second);
    }
    ~TwoContainers() {
        engine.closeFrame();
        delete first;
        delete second;
    }

    // Declared before the two pointers, so the engine is fully constructed when the constructor
    // body uses it.
    FakeEngine engine;
    KVSViewContainer* first;
    KVSViewContainer* second;
};

} // namespace

// offsetY 78 and height 10 put the box at 67 + 78 = 145 to 155, under the graphic's bottom at 137.
// The knob's rectangle grows to reach 155.
TEST_F(ValueBox, TheBoxStartsAsDashesInTheSmallFontBelowTheKnob) {
    auto* knob = new KVSAnimKnobEditBox(&container, KVSRect{35, 67, 105, 137}, 3, 20, nullptr, 301, 17, 78,
                                        10, kAlignCentre, true);
    KVSTextEdit* box = knob->getBox();
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->getText(), "---");
    EXPECT_EQ(box->getStyle(), 0x40);
    EXPECT_EQ(box->getFont(), gFontArial10);
    EXPECT_EQ(box->getFontColour(), (KVSColour{200, 200, 200, 255}));
    EXPECT_EQ(box->getAlignment(), kAlignCentre);
    EXPECT_EQ(box->getTextInset(), (KVSPoint{0, 0}));
    EXPECT_EQ(box->getTag(), 20);
    EXPECT_EQ(box->getBitmap(), nullptr);
    EXPECT_EQ(knob->getOwnerTag(), 3);
    EXPECT_EQ(knob->getBoxTag(), 20);
    EXPECT_TRUE(knob->isBoxEnabled());

    // Both are shown, the box first, so the knob is hit first.
    const std::vector<KVSBaseControl*> shown = container.widgets();
    // The box is added before the knob. The knob's rectangle covers the box, so the knob is hit
    // first and decides what to do with a press on the box.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], box);
    EXPECT_EQ(shown[1], knob);
    EXPECT_EQ(box->getParentContainer(), &container);
    EXPECT_EQ(knob->getParentContainer(), &container);

    FakeTextEditView* view = FakeViewContainer::textViewOf(box);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text, "---");
    EXPECT_EQ(view->font, gFontArial10);
    EXPECT_EQ(view->style, 0x40);
    EXPECT_EQ(view->viewSize, (KVSRect{35, 145, 105, 155}));
    EXPECT_EQ(FakeViewContainer::controlViewOf(knob)->viewSize, (KVSRect{35, 67, 105, 155}));
}

// The product editor's knobs and the examples of a box placed by layout and narrowed by setOffset.
TEST_F(ValueBox, LayoutJoinsGraphicAndBox) {
    // Without relayout, the box is (left, top + offsetY, right, top + offsetY + height) and the
    // owner is the union of graphic and box. In the first case 10 + 72 = 82 and 82 + 14 = 96, so
    // the owner is (10, 10, 80, 96).
    struct Case {
        KVSRect graphic;
        double offsetY;
        double height;
        bool relayout;
        KVSPoint layoutOffset;
        KVSRect owner;
        KVSRect box;
    };
    const Case cases[] = {
        {{10, 10, 80, 80}, 72, 14, false, {}, {10, 10, 80, 96}, {10, 82, 80, 96}},
        // The large knobs: Decay, Damp, Mix.
        {{35, 67, 105, 137}, 78, 10, false, {}, {35, 67, 105, 155}, {35, 145, 105, 155}},
        {{441, 67, 511, 137}, 78, 10, false, {}, {441, 67, 511, 155}, {441, 145, 511, 155}},
        {{238, 352, 308, 422}, 78, 10, false, {}, {238, 352, 308, 440}, {238, 430, 308, 440}},
        // The small knobs, laid out again at (1, 61).
        {{33, 241, 88, 296}, 0, 10, true, {1, 61}, {33, 241, 89, 312}, {34, 302, 89, 312}},
        {{116, 241, 171, 296}, 0, 10, true, {1, 61}, {116, 241, 172, 312}, {117, 302, 172, 312}},
        {{205, 241, 260, 296}, 0, 10, true, {1, 61}, {205, 241, 261, 312}, {206, 302, 261, 312}},
        {{288, 241, 343, 296}, 0, 10, true, {1, 61}, {288, 241, 344, 312}, {289, 302, 344, 312}},
        {{378, 241, 433, 296}, 0, 10, true, {1, 61}, {378, 241, 434, 312}, {379, 302, 434, 312}},
        {{460.5, 241, 515.5, 296}, 0, 10, true, {1, 61}, {460.5, 241, 516.5, 312}, {461.5, 302, 516.5, 312}},
        {{153, 360, 208, 415}, 0, 10, true, {1, 61}, {153, 360, 209, 431}, {154, 421, 209, 431}},
        {{341, 360, 396, 415}, 0, 10, true, {1, 61}, {341, 360, 397, 431}, {342, 421, 397, 431}},
        // A box inside the graphic leaves the owner's rectangle as it is.
        {{10, 10, 80, 80}, 20, 14, false, {}, {10, 10, 80, 80}, {10, 30, 80, 44}},
    };
    // Every case adds a new knob to the shared fixture container and leaves it to be destroyed
    // there.
    for (const Case& c : cases) {
        auto* knob = new KVSAnimKnobEditBox(&container, c.graphic, 5, 22, nullptr, 301, 17, c.offsetY,
                                            c.height, kAlignCentre, true);
        if (c.relayout)
            knob->layout(c.layoutOffset);
        // Left and top are streamed so that a failure names its case.
        EXPECT_EQ(knob->getOwnerRect(), c.owner) << c.graphic.left << "," << c.graphic.top;
        // The control's rectangle, its owner rectangle and its mouseable area all equal the union,
        // so presses on the box reach the knob.
        EXPECT_EQ(knob->getRect(), c.owner);
        EXPECT_EQ(knob->getGraphicRect(), c.graphic);
        KVSRect mouseable;
        knob->getMouseableArea(&mouseable);
        EXPECT_EQ(mouseable, c.owner);
        EXPECT_EQ(knob->getBoxRect(), c.box) << c.graphic.left << "," << c.graphic.top;
        EXPECT_EQ(knob->getBox()->getRect(), c.box);
        EXPECT_EQ(FakeViewContainer::textViewOf(knob->getBox())->viewSize, c.box);
        EXPECT_EQ(FakeViewContainer::controlViewOf(knob)->mouseableArea, c.owner);
    }
}

// An inset of 6 takes 6 off each side: 10 + 6 = 16 and 80 - 6 = 74. The height (82 to 96) and the
// owner rectangle built before stay as they were.
TEST_F(ValueBox, SetOffsetNarrowsTheBoxByTheInsetOnBothSides) {
    auto* knob = new KVSAnimKnobEditBox(&container, KVSRect{10, 10, 80, 80}, 5, 22, nullptr, 301, 17, 72, 14,
                                        kAlignCentre, true);
    knob->setOffset(6);
    EXPECT_EQ(knob->getBoxRect(), (KVSRect{16, 82, 74, 96}));
    EXPECT_EQ(knob->getBox()->getRect(), (KVSRect{16, 82, 74, 96}));
    EXPECT_EQ(knob->getBox()->getTextInset(), (KVSPoint{0, 1.5}));
    EXPECT_EQ(FakeViewContainer::textViewOf(knob->getBox())->textInset, (KVSPoint{0, 1.5}));
    EXPECT_EQ(knob->getOwnerRect(), (KVSRect{10, 10, 80, 96}));
}

// The last argument is false, so no box is made. The rectangle stays the graphic's and getBoxRect
// stays empty whatever layout or setOffset ask for.
TEST_F(ValueBox, WithoutABoxOnlyTheKnobIsShownAndTextsChangeNothing) {
    auto* knob = new KVSAnimKnobEditBox(&container, KVSRect{10, 10, 80, 80}, 5, 22, nullptr, 301, 17, 72, 14,
                                        kAlignCentre, false);
    EXPECT_EQ(knob->getBox(), nullptr);
    EXPECT_EQ(container.widgets(), (std::vector<KVSBaseControl*>{knob}));
    EXPECT_EQ(knob->getRect(), (KVSRect{10, 10, 80, 80}));
    EXPECT_EQ(knob->getBoxRect(), KVSRect{});

    FakeControlView* view = FakeViewContainer::controlViewOf(knob);
    const int before = view->invalidateCount;
    knob->layout(KVSPoint{0, 100});
    knob->setOffset(4);
    knob->setText("12.0 %");
    knob->revertText();
    EXPECT_EQ(knob->getRect(), (KVSRect{10, 10, 80, 80}));
    EXPECT_EQ(knob->getBoxRect(), KVSRect{});
    EXPECT_GT(view->invalidateCount, before); // the redraws still happen

    // A press where a box would be is the knob's.
    FakeMouse mouse(container);
    // (45, 40) lies inside the graphic.
    EXPECT_EQ(mouse.down(KVSPoint{45, 40}, kButtonLeft), kMouseHandled);
}

TEST_F(ValueBox, EditorsWriteTextsAndTakeARefusedOneBack) {
    KVSAnimKnobEditBox* knob = smallKnob(&container, KVSRect{33, 241, 88, 296}, 5, 22);
    KVSTextEdit* box = knob->getBox();
    FakeTextEditView* boxView = FakeViewContainer::textViewOf(box);
    FakeControlView* knobView = FakeViewContainer::controlViewOf(knob);
    // Counters are reset so that only the redraws caused by setText are counted.
    boxView->resetCounters();
    knobView->resetCounters();

    knob->setText("BETATEXT");
    EXPECT_STREQ(box->getText(), "BETATEXT");
    EXPECT_EQ(boxView->text, "BETATEXT");
    EXPECT_GE(boxView->invalidateCount, 1);
    EXPECT_GE(knobView->invalidateCount, 1);

    knob->setText("500Hz");
    // The user types an entry the editor refuses.
    boxView->commitText("12a");
    EXPECT_STREQ(box->getText(), "12a");
    knob->revertText();
    EXPECT_STREQ(box->getText(), "500Hz");
    EXPECT_EQ(boxView->text, "500Hz");

    // A null text leaves the box as it is.
    knob->setText(nullptr);
    EXPECT_STREQ(box->getText(), "500Hz");
}

// By default the two colours differ (200 and 100 grey). setTextColour sets both, and the box and
// its view are checked after a draw.
TEST_F(ValueBox, SetTextColourSetsBothColoursTheKnobPaintsTheBoxWith) {
    KVSAnimKnobEditBox* knob = smallKnob(&container, KVSRect{33, 241, 88, 296}, 5, 22);
    EXPECT_EQ(knob->getNormalTextColour(), (KVSColour{200, 200, 200, 255}));
    EXPECT_EQ(knob->getSecondTextColour(), (KVSColour{100, 100, 100, 255}));

    knob->setTextColour(KVSColour{240, 10, 10, 255});
    EXPECT_EQ(knob->getNormalTextColour(), (KVSColour{240, 10, 10, 255}));
    EXPECT_EQ(knob->getSecondTextColour(), (KVSColour{240, 10, 10, 255}));
    RecordingDrawContext dc;
    knob->draw(&dc);
    EXPECT_EQ(knob->getBox()->getFontColour(), (KVSColour{240, 10, 10, 255}));
    EXPECT_EQ(FakeViewContainer::textViewOf(knob->getBox())->fontColour, (KVSColour{240, 10, 10, 255}));
}

TEST_F(ValueBox, DetachAndAttachTakeBothOutAndShowThemAgainInOrder) {
    KVSAnimKnobEditBox* knob = smallKnob(&container, KVSRect{33, 241, 88, 296}, 5, 22);
    KVSTextEdit* box = knob->getBox();
    FakeTextEditView* boxView = FakeViewContainer::textViewOf(box);
    boxView->resetCounters();

    // Detach empties the container, clears both parents and raises the box view's
    // ownerMouseDownCount by one; attach raises it again.
    knob->detach();
    EXPECT_TRUE(container.widgets().empty());
    EXPECT_EQ(knob->getParentContainer(), nullptr);
    EXPECT_EQ(box->getParentContainer(), nullptr);
    EXPECT_EQ(boxView->ownerMouseDownCount, 1);

    knob->attach();
    // The original order, box first and knob second, is restored.
    EXPECT_EQ(container.widgets(), (std::vector<KVSBaseControl*>{box, knob}));
    EXPECT_EQ(boxView->ownerMouseDownCount, 2);
    // Attaching what is shown already adds nothing.
    knob->attach();
    EXPECT_EQ(container.widgets().size(), 2u);

    // A disabled box is taken out; the knob stays.
    knob->setBoxEnabled(false);
    // With the box disabled, attach shows only the knob.
    knob->attach();
    EXPECT_EQ(container.widgets(), (std::vector<KVSBaseControl*>{knob}));
    // ... and a press where it was is the knob's.
    FakeMouse mouse(container);
    knob->setValue(0.5);
    // (60, 305) lies inside the former box (34 to 89, 302 to 312). The knob handles the press, and
    // the box never takes focus.
    EXPECT_EQ(mouse.down(KVSPoint{60, 305}, kButtonLeft), kMouseHandled);
    EXPECT_EQ(boxView->takeFocusCount, 0);
}

// isEditing is true while the box's view says it is editing, or between the knob's beginEdit and
// endEdit.
TEST_F(ValueBox, EditingIsTheBoxViewsElseTheKnobs) {
    KVSAnimKnobEditBox* knob = smallKnob(&container, KVSRect{33, 241, 88, 296}, 5, 22);
    FakeTextEditView* boxView = FakeViewContainer::textViewOf(knob->getBox());
    EXPECT_FALSE(knob->isEditing());
    boxView->editingAnswer = true;
    EXPECT_TRUE(knob->isEditing());
    boxView->editingAnswer = false;
    knob->beginEdit();
    EXPECT_TRUE(knob->isEditing());
    knob->endEdit();
    EXPECT_FALSE(knob->isEditing());
}

TEST_F(ValueBox, ClosingTheFrameDestroysKnobAndBoxOnce) {
    const int fontsBefore = FakeFont::liveCount();
    FakeEngine engine;
    KVSViewContainer* panel = engine.createViewContainer(KVSRect{0, 0, 549, 454});
    engine.addViewContainer(panel);
    smallKnob(panel, KVSRect{33, 241, 88, 296}, 5, 22);
    smallKnob(panel, KVSRect{116, 241, 171, 296}, 6, 23);
    // Two knobs, each with a box, give four toolkit views.
    EXPECT_EQ(engine.toolkit()->liveViews(), 4);
    // One strip reference per knob; the boxes hold no bitmap.
    EXPECT_EQ(smallStrip.heldReferences(), 2);

    // Closing the frame destroys both knobs and both boxes, freeing the strip references and the
    // boxes' fonts. The panel is deleted only afterwards.
    engine.closeFrame();
    EXPECT_EQ(smallStrip.heldReferences(), 0);
    EXPECT_EQ(FakeFont::liveCount(), fontsBefore);
    delete panel;
}

// With a null container the knob is never shown and the box has no view. The knob's own
// destruction must take the box with it.
TEST_F(ValueBox, AKnobNeverShownDestroysItsOwnBox) {
    const int fontsBefore = FakeFont::liveCount();
    {
        KVSAnimKnobEditBox knob(nullptr, KVSRect{33, 241, 88, 296}, 5, 22, &smallStrip, 301, 17, 0, 10,
                                kAlignCentre, true);
        ASSERT_NE(knob.getBox(), nullptr);
        EXPECT_EQ(knob.getBox()->getView(), nullptr);
        // The box holds a font reference while it lives.
        EXPECT_EQ(static_cast<FakeFont*>(gFontArial10)->references(), 2);
    }
    // Back to the single reference once the knob and its box are gone.
    EXPECT_EQ(static_cast<FakeFont*>(gFontArial10)->references(), 1);
    EXPECT_EQ(FakeFont::liveCount(), fontsBefore);
}

// The box and the knob can end up in different containers that go at different times; whichever
// goes first, the other is safe to use and to destroy (AddressSanitizer watches the pointers).
TEST_F(ValueBox, TheBoxGoingFirstLeavesTheKnobWithoutABox) {
    TwoContainers shown;
    KVSViewContainer* first = shown.first;
    KVSViewContainer* second = shown.second;
    KVSAnimKnobEditBox* knob = smallKnob(first, KVSRect{33, 241, 88, 296}, 5, 22);
    first->removeControl(knob);
    second->addControl(knob);

    // Destroying the first container's toolkit side takes the box with it. getBox then answers
    // null, and each call below must not touch the freed box.
    static_cast<FakeViewContainer*>(first)->destroyToolkitContainer();
    EXPECT_EQ(knob->getBox(), nullptr);
    knob->setText("1.00kHz");
    knob->revertText();
    knob->setValue(0.3);
    knob->setTooltip("LowFreq");
    knob->setZoom(1.0);
    knob->setTextColour(KVSColour{1, 2, 3, 255});
    knob->layout(KVSPoint{1, 61});
    knob->attach();
    knob->detach();
    second->addControl(knob);
    RecordingDrawContext dc;
    knob->draw(&dc);
    FakeMouse mouse(*static_cast<FakeViewContainer*>(second));
    // (60, 268) is near the knob's centre, inside the graphic, in the second container.
    EXPECT_EQ(mouse.down(KVSPoint{60, 268}, kButtonLeft), kMouseHandled);
    mouse.up(KVSPoint{60, 268}, 0);
    EXPECT_FALSE(knob->isEditing());
}

TEST_F(ValueBox, TheKnobGoingFirstLeavesTheBoxOnItsOwn) {
    TwoContainers shown;
    KVSViewContainer* first = shown.first;
    KVSViewContainer* second = shown.second;
    KVSAnimKnobEditBox* knob = smallKnob(first, KVSRect{33, 241, 88, 296}, 5, 22);
    KVSTextEdit* box = knob->getBox();
    // This time the box moves, and the knob stays behind in the first container.
    first->removeControl(box);
    second->addControl(box);

    static_cast<FakeViewContainer*>(first)->destroyToolkitContainer();
    // The knob has gone with the first container, releasing its strip reference, while the box in
    // the second container still works.
    EXPECT_EQ(smallStrip.heldReferences(), 0);
    box->setText("still here");
    EXPECT_STREQ(box->getText(), "still here");
}
