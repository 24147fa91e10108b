// The fakes keep the engine's contracts: containers and views by kind, ownership, hit tests,
// pointer capture, resize batches, text and menu views, pixel cursors, counted resources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiFakes.h"
#include "core/KVSBaseEditor.h"
#include "gui/engine/KVSBaseControl.h"
#include "gui/engine/KVSKnobMode.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSTextViewSource.h"

namespace ostrel::test {

namespace {

// A generic widget whose press answers a chosen result, and which records what reached it.
struct Scripted : KVSBaseControl {
    // A widget that logs each mouse call in events and answers presses with pressAnswer; the
    // default kind gets a control view in these tests, and destroyed, when given, learns of its
    // deletion.
    Scripted(const KVSRect& r, int tag, int kind = kKindKnob, bool* destroyed = nullptr)
        : KVSBaseControl(r, tag, nullptr, kind), destroyed(destroyed) {}
    // Lets a test see when the fakes delete a widget they took over, e.g. when a toolkit container
    // is destroyed or the frame closes.
    ~Scripted() override {
        if (destroyed)
            *destroyed = true;
    }
    // Answers pressAnswer so the mouse tests can check which answers capture the pointer; moves
    // and releases always answer kMouseHandled.
    KVSMouseResult onMouseDown(KVSPoint& p, KVSButtonState& b) override {
        events.push_back("down");
        lastPoint = p;
        lastButtons = b;
        return pressAnswer;
    }
    KVSMouseResult onMouseMoved(KVSPoint& p, KVSButtonState& b) override {
        events.push_back("moved");
        lastPoint = p;
        lastButtons = b;
        return kMouseHandled;
    }
    KVSMouseResult onMouseUp(KVSPoint& p, KVSButtonState& b) override {
        events.push_back("up");
        lastPoint = p;
        return kMouseHandled;
    }
    bool onMouseWheel(KVSPoint& p, float distance, KVSButtonState& b) override {
        events.push_back("wheel");
        lastDistance = distance;
        return true;
    }
    // Defaults to kMouseHandled, the one answer after which FakeMouse keeps delivering moves and
    // the release.
    KVSMouseResult pressAnswer = kMouseHandled;
    std::vector<std::string> events;
    KVSPoint lastPoint;
    // The buttons as they reached the widget after the fake masked them; the mask test compares
    // this with 0x7fe.
    int lastButtons = 0;
    float lastDistance = 0.0f;
    // Optional; null means nobody is told of the destruction.
    bool* destroyed;
};

// A text widget (kind 10 or 11) as the text views read it.
struct TextWidget : KVSBaseControl, KVSTextViewSource {
    // Serves the text views through KVSTextViewSource: a view built for kind 10 or 11 copies text,
    // font, colour, alignment, inset and style from these members.
    TextWidget(const KVSRect& r, int tag, int kind) : KVSBaseControl(r, tag, nullptr, kind) {}
    const char* getText() override { return text.c_str(); }
    void setText(const char* t) override {
        // A null text is stored as empty.
        text = t ? t : "";
        ++setTextCalls;
    }
    KVSColour getFontColour() override { return KVSColour{200, 200, 200, 255}; }
    KVSFont* getFont() override { return font; }
    int getAlignment() override { return 1; }
    KVSPoint getTextInset() override { return KVSPoint{0, 1.5}; }
    int getStyle() override { return style; }
    void endEdit() override { ++endEditCalls; }
    std::string text = "---";
    KVSFont* font = nullptr;
    int style = 0x40;
    // Counters the commit tests read: one commitText must end in exactly one endEdit.
    int setTextCalls = 0;
    int endEditCalls = 0;
};

const KVSRect kArea{0, 0, 300, 200};

} // namespace

// ---- containers

TEST(FakeViewContainer, MakesOneViewPerWidgetByKind) {
    FakeViewContainer c(kArea);
    struct Case {
        int kind;
        bool control, text, menu;
    };
    const Case cases[] = {{1, true, false, false},  {2, true, false, false},  {6, true, false, false},
                          {9, true, false, false},  {13, true, false, false}, {10, false, true, false},
                          {11, false, true, false}, {12, false, false, true}, {0, false, false, false},
                          {14, false, false, false}};
    // Each case adds a fresh widget: 1 to 9 and 13 get a control view, 10 and 11 a text view, 12 a
    // menu view, while 0 and 14 get none, yet addControl still answers true for them.
    for (const Case& k : cases) {
        auto* w = new Scripted(KVSRect{0, 0, 10, 10}, 1, k.kind);
        EXPECT_TRUE(c.addControl(w)) << k.kind;
        EXPECT_EQ(w->getParentContainer(), &c);
        EXPECT_EQ(FakeViewContainer::controlViewOf(w) != nullptr, k.control) << k.kind;
        EXPECT_EQ(FakeViewContainer::textViewOf(w) != nullptr, k.text) << k.kind;
        EXPECT_EQ(FakeViewContainer::menuViewOf(w) != nullptr, k.menu) << k.kind;
        if (!w->getView())
            delete w; // no view took it over
    }
    // A null widget is refused.
    EXPECT_FALSE(c.addControl(nullptr));
}

TEST(FakeViewContainer, ReAddingAppendsTheSameViewAtTheEnd) {
    FakeViewContainer c(kArea);
    auto* a = new Scripted(KVSRect{0, 0, 10, 10}, 1);
    auto* b = new Scripted(KVSRect{0, 0, 10, 10}, 2);
    c.addControl(a);
    // Kept so that re-adding can be shown to reuse the same view: removal detaches it without
    // destroying it.
    KVSEngineView* view = a->getView();
    EXPECT_TRUE(c.removeControl(a));
    EXPECT_EQ(a->getParentContainer(), nullptr);
    EXPECT_FALSE(c.hasControl(a, true));
    c.addControl(b);
    // Re-adding puts a after b, so the order becomes b, a, still with only two live views.
    c.addControl(a);
    EXPECT_EQ(a->getView(), view);
    EXPECT_EQ(c.widgets(), (std::vector<KVSBaseControl*>{b, a}));
    EXPECT_EQ(c.node()->toolkit->liveViews(), 2);
    // Drawn last, hit first.
    EXPECT_EQ(c.getTagAt(KVSPoint{5, 5}, false), 1);
}

TEST(FakeViewContainer, RemovingAWidgetThatWasNeverAddedAnswersFalseAndClearsItsParent) {
    FakeViewContainer c(kArea);
    // A stack widget given the container as parent by hand, never added: removeControl answers
    // false yet still clears the parent pointer.
    Scripted w(KVSRect{0, 0, 10, 10}, 1);
    w.setParentContainer(&c);
    EXPECT_FALSE(c.removeControl(&w));
    EXPECT_EQ(w.getParentContainer(), nullptr);

    // Kind 20 gets no view: addControl answers true but leaves nothing the container can find, so
    // it can't be removed, though removal still clears its parent.
    Scripted odd(KVSRect{0, 0, 10, 10}, 1, 20);
    EXPECT_TRUE(c.addControl(&odd));
    EXPECT_EQ(odd.getView(), nullptr);
    EXPECT_FALSE(c.hasControl(&odd, true));
    EXPECT_FALSE(c.removeControl(&odd));
    EXPECT_EQ(odd.getParentContainer(), nullptr);
}

TEST(FakeViewContainer, TagAtSearchesNestedContainersOnlyWhenDeep) {
    FakeEngine engine;
    KVSViewContainer* outer = engine.createViewContainer(KVSRect{0, 0, 300, 200});
    KVSViewContainer* inner = engine.createViewContainer(KVSRect{100, 50, 200, 150});
    outer->addViewContainer(inner);
    inner->addControl(new Scripted(KVSRect{10, 10, 30, 30}, 7)); // inner coordinates

    // Inner sits at (100,50) in outer: (115,65) is (15,15) in inner, within the widget's 10 to 30,
    // so only a deep search finds tag 7; (135,65) is (35,15), past the widget; (5,5) lies outside
    // inner; -1 means no tag.
    EXPECT_EQ(outer->getTagAt(KVSPoint{5, 5}, true), -1);
    EXPECT_EQ(outer->getTagAt(KVSPoint{115, 65}, false), -1);
    EXPECT_EQ(outer->getTagAt(KVSPoint{115, 65}, true), 7);
    EXPECT_EQ(outer->getTagAt(KVSPoint{135, 65}, true), -1);
    EXPECT_TRUE(outer->hasViewContainer(inner, false));
    // hasControl follows the same rule: a widget inside the nested container counts only when the
    // search is deep.
    EXPECT_FALSE(outer->hasControl(static_cast<FakeViewContainer*>(inner)->widgets()[0], false));
    EXPECT_TRUE(outer->hasControl(static_cast<FakeViewContainer*>(inner)->widgets()[0], true));
    EXPECT_EQ(outer->getEngine(), &engine);
    // Containers from createViewContainer belong to the caller, who deletes both.
    delete inner;
    delete outer;
}

TEST(FakeViewContainer, DestroyingTheToolkitSideDestroysEveryWidgetInside) {
    bool first = false, nested = false, outside = false;
    FakeEngine engine;
    auto* panel = static_cast<FakeViewContainer*>(engine.createViewContainer(kArea));
    auto* box = static_cast<FakeViewContainer*>(engine.createViewContainer(KVSRect{0, 0, 50, 50}));
    auto* other = static_cast<FakeViewContainer*>(engine.createViewContainer(kArea));
    // One widget sits directly in panel, one in the nested box, one in an unrelated container;
    // each flag tells whether its widget was destroyed.
    panel->addControl(new Scripted(KVSRect{0, 0, 10, 10}, 1, kKindKnob, &first));
    panel->addViewContainer(box);
    box->addControl(new Scripted(KVSRect{0, 0, 10, 10}, 2, kKindKnob, &nested));
    other->addControl(new Scripted(KVSRect{0, 0, 10, 10}, 3, kKindKnob, &outside));

    // Destroying panel's toolkit side reaches into box as well, so both lose their toolkit
    // containers while other keeps its widget.
    panel->destroyToolkitContainer();
    EXPECT_TRUE(first);
    EXPECT_TRUE(nested);
    EXPECT_FALSE(outside);
    EXPECT_FALSE(panel->hasToolkitContainer());
    EXPECT_FALSE(box->hasToolkitContainer());
    // The wrappers are still the caller's; their calls now do nothing.
    Scripted late(KVSRect{0, 0, 10, 10}, 4);
    // A call after that is refused, leaves the widget without a view and is counted by
    // callsWithoutToolkit; late stays on the stack since no view took it.
    EXPECT_FALSE(panel->addControl(&late));
    EXPECT_EQ(late.getView(), nullptr);
    EXPECT_EQ(panel->callsWithoutToolkit(), 1);
    delete panel;
    delete box;
    delete other;
}

// ---- engine

TEST(FakeEngine, ClosingTheFrameDestroysWidgetsAndLeavesContainersWithTheirCallers) {
    bool destroyed = false;
    FakeEngine engine;
    KVSViewContainer* panel = engine.createViewContainer(KVSRect{0, 0, 549, 454});
    ASSERT_NE(panel, nullptr);
    // Adding to the engine attaches the panel to the frame.
    engine.addViewContainer(panel);
    EXPECT_TRUE(engine.hasViewContainer(panel, false));
    EXPECT_TRUE(panel->isAttached());
    panel->addControl(new Scripted(KVSRect{0, 0, 10, 10}, 1, kKindKnob, &destroyed));

    // Closing destroys the widgets the frame held but not the panel wrapper; until openFrame,
    // createViewContainer answers null and adding a container doesn't attach it.
    engine.closeFrame();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(engine.createViewContainer(kArea), nullptr);
    EXPECT_FALSE(engine.hasViewContainer(panel, true));
    engine.addViewContainer(panel);
    EXPECT_FALSE(panel->isAttached());
    delete panel;

    // Reopening the frame makes container creation work again.
    engine.openFrame();
    KVSViewContainer* again = engine.createViewContainer(kArea);
    ASSERT_NE(again, nullptr);
    delete again;
}

TEST(FakeEngine, OverlaysGoOntoTheFrameAndOthersIntoThePlugInArea) {
    FakeEngine engine;
    KVSViewContainer* panel = engine.createViewContainer(kArea);
    // An overlay goes onto the frame rather than into the plug-in area, so even a deep
    // hasViewContainer of the engine doesn't see it.
    FakeViewContainer* overlay = engine.createOverlay(KVSRect{0, 0, 549, 506});
    engine.addViewContainer(panel);
    engine.addViewContainer(overlay);
    EXPECT_EQ(engine.shownContainers(),
              (std::vector<FakeViewContainer*>{static_cast<FakeViewContainer*>(panel)}));
    EXPECT_EQ(engine.shownOverlays(), (std::vector<FakeViewContainer*>{overlay}));
    EXPECT_FALSE(engine.hasViewContainer(overlay, true));
    // Removal takes the overlay off the frame without destroying its toolkit container.
    engine.removeViewContainer(overlay);
    EXPECT_TRUE(engine.shownOverlays().empty());
    EXPECT_TRUE(overlay->hasToolkitContainer());
    // A null container is ignored.
    engine.addViewContainer(nullptr);
    delete overlay;
    delete panel;
}

TEST(FakeEngine, AResizeBatchAppliesOnlyItsLastSizeAndOnlyWhenPositive) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> requests;
        std::vector<std::pair<int, int>> applied;
    };
    // Inside a batch setViewRect only records; closing the batch applies the last request, if any:
    // 600x500 then 700x560 applies only 700x560, width 0 applies nothing, and -300x200 is applied
    // as 300x200.
    const Case cases[] = {
        {"two requests", {{600, 500}, {700, 560}}, {{700, 560}}},
        {"nothing recorded", {}, {}},
        {"zero width", {{0, 500}}, {}},
        {"negative width lands on the left", {{-300, 200}}, {{300, 200}}},
    };
    for (const Case& c : cases) {
        FakeEngine engine;
        engine.setResizeBatch(true);
        for (auto r : c.requests)
            engine.setViewRect(r.first, r.second);
        EXPECT_TRUE(engine.appliedViewRects.empty()) << c.what;
        engine.setResizeBatch(false);
        EXPECT_EQ(engine.appliedViewRects, c.applied) << c.what;
    }
    // Outside a batch each request applies at once.
    FakeEngine engine;
    engine.setViewRect(640, 480);
    EXPECT_EQ(engine.appliedViewRects, (std::vector<std::pair<int, int>>{{640, 480}}));
}

