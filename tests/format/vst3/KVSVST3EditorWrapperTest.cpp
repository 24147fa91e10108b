// The VST 3 editor view on the plug-in's edit controller, in-process: made by createView, its widgets
// at the controller's values when it opens, a knob turn as one host edit that comes back once, the
// open views the controller keeps, a view attached again, and the processing watchdog on the view's
// idle ticks.
#include "format/vst3/KVSVST3EditorWrapper.h"
#include "EditorViewFixture.h"
#include "ProductEditorHand.h"
#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "core/KVSPresetManager.h"
#include "gui/editor/KVSOstrelEditor.h"
#include "gui/engine/KVSAnimKnob.h"
#include "gui/engine/KVSBaseControl.h"
#include "gui/engine/KVSMovieMeter.h"
#include "gui/toolkit/HeadlessPlatformFrame.h"
#include "gui/vstgui/CKVSBaseControlWrapper.h"

#include "public.sdk/source/common/memorystream.h"

using namespace Steinberg;
using namespace Steinberg::Vst;
using Korvalis::KVSVST3ControllerWrapper;
using Korvalis::KVSVST3EditorWrapper;
using ostrel::test::makeTestProductEditor;
using ostrel::test::testEditorOf;
using ostrel::test::TestProductEditor;
using ostrel::vst::HandlerEvent;
using ostrel::vst::HostPlugFrame;
using ostrel::vst::RecordingComponentHandler;

