// How the product editor follows values and notices, turns widget edits and typed entries into
// parameter edits, steps the Size and Variation lists, shows and hides its About box, and what an
// open and a close leave behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "OstrelEditorFixture.h"
#include "core/KVSParameterTable.h"
#include "gui/engine/KVSAnimKnobEditBox.h"
#include "gui/engine/KVSHorizontalSliderEditBox.h"
#include "gui/engine/KVSMovieMeter.h"

namespace ostrel::test {
namespace {

using Edits = std::vector<std::pair<int, double>>;

// ---- values from the host

TEST_F(OstrelEditorTest, ValuesReachTheirWidgetsAndBoxes) {
    // Each case sends one host value for a parameter id and states what the panel widget with that
    // same tag should then hold; boxTag names the value box whose text is also checked, and is 0
    // wherever text is null.
    struct Case {
        int id;
        double value;
        double shown;     // the widget's value afterwards
        const char* text; // its box's text, null for a widget without a box
        int boxTag;
    };
    // The cases show the conversions. The id 0 widget snaps to an end: 0.7 gives 1.0 and 0.4 gives
    // 0.0. Ids 11 and 13 are turned over, so 0.25 shows 0.75. Id 37 is shown as the value to the
    // power 0.75, so 0.5 shows about 0.5946.
    const Case cases[] = {
        {0, 0.7, 1.0, nullptr, 0},
        {0, 0.4, 0.0, nullptr, 0},
        {2, 0.25, 0.25, "63ms", 19},
        {3, 0.0995, 0.0995, "10.0%", 20},
        {4, 0.15, 0.15, "15%", 21},
        {5, 0.5, 0.5, "500Hz", 22},
        {6, 1.0, 1.0, "6.0dB", 23},
        {7, 0.5, 0.5, "1.00kHz", 26},
        {8, 0.0, 0.0, "-oodB", 27},
        {9, 1.0, 1.0, "Wet", 29},
        {10, 0.1, 0.1, "-27.9dB", 30},
        {12, 0.999, 0.999, "100%", 28},
        {14, 0.0, 0.0, "80Hz", 24},
        {15, 0.0, 0.0, "-18.0dB", 25},
        // The switches count top to bottom, the parameters bottom to top.
        {11, 0.25, 0.75, nullptr, 0},
        {13, 1.0, 0.0, nullptr, 0},
        {37, 0.5, std::pow(0.5, 0.75), nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("id " + std::to_string(c.id) + " value " + std::to_string(c.value));
        KVSBaseControl* w = widget(c.id);
        ASSERT_NE(w, nullptr);
        FakeView* view = FakeViewContainer::viewOf(w);
        // The redraw count is taken before each value, so the check below proves that this value,
        // and not an earlier one, invalidated the view.
        const int redraws = view->invalidateCount;
        editor->parameterChanged(c.id, c.value);
        EXPECT_DOUBLE_EQ(w->getValue(), c.shown);
        EXPECT_GT(view->invalidateCount, redraws);
        if (c.text) {
            // The text is checked both in the box object and in its toolkit view, and the box's
            // own value must match the widget's shown value.
            EXPECT_STREQ(box(c.boxTag)->getText(), c.text);
            EXPECT_EQ(boxView(c.boxTag)->text, c.text);
            EXPECT_DOUBLE_EQ(box(c.boxTag)->getValue(), c.shown);
        }
    }
    // Nothing of this reaches the host again.
    EXPECT_TRUE(engine.editedParameters.empty());
}

TEST_F(OstrelEditorTest, IdsWithoutAWidgetChangeNothing) {
    const double before = widget(5)->getValue();
    // None of these ids, the negative one included, has a panel widget. 109 is not among them; it
    // shows the About box, which the container count below would catch.
    for (int id : {1, 16, 19, 36, 38, 44, 45, 85, 105, 108, -1})
        editor->parameterChanged(id, 0.9);
    EXPECT_EQ(widget(5)->getValue(), before);
    EXPECT_EQ(engine.shownContainers().size(), 1u);
}

TEST_F(OstrelEditorTest, PreDelayBoxIsRedrawnAtTheIdleAfterOpenAndAfterEachChange) {
    FakeTextEditView* view = boxView(19);
    ASSERT_NE(view, nullptr);
    // Counts how many times one idle call redraws the pre-delay box view.
    auto idleRedraws = [&] {
        const int before = view->invalidateCount;
        editor->idle(0);
        return view->invalidateCount - before;
    };
    // Opening leaves a refresh pending. The first idle carries it out and clears it, so the second
    // idle draws nothing.
    EXPECT_TRUE(editor->isBoxRefreshPending());
    EXPECT_EQ(idleRedraws(), 1);
    EXPECT_EQ(idleRedraws(), 0);

    editor->parameterChanged(2, 0.3);
    EXPECT_TRUE(editor->isBoxRefreshPending());
    EXPECT_EQ(idleRedraws(), 1);
    // An unchanged value after the idle sets no new refresh, while a NaN for the same id does.
    editor->parameterChanged(2, 0.3); // the same value again
    EXPECT_FALSE(editor->isBoxRefreshPending());
    editor->parameterChanged(2, std::nan(""));
    EXPECT_TRUE(editor->isBoxRefreshPending());
}

// ---- widget edits to the host

TEST_F(OstrelEditorTest, WidgetEditsBecomeParameterEdits) {
    struct Case {
        int tag;
        double value;
        Edits sent;
    };
    // Ids 11 and 13 are sent turned over, so 0.0 becomes 1.0 and 0.5 stays 0.5. Tags 1, 16, 37 and
    // 42 send nothing, and tag 41 sends nothing while the panel is showing.
    const Case cases[] = {
        {0, 1.0, {{0, 1.0}}},   {2, 0.3, {{2, 0.3}}},   {5, 0.25, {{5, 0.25}}}, {10, 0.8, {{10, 0.8}}},
        {15, 0.6, {{15, 0.6}}}, {11, 0.0, {{11, 1.0}}}, {13, 1.0, {{13, 0.0}}}, {13, 0.5, {{13, 0.5}}},
        {1, 0.5, {}},           {37, 0.5, {}},          {42, 1.0, {}},          {16, 0.5, {}},
        {41, 1.0, {}}, // the About box is not shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tag " + std::to_string(c.tag));
        // Cleared for each case, so that each case compares only the edits its own call produced.
        engine.editedParameters.clear();
        editor->controlChanged(c.tag, c.value);
        EXPECT_EQ(engine.editedParameters, c.sent);
    }
}

TEST_F(OstrelEditorTest, AClickOnTheSizeSwitchSendsThePositionTurnedOver) {
    FakeMouse mouse(*panel());
    // The top cell of the three is the largest size.
    mouse.down(KVSPoint{180, 76}, kButtonLeft);
    mouse.up(KVSPoint{180, 76}, 0);
    // The switch turns its cell position over, as in the widget-edit cases, so the top cell
    // reaches id 11 as 1.0.
    EXPECT_EQ(lastEdit(), (std::pair<int, double>{11, 1.0}));
}

// ---- the list buttons

TEST_F(OstrelEditorTest, ListButtonsStepThroughTheShownStepsAndWrap) {
    struct Case {
        int listTag;
        double start; // the value last received
        std::vector<double> sent;
    };
    // These are the values the buttons send for the three steps. The cases show that a value as
    // low as 0.3 or as high as 0.7 still counts as the middle step.
    const double low = 1.0 / 6.0, mid = 0.5, high = 5.0 / 6.0;
    // Tags 31 and 35 step up and tags 32 and 36 step down, wrapping at the ends: from 0.5, four
    // presses of 31 send high, low, mid, high. No host value comes back between presses, so each
    // press steps from the value the editor itself sent last.
    const Case cases[] = {
        {31, 0.5, {high, low, mid, high}},
        {32, low, {high, mid, low, high}},
        {35, 0.0, {mid, high, low}},
        {36, 1.0, {mid, low, high}},
        // 0.3 shows the middle step: one press goes on to the top (not to 0.633, still the middle).
        {31, 0.3, {high}},
        {32, 0.7, {low}},
        // What a host may send outside 0..1 counts as the nearest end.
        {31, 1.7, {low}},
        {32, -0.4, {high}},
        {35, std::nan(""), {mid}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tag " + std::to_string(c.listTag) + " from " + std::to_string(c.start));
        // Tags 31 and 32 drive the Size parameter, 11; tags 35 and 36 drive Variation, 13.
        const int id = c.listTag < 35 ? 11 : 13;
        editor->parameterChanged(id, c.start);
        engine.editedParameters.clear();
        Edits expected;
        for (double v : c.sent) {
            editor->controlChanged(c.listTag, 1.0);
            // Each press and release pair must add exactly one edit; the size check below relies
            // on this.
            editor->controlChanged(c.listTag, 0.0); // a release sends nothing
            expected.emplace_back(id, v);
        }
        ASSERT_EQ(engine.editedParameters.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(engine.editedParameters[i].first, expected[i].first);
            EXPECT_DOUBLE_EQ(engine.editedParameters[i].second, expected[i].second);
        }
    }
}

TEST_F(OstrelEditorTest, EveryListPressMovesOneShownStep) {
    // Tries 1001 start values from 0 to 1 in steps of 0.001, each one up and down on Variation, so
    // every boundary between steps is crossed.
    for (int i = 0; i <= 1000; ++i) {
        const double start = i / 1000.0;
        for (int direction : {+1, -1}) {
            editor->parameterChanged(13, start);
            engine.editedParameters.clear();
            editor->controlChanged(direction > 0 ? 35 : 36, 1.0);
            ASSERT_EQ(engine.editedParameters.size(), 1u);
            const int from = threeWayStep(start);
            const int to = threeWayStep(engine.editedParameters[0].second);
            // Adding 3 keeps the index non-negative before the modulo: down from step 0 gives (0 -
            // 1 + 3) % 3 = 2, the top step.
            ASSERT_EQ(to, (from + direction + 3) % 3) << "from " << start << " direction " << direction;
        }
    }
}

TEST_F(OstrelEditorTest, APressOnAListButtonSendsTheNextStep) {
    editor->parameterChanged(11, 0.5);
    FakeMouse mouse(*panel());
    // From 0.5, the middle step, one press of Size up sends the top step's 5/6.
    mouse.down(KVSPoint{160, 140}, kButtonLeft); // Size up
    mouse.up(KVSPoint{160, 140}, 0);
    ASSERT_EQ(engine.editedParameters.size(), 1u);
    EXPECT_EQ(engine.editedParameters[0].first, 11);
    EXPECT_DOUBLE_EQ(engine.editedParameters[0].second, 5.0 / 6.0);
}

// ---- the About box

TEST_F(OstrelEditorTest, NoticesShowAndHideTheAboutBoxOnce) {
    // A hide notice when no box is shown leaves the panel alone.
    editor->parameterChanged(110, 1.0); // nothing to hide
    EXPECT_EQ(engine.shownContainers(), std::vector<FakeViewContainer*>{panel()});
    editor->parameterChanged(109, 1.0);
    // The repeated show notice must not add the About container a second time.
    editor->parameterChanged(109, 1.0);
    EXPECT_EQ(engine.shownContainers(), (std::vector<FakeViewContainer*>{panel(), about()}));
    EXPECT_TRUE(about()->isAttached());
    EXPECT_EQ(editor->getViewState(), KVSOstrelEditor::kViewAbout);
    editor->parameterChanged(110, 1.0);
    EXPECT_EQ(engine.shownContainers(), std::vector<FakeViewContainer*>{panel()});
    EXPECT_EQ(editor->getViewState(), KVSOstrelEditor::kViewPanel);
}

TEST_F(OstrelEditorTest, ClicksAskForTheNoticesThatOpenAndCloseTheBox) {
    FakeMouse mouse(engine); // frame coordinates: the panel sits below the 52-unit bar
    auto click = [&](KVSPoint p) {
        // The 52 units are added to y to turn panel coordinates into frame coordinates.
        mouse.down(KVSPoint{p.x, p.y + 52}, kButtonLeft);
        mouse.up(KVSPoint{p.x, p.y + 52}, 0);
    };
    // The click only asks for the box. The view stays on the panel until the 109 notice comes back
    // through echoNotices.
    click(KVSPoint{270, 20}); // the title
    EXPECT_EQ(engine.editedParameters, (Edits{{109, 1.0}}));
    // The editor waits for the notice: a second click asks again.
    click(KVSPoint{270, 20});
    EXPECT_EQ(engine.editedParameters.size(), 2u);
    // echoNotices also empties editedParameters, so the checks that follow see only later clicks.
    echoNotices();
    EXPECT_EQ(editor->getViewState(), KVSOstrelEditor::kViewAbout);

    click(KVSPoint{270, 75}); // on the title label of the About box
    EXPECT_EQ(engine.editedParameters, (Edits{{110, 1.0}}));
    echoNotices();
    EXPECT_EQ(engine.shownContainers(), std::vector<FakeViewContainer*>{panel()});
    // This click must send nothing: the check after the next title click finds only the one 109
    // edit.
    click(KVSPoint{500, 400}); // nowhere in particular on the panel
    click(KVSPoint{270, 20});
    EXPECT_EQ(engine.editedParameters, (Edits{{109, 1.0}}));
    echoNotices();
    // The same point that did nothing on the panel now closes the box, since any click on the
    // About box asks for 110.
    click(KVSPoint{500, 400}); // anywhere on the About box
    EXPECT_EQ(engine.editedParameters, (Edits{{110, 1.0}}));
}

// ---- typed values

TEST_F(OstrelEditorTest, TypedValuesAreSentInTheirParametersUnits) {
    // Each case types text into one box and names the single normalised value expected for the
    // parameter of the box's owner.
    struct Case {
        int boxTag;
        const char* typed;
        double sent;
    };
    // Box 19 sends the square root of the milliseconds over 1000, so 250 gives 0.5. In box 22 a
    // bare number up to 10 is read as kHz: 5 kHz gives log10(5000/25)/log10(400), about 0.8843,
    // and 500 Hz gives 0.5. Box 25 maps -18..18 linearly, so 5 gives 23/36, while any number above
    // the range goes to the bottom.
    const Case cases[] = {
        {19, "250", 0.5},
        {19, "250m", std::sqrt(0.25 / 1000.0)}, // 0.25 ms
        {19, "-3", 0.0},
        {19, "1200", 1.0},
        {22, "5", std::log10(200.0) / std::log10(400.0)}, // 5 kHz: 0.8843
        {22, "12", 0.0},                                  // 12 Hz, below the range
        {22, "1kHz", std::log10(40.0) / std::log10(400.0)},
        {22, "500 Hz", 0.5},
        {22, "2.5k", std::log10(100.0) / std::log10(400.0)},
        {22, "k5", 0.5}, // 500 Hz
        {22, "0", 0.0},
        {26, "1k", 0.5},
        {26, "20", 1.0}, // 20 kHz
        {24, "8", 1.0},  // 8 kHz
        {24, "10", 0.0}, // 10 Hz
        {25, "19", 0.0}, // above the range: the bottom
        {25, "5", 23.0 / 36.0},
        {25, "-18dB", 0.0},
        {30, "0", 0.5},
        {30, "-6", std::sqrt(0.125)},
        {30, "+12 dB", 1.0},
        {23, "+3", std::sqrt(0.5)},
        {23, "-200", 0.0},
        {27, "6db", 1.0},
        {28, "12,5", 0.125},
        {28, "50%", 0.5},
        {20, "1 2", 0.12},
        {20, "1.2.3", 0.01203},
        {21, "-0", 0.0},
        {29, "100", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("box ") + std::to_string(c.boxTag) + " typed \"" + c.typed + "\"");
        engine.editedParameters.clear();
        type(c.boxTag, c.typed);
        ASSERT_EQ(engine.editedParameters.size(), 1u);
        // The edit goes out under the owner's tag, meaning the knob or slider the box belongs to,
        // not under the box tag.
        EXPECT_EQ(engine.editedParameters[0].first, boxOwner(c.boxTag)->getOwnerTag());
        EXPECT_NEAR(engine.editedParameters[0].second, c.sent, 1e-12);
    }
}

TEST_F(OstrelEditorTest, ARefusedEntrySendsTheValueAgainAndTheBoxShowsItAgain) {
    // The number reader refuses each of these entries; "250ms" fails even though "250m" reads as
    // 0.25.
    for (const char* typed :
         {"250ms", "1e2", "12a", "--5", "5-", "1/2", "-", ".", "k", ",,", "0x10", "-.m"}) {
        SCOPED_TRACE(typed);
        // The value is reset to 0.25 before each entry. 0.25 squared times 1000 is 62.5 ms, which
        // the box shows rounded as "63ms".
        editor->parameterChanged(2, 0.25);
        engine.editedParameters.clear();
        type(19, typed);
        // A refused entry still sends one edit, the last value again, and puts the old text back.
        EXPECT_EQ(engine.editedParameters, (Edits{{2, 0.25}}));
        EXPECT_STREQ(box(19)->getText(), "63ms");
        EXPECT_EQ(boxView(19)->text, "63ms");
    }
}

TEST_F(OstrelEditorTest, TheBoxHearsThatItsEntryWasRead) {
    FakeTextEditView* view = boxView(22);
    // The box view counts mouse-downs from its owner; typing one entry must raise that count by
    // exactly one.
    const int before = view->ownerMouseDownCount;
    type(22, "5");
    EXPECT_EQ(view->ownerMouseDownCount, before + 1);
}

TEST_F(OstrelEditorTest, EveryDigitABoxHoldsReadsWithoutOverflow) {
    // Each string is at most 255 characters; 255 nines is far more digits than a double holds
    // exactly.
    const std::string nines(255, '9');
    const std::string negative = "-" + std::string(254, '9');
    const std::string tiny = "0." + std::string(250, '0') + "1";
    const std::string one = "1." + std::string(253, '0');
    struct Case {
        int boxTag;
        std::string typed;
        double sent;
    };
    // Out-of-range results are clamped. All nines gives 1.0 in most boxes but 0.0 in box 25, where
    // anything above the range goes to the bottom. The tiny fraction gives 0, and 1.000… in the
    // percent box 20 gives 0.01.
    const Case cases[] = {
        {20, nines, 1.0}, {20, negative, 0.0}, {19, nines, 1.0},    {22, nines, 1.0}, {22, negative, 0.0},
        {25, nines, 0.0}, {30, nines, 1.0},    {30, negative, 0.0}, {20, tiny, 0.0},  {20, one, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("box " + std::to_string(c.boxTag) + " typed " + c.typed.substr(0, 12) + "...");
        engine.editedParameters.clear();
        type(c.boxTag, c.typed.c_str());
        ASSERT_EQ(engine.editedParameters.size(), 1u);
        EXPECT_NEAR(engine.editedParameters[0].second, c.sent, 1e-12);
    }
}

// ---- what an open and a close leave behind

TEST_F(OstrelEditorTest, CloseFreesTheFontsAndTheAboutBoxWhetherShownOrNot) {
    // The editor and the frame are closed and the frame reopened first, so the baseline counts are
    // taken in the same state each loop pass returns to.
    editor->close();
    engine.closeFrame();
    engine.openFrame();
    const int fontsBefore = FakeFont::liveCount();
    const int containersBefore = FakeViewContainer::liveCount();
    // Alternating passes catch fonts or containers that are left behind on only one path, or that
    // pile up across opens.
    for (bool aboutShown : {false, true, false, true}) {
        SCOPED_TRACE(aboutShown ? "About shown" : "About not shown");
        editor->open();
        // The three About fonts and the site link's own font.
        EXPECT_EQ(FakeFont::liveCount(), fontsBefore + 4);
        if (aboutShown)
            editor->parameterChanged(109, 1.0);
        editor->close();
        EXPECT_EQ(FakeFont::liveCount(), fontsBefore);
        EXPECT_EQ(FakeViewContainer::liveCount(), containersBefore);
        // Only the panel's views are left, for the frame to close.
        EXPECT_EQ(engine.toolkit()->liveViews(), 33);
        // Closing the frame after the editor must free no further fonts, since the editor's close
        // has already freed them all.
        engine.closeFrame();
        EXPECT_EQ(FakeFont::liveCount(), fontsBefore);
        engine.openFrame();
    }
}

TEST_F(OstrelEditorTest, ReopeningAfterClosingOnTheAboutBoxShowsThePanelAndClicksWork) {
    // The editor is closed while the About box is shown.
    editor->parameterChanged(109, 1.0);
    ASSERT_EQ(editor->getViewState(), KVSOstrelEditor::kViewAbout);
    editor->close();
    engine.closeFrame();
    engine.openFrame();
    editor->open();
    EXPECT_EQ(engine.shownContainers(), std::vector<FakeViewContainer*>{panel()});
    EXPECT_EQ(editor->getViewState(), KVSOstrelEditor::kViewPanel);
    // Tag 40 asks for the About box with a 109 edit, which proves that clicks reach the reopened
    // editor.
    editor->controlChanged(40, 1.0);
    EXPECT_EQ(engine.editedParameters, (Edits{{109, 1.0}}));
    echoNotices();
    EXPECT_TRUE(about()->isAttached());
}

TEST_F(OstrelEditorTest, AfterCloseNothingReachesTheHostOrTheWidgets) {
    FakeTextEditView* view = boxView(22);
    // Focus is taken before close, so the entry is still open when the editor goes.
    view->takeFocus(); // typing in the LowFreq box while the editor closes
    KVSBaseControl* knob = widget(5);
    const double value = knob->getValue();
    editor->close();
    // The frame closing ends the entry after the editor is gone.
    view->commitText("5");
    // None of these calls after close may send an edit or change the knob.
    editor->controlChanged(5, 0.3);
    editor->controlChanged(31, 1.0);
    editor->controlChanged(40, 1.0);
    editor->parameterChanged(5, 0.9);
    editor->parameterChanged(109, 1.0);
    editor->idle(0);
    EXPECT_TRUE(engine.editedParameters.empty());
    EXPECT_EQ(knob->getValue(), value);
    engine.closeFrame();
}

} // namespace
} // namespace ostrel::test