TEST(FakeEngine, BitmapsButtonsKnobModeAndEdits) {
    FakeEngine engine;
    // The second argument 1 answers null; 0 gives a bitmap of the size the fake knows for that
    // image.
    EXPECT_EQ(engine.createBitmap(12177, 1), nullptr);
    KVSBitmap* strip = engine.createBitmap(12177, 0);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getWidth(), 935.0);
    EXPECT_EQ(strip->getHeight(), 990.0);
    delete strip;

    // The fake masks the buttons it reports: 0xfff reads back as 0x7fe.
    engine.mouseButtons = 0xfff;
    int buttons = 0;
    engine.getMouseButtons(&buttons);
    EXPECT_EQ(buttons, 0x7fe);

    // setKnobMode sets the module-wide mode that getModuleKnobMode reads.
    engine.setKnobMode(1);
    EXPECT_EQ(getModuleKnobMode(), 1);
    engine.setKnobMode(0);
    EXPECT_EQ(getModuleKnobMode(), 0);

    // Parameter edits from the editor are recorded in order as tag and value pairs.
    engine.editParameterFromEditor(109, 1.0);
    EXPECT_EQ(engine.editedParameters, (std::vector<std::pair<int, double>>{{109, 1.0}}));
}

TEST(FakeEngine, WidgetEditsReachThePresetBarFirstThenTheEditor) {
    // A minimal editor whose controlChanged appends to the shared log, so its order against the
    // preset bar hook shows.
    struct Editor : KVSBaseEditor {
        void open() override {}
        void close() override {}
        void parameterChanged(int, double) override {}
        void controlChanged(int tag, double value) override {
            seen->push_back("editor " + std::to_string(tag));
            (void)value;
        }
        void idle(int) override {}
        void getRect(double*, double*, double*, double*) override {}
        std::vector<std::string>* seen;
    };
    std::vector<std::string> seen;
    Editor editor;
    editor.seen = &seen;
    FakeEngine engine;
    engine.editor = &editor;
    // beforeEditor runs ahead of the editor for each widget edit.
    engine.beforeEditor = [&](int tag, double) {
        seen.push_back("bar " + std::to_string(tag));
    };
    KVSViewContainer* c = engine.createViewContainer(kArea);
    auto* w = new Scripted(KVSRect{0, 0, 10, 10}, 5);
    c->addControl(w);
    // valueChanged sends the edit through the engine: the bar hook logs first, then the editor.
    w->setValue(0.1);
    w->valueChanged();
    EXPECT_EQ(seen, (std::vector<std::string>{"bar 5", "editor 5"}));
    // The toolkit control carries a float.
    EXPECT_EQ(engine.listener.lastChange().value, static_cast<double>(0.1f));
    EXPECT_EQ(engine.getEditor(), &editor);
    delete c;
}