namespace {

using VST3EditorView = ostrel::test::EditorViewFixture<>;

// Any name other than the editor's view type, including an empty string and a null pointer, yields
// no view; the editor view itself accepts the X11 embed window type and refuses HWND with
// kInvalidArgument rather than kResultFalse.
TEST_F(VST3EditorView, CreateViewAnswersTheEditorOnly) {
    for (const char* name : {"editor2", "", static_cast<const char*>(nullptr)})
        EXPECT_EQ(controller->createView(name), nullptr) << (name ? name : "null");
    IPlugView* view = controller->createView(ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->isPlatformTypeSupported("X11EmbedWindowID"), kResultTrue);
    EXPECT_EQ(view->isPlatformTypeSupported("HWND"), kInvalidArgument);
    // createView hands its reference to the caller, and this view is never attached, so releasing
    // it here is the only cleanup it needs.
    view->release();
}

TEST_F(VST3EditorView, EveryWidgetShowsTheControllersValueWhenTheViewOpens) {
    // The value is set before the view exists, so the knob can show 0.3 only if opening the view
    // reads the controller's values.
    controller->setParamNormalized(3, 0.3);
    KVSVST3EditorWrapper* view = openView();
    TestProductEditor& editor = editorOf(view);
    EXPECT_DOUBLE_EQ(editor.knob->getValue(), 0.3);
    EXPECT_DOUBLE_EQ(editor.meter->getValue(), controller->getParamNormalized(kParamOutputMeter));
    // All 45 values at creation, and again once the widgets exist.
    EXPECT_EQ(count(editor, 3), 2);
    EXPECT_EQ(count(editor, 44), 2);
    // The editor hears exactly two full passes over every parameter, so nothing extra, such as a
    // notice, may appear on opening.
    EXPECT_EQ(editor.parameters.size(), 2u * kNumParameters);
}

TEST_F(VST3EditorView, AKnobTurnIsOneHostEditThatComesBackOnce) {
    KVSVST3EditorWrapper* view = openView();
    TestProductEditor& editor = editorOf(view);
    auto* headless = VSTGUI::HeadlessPlatformFrame::of(view->getFrame());
    handler.clear();
    editor.parameters.clear();
    const KVSRect k = TestProductEditor::kKnobRect;
    // The knob rect is in panel coordinates; adding 52 pixels down gives its centre in the frame,
    // and a single wheel step turns the knob.
    headless->wheel(VSTGUI::CPoint((k.left + k.right) / 2, (k.top + k.bottom) / 2 + 52), 1.f);
    // A toolkit control carries its value as a float.
    const double v = static_cast<float>(editor.knob->getValue());
    EXPECT_GT(v, 0.0);
    // One wheel step is one whole gesture for parameter 3: begin, a single perform carrying the
    // knob's value, then end, with the trailing fields compared as well.
    const std::vector<HandlerEvent> expected = {{HandlerEvent::kBeginEdit, 3, 0.0, 0},
                                                {HandlerEvent::kPerformEdit, 3, v, 0},
                                                {HandlerEvent::kEndEdit, 3, 0.0, 0}};
    EXPECT_EQ(handler.events(), expected);
    // After the clear, the editor hears the new value back exactly once, and the controller holds
    // the same value.
    EXPECT_EQ(editor.parameters, (std::vector<std::pair<int, double>>{{3, v}}));
    EXPECT_DOUBLE_EQ(controller->getParamNormalized(3), v);
}

TEST_F(VST3EditorView, EveryGestureOnTheProductsPanelIsOneEditForTheHost) {
    KVSVST3EditorWrapper* view =
        openView(nullptr, VSTGUI::kPlatformTypeHeadless, ostrel::test::makeProductEditor);
    const HandlerEvent::Kind edits[] = {HandlerEvent::kBeginEdit, HandlerEvent::kPerformEdit,
                                        HandlerEvent::kEndEdit};
    // The first lambda resets the recorder before each gesture; the second reduces the recorded
    // events to begin, perform and end edits keyed by parameter id and value, which the helper
    // checks come to one edit per gesture.
    ostrel::test::expectEveryGestureHeardOnce(
        *view, [&] { handler.clear(); },
        [&] {
            return ostrel::test::hostEditsOf(
                handler.events(), &HandlerEvent::kind, edits,
                [](const HandlerEvent& e) { return static_cast<int>(e.id); }, &HandlerEvent::value);
        });
}

TEST_F(VST3EditorView, ADragStillOpenWhenTheHostRemovesTheViewEndsThere) {
    KVSVST3EditorWrapper* view =
        openView(nullptr, VSTGUI::kPlatformTypeHeadless, ostrel::test::makeProductEditor);
    ostrel::test::ProductEditorHand hand(*view);
    handler.clear();
    const KVSPoint decay = ostrel::test::ProductEditorHand::centre(KVSPanelLayout::kDecayKnob);
    // A press and a 10-pixel upward move leave a drag on the decay knob open when the view closes;
    // the view must still end the gesture, so the host sees exactly one begin and one end, with
    // the end last.
    hand.press(decay);
    hand.moveTo(KVSPoint{decay.x, decay.y - 10});
    closeView(view);
    EXPECT_EQ(handler.eventsOf(HandlerEvent::kBeginEdit).size(), 1u);
    EXPECT_EQ(handler.eventsOf(HandlerEvent::kEndEdit).size(), 1u);
    EXPECT_EQ(handler.events().back().kind, HandlerEvent::kEndEdit);
}

TEST_F(VST3EditorView, NoticesReachTheProductSideButNotTheHost) {
    KVSVST3EditorWrapper* view = openView();
    handler.clear();
    // The about notice reaches the product editor once and sets aboutShown, but it produces no
    // begin, perform or end for the host.
    view->editParameterFromEditor(kParamShowAbout, 1.0);
    EXPECT_TRUE(handler.events().empty());
    EXPECT_TRUE(editorOf(view).aboutShown);
    EXPECT_EQ(count(editorOf(view), kParamShowAbout), 1);
}

// Notices carry values of their own: the zoom a restored state brings reaches the views as its factor,
// past 1, not clamped as a parameter's value.
TEST_F(VST3EditorView, ARestoredZoomReachesTheViewsAsItsFactor) {
    KVSPresetManager* manager = controller->getPresetManager();
    ASSERT_NE(manager, nullptr);
    manager->storeZoom(1.25);
    // The state is saved at zoom 1.25 and the zoom is reset to 1.0 before the view opens, so only
    // setState can bring 1.25 to the view.
    MemoryStream saved;
    ASSERT_EQ(controller->getState(&saved), kResultOk);
    manager->storeZoom(1.0);
    KVSVST3EditorWrapper* view = openView();
    TestProductEditor& editor = editorOf(view);
    editor.parameters.clear();
    // getState leaves the stream's position after the written data, so it is rewound before
    // setState reads it back.
    saved.seek(0, IBStream::kIBSeekSet, nullptr);
    ASSERT_EQ(controller->setState(&saved), kResultOk);
    EXPECT_EQ(count(editor, kSettingZoom), 1);
    for (const auto& heard : editor.parameters) {
        if (heard.first == kSettingZoom) {
            EXPECT_DOUBLE_EQ(heard.second, 1.25);
        }
    }
    // The preset manager's percent follows from the factor: 1.25 × 100 = 125.
    EXPECT_EQ(manager->zoomPercent, 125);
}

TEST_F(VST3EditorView, TheControllerKnowsItsOpenViewsInOrder) {
    EXPECT_EQ(controller->getEditor(), nullptr);
    KVSVST3EditorWrapper* first = openView();
    KVSVST3EditorWrapper* second = openView();
    // Views are listed in the order they opened; getEditor answers the first open view's editor
    // and null when none is open.
    EXPECT_EQ(controller->openEditors(), (std::vector<KVSVST3EditorWrapper*>{first, second}));
    EXPECT_EQ(controller->getEditor(), first->getEditor());
    // A value set on the controller reaches every open view, not only the one getEditor answers,
    // so the second knob shows it.
    controller->setParamNormalized(3, 0.75);
    EXPECT_DOUBLE_EQ(editorOf(second).knob->getValue(), 0.75);
    // Removing the first view hands the role to the second, and removing the second empties the
    // list.
    first->removed();
    EXPECT_EQ(controller->getEditor(), second->getEditor());
    second->removed();
    EXPECT_EQ(controller->getEditor(), nullptr);
    EXPECT_TRUE(controller->openEditors().empty());
}

TEST_F(VST3EditorView, AViewAttachedAgainWorksLikeANewOne) {
    KVSPresetManager& manager = *controller->getPresetManager();
    // The same check runs on a fresh view and on one removed and attached again, so the second
    // attach must rebuild everything that removed tore down.
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "removed and attached again" : "attached once");
        KVSVST3EditorWrapper* view = openView();
        if (again) {
            view->removed();
            ASSERT_EQ(view->attached(nullptr, VSTGUI::kPlatformTypeHeadless), kResultOk);
        }
        const int before = manager.selection.preset;
        handler.clear();
        // The preset bar's next-preset arrow.
        VSTGUI::HeadlessPlatformFrame::of(view->getFrame())->click(VSTGUI::CPoint(100, 10));
        // The click advances the selection by exactly one and loads that program, which the host
        // hears as perform edits.
        EXPECT_EQ(manager.selection.preset, before + 1);
        EXPECT_FALSE(handler.eventsOf(HandlerEvent::kPerformEdit).empty());
        closeView(view);
    }
}