// ---- pointer delivery

TEST(FakeMouse, MasksButtonsAndCapturesOnlyAPressAnsweredOne) {
    // Each answer gets a fresh container, widget and mouse, since a FakeMouse keeps pointers to
    // views.
    for (KVSMouseResult answer :
         {kMouseHandled, kMouseNotHandled, kMouseHandledNoMoreEvents, kMouseMoveHandledNoMoreEvents}) {
        FakeViewContainer c(kArea);
        auto* w = new Scripted(KVSRect{10, 10, 50, 50}, 1);
        w->pressAnswer = answer;
        c.addControl(w);
        FakeMouse mouse(c);
        // All of 0xffff pressed reaches the widget masked to 0x7fe.
        EXPECT_EQ(mouse.down(KVSPoint{20, 20}, 0xffff), answer);
        EXPECT_EQ(w->lastButtons, 0x7fe);
        // Move and release land far outside the widget, so they reach it only while it holds the
        // capture.
        mouse.move(KVSPoint{200, 150}, kButtonLeft);
        mouse.up(KVSPoint{200, 150}, 0);
        // Only kMouseHandled captures; the three other answers, the no-more-events ones included,
        // leave the widget with just its press.
        if (answer == kMouseHandled)
            EXPECT_EQ(w->events, (std::vector<std::string>{"down", "moved", "up"}));
        else
            EXPECT_EQ(w->events, (std::vector<std::string>{"down"})) << answer;
    }
}

TEST(FakeMouse, HitsTheLastAddedFirstAndGivesPointsInTheContainersCoordinates) {
    FakeEngine engine;
    KVSViewContainer* panel = engine.createViewContainer(KVSRect{0, 0, 549, 454});
    engine.addViewContainer(panel);
    auto* under = new Scripted(KVSRect{10, 10, 100, 100}, 1);
    auto* over = new Scripted(KVSRect{50, 50, 150, 150}, 2);
    panel->addControl(under);
    panel->addControl(over);

    FakeMouse mouse(engine); // frame coordinates: the plug-in area starts 52 units down
    // (60,112) in the frame is (60,60) in the panel, inside both widgets; over was added last, so
    // it takes the press and the capture.
    EXPECT_EQ(mouse.down(KVSPoint{60, 112}, kButtonLeft), kMouseHandled);
    EXPECT_EQ(mouse.captured(), over);
    EXPECT_EQ(over->lastPoint, (KVSPoint{60, 60}));
    mouse.move(KVSPoint{400, 400}, kButtonLeft);
    // Captured moves keep arriving outside the widget, shifted the same way: (400,400) becomes
    // (400,348).
    EXPECT_EQ(over->lastPoint, (KVSPoint{400, 348}));
    mouse.up(KVSPoint{400, 400}, 0);
    EXPECT_TRUE(under->events.empty());

    // The wheel is not captured: (20,72) is (20,20) in the panel, inside under only; (500,500)
    // becomes (500,448), where no widget lies, so it goes unhandled.
    EXPECT_TRUE(mouse.wheel(KVSPoint{20, 72}, -1.0f, 0));
    EXPECT_EQ(under->lastDistance, -1.0f);
    EXPECT_FALSE(mouse.wheel(KVSPoint{500, 500}, 1.0f, 0));
    delete panel;
}