TEST_F(VST3EditorView, TheWatchdogAnnouncesAStopAfter8TicksWithoutAHeartbeat) {
    KVSVST3EditorWrapper* view = openView();
    TestProductEditor& editor = editorOf(view);
    struct Step {
        int ticks;
        double heartbeat; // sent before the ticks; negative: none
        int notices;      // notices of a stop heard after the ticks
    };
    // Traced: 7 ticks give no notice and the 8th gives the first; 8 more give the second. A
    // heartbeat sent before 5 ticks restarts the count on its first tick, leaving 4 without it; 4
    // more make 8 and the third notice. A heartbeat before 3 ticks leaves 2, and 5 more reach only
    // 7.
    const Step steps[] = {
        {7, -1.0, 0},  // seven ticks without a new heartbeat
        {1, -1.0, 1},  // the eighth
        {8, -1.0, 2},  // and again every 8 ticks
        {5, 0.001, 2}, // a new heartbeat: its tick starts the count again, then 4
        {4, -1.0, 3},  // 8
        {3, 0.002, 3}, // again: 2
        {5, -1.0, 3},  // 7
    };
    int notices = 0;
    for (const Step& s : steps) {
        if (s.heartbeat >= 0.0)
            controller->setParamNormalized(kParamHeartbeat, s.heartbeat);
        for (int i = 0; i < s.ticks; ++i)
            view->idle();
        // count totals every stop notice the editor has heard, so each step compares against the
        // running sum.
        notices = count(editor, kParamProcessingStopped);
        EXPECT_EQ(notices, s.notices) << s.ticks << " ticks after " << s.heartbeat;
    }
    // The notice follows the tick's other work: the product editor idled first.
    editor.log.clear();
    // The last step left seven ticks without a heartbeat, so this single tick is the eighth and
    // must announce a stop.
    view->idle();
    ASSERT_EQ(count(editor, kParamProcessingStopped), notices + 1);
    // rfind from position 0 checks that the first log entry starts with "idle", and the last entry
    // must be the stop notice's line, so the notice comes after the editor's own idle work.
    EXPECT_EQ(editor.log.front().rfind("idle", 0), 0u);
    EXPECT_EQ(editor.log.back(), "param 88 1");
}

} // namespace