// ---- text and menu views

TEST(FakeTextEditView, IsBuiltFromItsWidgetAndKeepsStyleBit0x80) {
    // Declared first so the module fonts, gFontArial10 among them, outlive the container and its
    // text views.
    FakeModuleFonts fonts;
    FakeViewContainer c(kArea);
    auto* box = new TextWidget(KVSRect{10, 82, 80, 96}, 22, kKindTextEdit);
    box->font = gFontArial10;
    box->setTooltip("LowFreq");
    c.addControl(box);
    // The view copied its fields from the TextWidget when the widget was added.
    FakeTextEditView* view = FakeViewContainer::textViewOf(box);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text, "---");
    EXPECT_EQ(view->tag, 22);
    EXPECT_EQ(view->tooltip, "LowFreq");
    EXPECT_EQ(view->fontName, "Arial");
    EXPECT_EQ(view->fontSize, 10.0);
    EXPECT_EQ(view->fontColour, (KVSColour{200, 200, 200, 255}));
    EXPECT_EQ(view->alignment, 1);
    EXPECT_EQ(view->textInset, (KVSPoint{0, 1.5}));
    EXPECT_EQ(view->style, 0x40);
    EXPECT_EQ(view->styleRedrawCount, 0);

    // setStyle keeps bit 0x80 and replaces the rest: 0x80 with 0x100 gives 0x180, then with 0x40
    // gives 0xC0.
    view->style = 0x80;
    view->setStyle(0x100);
    EXPECT_EQ(view->style, 0x180);
    view->setStyle(0x40);
    EXPECT_EQ(view->style, 0xC0);
    view->setFontColour(KVSColour{200, 200, 200, 255});
    EXPECT_EQ(view->styleRedrawCount, 2); // the two style changes; the same colour redraws nothing
}