namespace {

// Every control view of the frame's tree whose widget carries a parameter id.
void collectParameterWidgets(VSTGUI::CViewContainer* container, std::vector<KVSBaseControl*>& out) {
    // Containers are searched recursively; a control wrapper counts only when its widget is
    // non-null and its tag falls below kNumProgramParameters, so widgets with setting ids are
    // skipped.
    for (std::size_t i = 0; i < container->getNbViews(); ++i) {
        VSTGUI::CView* v = container->getView(i);
        if (auto* inner = dynamic_cast<VSTGUI::CViewContainer*>(v))
            collectParameterWidgets(inner, out);
        else if (auto* control = dynamic_cast<Korvalis::CKVSBaseControlWrapper*>(v))
            if (KVSBaseControl* widget = control->getWidget();
                widget && widget->getTag() < kNumProgramParameters)
                out.push_back(widget);
    }
}

} // namespace

TEST_F(VST3EditorView, TheProductsWidgetsShowTheControllersValuesWhenItOpens) {
    for (int id = 0; id < kNumProgramParameters; ++id)
        controller->setParamNormalized(static_cast<ParamID>(id), id == 0 ? 1.0 : 0.05 + id * 0.055);
    auto* view = new KVSVST3EditorWrapper(
        controller, [](KVSMasterGraphicalEngine* e) -> KVSBaseEditor* { return createProductEditor(e); });
    views.push_back(view);
    ASSERT_EQ(view->attached(nullptr, VSTGUI::kPlatformTypeHeadless), kResultOk);
    std::vector<KVSBaseControl*> widgets;
    collectParameterWidgets(view->getFrame(), widgets);
    // At least 14 parameter widgets must be found, so a tree with no widgets cannot pass the loop
    // below.
    EXPECT_GE(widgets.size(), 14u);
    for (KVSBaseControl* widget : widgets) {
        const int id = widget->getTag();
        const double value = controller->getParamNormalized(static_cast<ParamID>(id));
        // The Size and Variation switches show their positions top to bottom.
        const double shown = (id == kParamSize || id == kParamVariation) ? 1.0 - value : value;
        EXPECT_NEAR(widget->getValue(), shown, 1e-6) << "parameter " << id;
    }
}

TEST_F(VST3EditorView, TheProductsOpenEditorRepaintsNothingWhileNothingChanges) {
    auto* view = new KVSVST3EditorWrapper(
        controller, [](KVSMasterGraphicalEngine* e) -> KVSBaseEditor* { return createProductEditor(e); });
    views.push_back(view);
    view->setFrame(&plugFrame);
    ASSERT_EQ(view->attached(nullptr, VSTGUI::kPlatformTypeHeadless), kResultOk);
    auto* headless = VSTGUI::HeadlessPlatformFrame::of(view->getFrame());
    // Settled: the bar took its stored zoom, the value boxes had their first refresh.
    for (int i = 0; i < 3; ++i)
        view->idle();
    headless->paintAll();
    // After settling and one full paint, each of 90 idle ticks must leave no region invalid; the
    // first tick that marks anything dirty fails with its number.
    for (int i = 0; i < 90; ++i) {
        view->idle();
        ASSERT_FALSE(headless->hasInvalid()) << "tick " << i;
    }
}