TEST(FakeTextEditView, PressesFollowTheDoubleClickStyleAndTheEditFlag) {
    FakeEngine engine;
    KVSViewContainer* c = engine.createViewContainer(kArea);
    auto* box = new TextWidget(KVSRect{10, 10, 80, 30}, 22, kKindTextEdit);
    // Style 0x100 makes the field take focus only on a double click.
    box->style = 0x100;
    c->addControl(box);
    FakeTextEditView* view = FakeViewContainer::textViewOf(box);

    // A single click is refused; a double click takes focus and ends the event stream; a second
    // double click while focused is refused; by then the engine counts three full invalidations.
    EXPECT_EQ(view->toolkitMouseDown(KVSPoint{20, 20}, kButtonLeft), kMouseNotHandled);
    EXPECT_FALSE(view->focused);
    EXPECT_EQ(view->toolkitMouseDown(KVSPoint{20, 20}, kButtonLeft | kDoubleClick),
              kMouseHandledNoMoreEvents);
    EXPECT_TRUE(view->focused);
    EXPECT_EQ(view->toolkitMouseDown(KVSPoint{20, 20}, kButtonLeft | kDoubleClick), kMouseNotHandled);
    EXPECT_EQ(engine.invalidateAllCount, 3);

    // Committing writes the text back, ends the edit, reports the widget's tag to the engine's
    // listener and drops focus.
    view->commitText("250");
    EXPECT_EQ(box->text, "250");
    EXPECT_EQ(box->endEditCalls, 1);
    EXPECT_EQ(engine.listener.lastChange().tag, 22);
    EXPECT_FALSE(view->focused);

    // With the edit flag cleared even a double click is refused.
    view->setEditFlag(false);
    EXPECT_EQ(view->toolkitMouseDown(KVSPoint{20, 20}, kButtonLeft | kDoubleClick), kMouseNotHandled);
    EXPECT_FALSE(view->focused);
    delete c;
}

TEST(FakeTextEditView, ALabelTakesNoListenerNoFocusAndNoPresses) {
    FakeViewContainer c(kArea);
    auto* label = new TextWidget(KVSRect{0, 0, 50, 20}, 41, kKindTextLabel);
    c.addControl(label);
    FakeTextEditView* view = FakeViewContainer::textViewOf(label);
    // A label's view carries tag -1, and neither valueChanged, takeFocus nor a double click
    // reaches the listener or gives focus.
    ASSERT_TRUE(view->isLabel);
    EXPECT_EQ(view->tag, -1);
    label->valueChanged();
    view->takeFocus();
    EXPECT_EQ(view->toolkitMouseDown(KVSPoint{5, 5}, kButtonLeft | kDoubleClick), kMouseNotHandled);
    EXPECT_TRUE(c.listener().events.empty());
    EXPECT_FALSE(view->focused);
}

TEST(FakeOptionMenuView, KeepsTheEntryModelOfTheMenuView) {
    FakeViewContainer c(kArea);
    auto* menu = new Scripted(KVSRect{0, 0, 100, 20}, 60, kKindOptionMenu);
    c.addControl(menu);
    FakeOptionMenuView* view = FakeViewContainer::menuViewOf(menu);
    // Position -1 appends and 0 inserts at the front, so c, added last, becomes entry 0 with type
    // 1.
    view->addEntry("a", -1, 0);
    view->addEntry("b", -1, 0);
    view->addEntry("c", 0, 1);
    ASSERT_EQ(view->getNbEntries(), 3);
    EXPECT_STREQ(view->getEntryTitle(0), "c");
    EXPECT_STREQ(view->getEntryTitle(1), "a");
    EXPECT_STREQ(view->getEntryTitle(2), "b");
    EXPECT_EQ(view->entries[0].type, 1);
    EXPECT_EQ(view->nextEntryIndex, 2);
    // An index past the end answers null.
    EXPECT_EQ(view->getEntryTitle(3), nullptr);

    // getCurrent rounds the toolkit's float to the nearest entry: 1.6 gives 2, 1.4 gives 1.
    view->toolkitValue = 1.6f;
    EXPECT_EQ(view->getCurrent(), 2);
    view->toolkitValue = 1.4f;
    EXPECT_EQ(view->getCurrent(), 1);
    // 5 is out of range for three entries, so setCurrent changes nothing; setCurrent reaches no
    // listener either.
    view->setCurrent(5);
    EXPECT_EQ(view->getCurrent(), 1);
    view->setCurrent(2);
    EXPECT_EQ(view->getCurrent(), 2);
    EXPECT_EQ(c.listener().events.size(), 0u);

    // After removing entry 1 two are left, so both 2 and -1 are out of range.
    EXPECT_TRUE(view->removeEntry(1));
    EXPECT_EQ(view->getNbEntries(), 2);
    EXPECT_FALSE(view->removeEntry(2));
    EXPECT_FALSE(view->removeEntry(-1));

    // A menu's valueChanged makes one begin, change, end sequence on the container's listener.
    menu->valueChanged();
    ASSERT_EQ(c.listener().events.size(), 3u);
    EXPECT_EQ(c.listener().events[0].type, ListenerEvent::beginEdit);
    EXPECT_EQ(c.listener().events[1].type, ListenerEvent::valueChanged);
    EXPECT_EQ(c.listener().events[2].type, ListenerEvent::endEdit);
}

// ---- resources and drawing

TEST(FakeBitmap, PixelCursorWalksRowsAndRefusesPositionsOutside) {
    FakeBitmap bitmap(2, 2);
    // The cursor starts at (0,0); next walks each row left to right, then the next row, and
    // answers false past the last pixel.
    KVSBitmapPixelAcces* cursor = bitmap.createPixelAccess();
    ASSERT_NE(cursor, nullptr);
    std::vector<std::pair<int, int>> visited{{cursor->getX(), cursor->getY()}};
    while (cursor->next())
        visited.emplace_back(cursor->getX(), cursor->getY());
    EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));

    // Column 2 is outside a 2-wide bitmap: refused, and the cursor stays on the last pixel, where
    // setColour then writes.
    EXPECT_FALSE(cursor->setPosition(2, 0));
    EXPECT_EQ(cursor->getX(), 1);
    EXPECT_EQ(cursor->getY(), 1);
    cursor->setColour(KVSColour{1, 2, 3, 4});
    EXPECT_EQ(bitmap.pixel(1, 1), (KVSColour{1, 2, 3, 4}));

    // remember adds a reference, so the first forget keeps the cursor alive and the second
    // destroys it.
    const int live = FakePixelAccess::liveCount();
    cursor->remember();
    cursor->forget();
    EXPECT_EQ(FakePixelAccess::liveCount(), live);
    cursor->forget();
    EXPECT_EQ(FakePixelAccess::liveCount(), live - 1);

    // A bitmap with no pixels gives no cursor.
    FakeBitmap empty(0, 0);
    EXPECT_EQ(empty.createPixelAccess(), nullptr);
}

TEST(FakeOffscreenContext, ASurfaceBelowOneUnitIsMissingAndOneForgetDestroysIt) {
    FakeViewContainer c(kArea);
    auto* w = new Scripted(KVSRect{0, 0, 10, 10}, 1);
    c.addControl(w);
    const int live = FakeOffscreenContext::liveCount();
    // Width 0.5 is below one unit, so the context exists without a surface and has no bitmap; its
    // single reference goes with one forget.
    KVSOffscreenContext* context = w->getView()->createOffscreenContext(0.5, 100, 1);
    ASSERT_NE(context, nullptr);
    EXPECT_FALSE(static_cast<FakeOffscreenContext*>(context)->hasSurface());
    EXPECT_EQ(context->getBitmap(), nullptr);
    context->forget();
    EXPECT_EQ(FakeOffscreenContext::liveCount(), live);
}

TEST(RecordingDrawContext, ClipIsAnsweredNormalisedAndThePenFollowsTheLineCalls) {
    RecordingDrawContext dc;
    // The clip is stored as given, corners swapped, and answered normalised: {10,20,0,5} reads
    // back as {0,5,10,20}.
    dc.setClipRect(KVSRect{10, 20, 0, 5});
    KVSRect clip;
    dc.getClipRect(&clip);
    EXPECT_EQ(clip, (KVSRect{0, 5, 10, 20}));

    dc.moveTo(KVSPoint{10, 10});
    dc.lineTo(KVSPoint{20, 10});
    // The four-number drawLine leaves the pen where lineTo put it; the two-point drawLine then
    // moves it to its end.
    dc.drawLine(0, 0, 5, 5);
    EXPECT_EQ(dc.pen(), (KVSPoint{20, 10}));
    dc.drawLine(KVSPoint{1, 1}, KVSPoint{2, 3});
    EXPECT_EQ(dc.pen(), (KVSPoint{2, 3}));
    // lineTo records where the pen was, as moveTo left it.
    EXPECT_EQ(dc.first(DrawOp::lineTo).from, (KVSPoint{10, 10}));

    // Style 3 lies outside the styles that paint, so the rectangle is recorded but draws nothing.
    dc.drawRect(KVSRect{0, 0, 1, 1}, static_cast<KVSDrawStyle>(3));
    EXPECT_FALSE(dc.last(DrawOp::drawRect).drawsSomething());
    dc.drawRect(KVSRect{0, 0, 1, 1}, kDrawFilled);
    EXPECT_TRUE(dc.last(DrawOp::drawRect).drawsSomething());
}

TEST(FakeFont, CountedLikeTheBindingsFonts) {
    EXPECT_EQ(createFont("Arial", 26, 0), nullptr); // no factory installed
    // Installs the factory; the fonts it makes are counted while they live.
    FakeModuleFonts fonts;
    const int live = FakeFont::liveCount();
    KVSFont* font = createFont("Arial", 26, 0);
    EXPECT_STREQ(font->getName(), "Arial");
    EXPECT_EQ(font->getSize(), 26.0);
    // remember and forget pair up, so only the last forget destroys the font.
    font->remember();
    font->forget();
    EXPECT_EQ(FakeFont::liveCount(), live + 1);
    font->forget();
    EXPECT_EQ(FakeFont::liveCount(), live);
    // gFontBarLabel is the very same object as gFontBarArial14.
    EXPECT_EQ(gFontBarLabel, gFontBarArial14);
    EXPECT_EQ(gFontArial12->getSize(), 12.0);
}

} // namespace ostrel::test
