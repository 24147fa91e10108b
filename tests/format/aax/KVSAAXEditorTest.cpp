// The AAX GUI object and its editor view in-process, against the test host: the view shown headless
// over the tests' small product editor (TestProductEditor) in the view containers the host hands
// over, the values it shows when it opens, a knob turn as the host sees it and as it comes back,
// meters, modifier clicks offered to the host, sizes reported to the host, the view reused across
// containers, both idle tick streams, and an audio path that stays real-time safe meanwhile.
#include "AAXAdapterFixture.h"
#include "ProductEditorHand.h"
#include "RealtimeGuard.h"
#include "TestProductEditor.h"

#include "core/KVSParameterIds.h"
#include "format/aax/KVSAAXTables.h"
#include "format/aax/KVS_AAX_EditorWrapper.h"
#include "format/aax/KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI.h"
#include "format/aax/sdk/AAX_IEffectGUI.h"
#include "gui/engine/KVSAnimKnob.h"
#include "gui/toolkit/HeadlessPlatformFrame.h"
#include "gui/vstgui/KVSEditorViewList.h"
#include "gui/vstgui/KVSFrame.h"

#include <algorithm>
#include <cstdint>

namespace ostrel::test {
namespace {

using Korvalis::KVS_AAX_EditorWrapper;
using Korvalis::KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI;
using vst::AutomationRequest;
using vst::ParameterMouseDown;
using VSTGUI::CPoint;
using VSTGUI::HeadlessPlatformFrame;

// Whatever the host's window is: the view is shown headless.
void* const kWindow = reinterpret_cast<void*>(std::uintptr_t{0x2a00001});
// The identifier the host uses for parameter id 3; the tests match it against automation requests
// and use it to set and read the host's value.
constexpr char kDecay[] = "3: Decay";

// Factory installed as guiProcedure: it builds the GUI wrapper over the tests' small product
// editor on the headless platform, so no real window is ever created.
AAX_IEffectGUI* AAX_CALLBACK createHeadlessTestGUI() {
    return new KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI(makeTestProductEditor, VSTGUI::kPlatformTypeHeadless);
}

class AAXEditorView : public AAXAdapterTest {
protected:
    // The base SetUp runs first, then the factory is chosen, so every instance made in these tests
    // gets the headless test editor unless a test installs another factory before making its
    // instance.
    void SetUp() override {
        AAXAdapterTest::SetUp();
        guiProcedure = &createHeadlessTestGUI;
    }

    // An instance whose GUI object was given a container with a window.
    AAXInstance& openInstance(EchoMode echo = EchoMode::asynchronous, bool recordingController = false) {
        // EXPECT rather than ASSERT is used because ASSERT may only appear in functions returning
        // void, and this helper returns the instance.
        AAXInstance& instance = makeInstance(kStereoToStereo, echo, recordingController);
        EXPECT_EQ(instance.openGUI(AAX_eViewContainer_Type_HWND, kWindow), AAX_SUCCESS);
        EXPECT_NE(viewOf(instance).getFrame(), nullptr);
        return instance;
    }
    // Depends on instance.gui() being the wrapper that the installed factory built; the result is
    // dereferenced without a check.
    static KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI& guiOf(AAXInstance& instance) {
        return *dynamic_cast<KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI*>(instance.gui());
    }
    static KVS_AAX_EditorWrapper& viewOf(AAXInstance& instance) { return *guiOf(instance).getEditorView(); }
    static TestProductEditor& editorOf(AAXInstance& instance) {
        // testEditorOf maps the view's product editor back to the TestProductEditor, which records
        // what it opened and heard.
        return *testEditorOf(viewOf(instance).getEditor());
    }
    static HeadlessPlatformFrame& headlessOf(AAXInstance& instance) {
        return *HeadlessPlatformFrame::of(viewOf(instance).getFrame());
    }
    static CPoint knobCentre() {
        const KVSRect k = TestProductEditor::kKnobRect;
        // The centre of the knob's rectangle, moved 52 down because the panel sits that far below
        // the frame's top. With it, wheel and mouse events land on the decay knob.
        return CPoint((k.left + k.right) / 2, (k.top + k.bottom) / 2 + 52);
    }
    // What the product editor heard of id.
    static std::vector<double> valuesOf(const TestProductEditor& editor, int id) {
        // Gathers, in the order heard, every value the editor received for id. A parameter it
        // never heard gives an empty vector, which the tests use to show that something never
        // reached it.
        std::vector<double> values;
        for (const auto& p : editor.parameters)
            if (p.first == id)
                values.push_back(p.second);
        return values;
    }
};

TEST_F(AAXEditorView, OnlyAContainerHoldingAWindowOpensTheView) {
    const struct {
        std::int32_t type;
        bool opens;
    } cases[] = {
        {AAX_eViewContainer_Type_NULL, false},
        {AAX_eViewContainer_Type_NSView, true},
        {AAX_eViewContainer_Type_UIView, false},
        {AAX_eViewContainer_Type_HWND, true},
    };
    // A container type holding no window (NULL, UIView) still gives AAX_SUCCESS but builds no
    // frame, links nothing to the controller and does not open the editor.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        AAXInstance& instance = makeInstance();
        ASSERT_EQ(instance.openGUI(c.type, kWindow), AAX_SUCCESS);
        KVS_AAX_EditorWrapper& view = viewOf(instance);
        EXPECT_EQ(view.getFrame() != nullptr, c.opens);
        EXPECT_EQ(controllerOf(instance).getEditorLink(),
                  c.opens ? static_cast<Korvalis::KVSAAXEditorLink*>(&view) : nullptr);
        EXPECT_EQ(guiOf(instance).getNativeView(), c.opens ? kWindow : nullptr);
        EXPECT_EQ(editorOf(instance).opens, c.opens ? 1 : 0);
        // Closing must undo each link made on opening, whether or not the view opened.
        instance.closeGUI();
        EXPECT_EQ(view.getFrame(), nullptr);
        EXPECT_EQ(controllerOf(instance).getEditorLink(), nullptr);
    }
}

TEST_F(AAXEditorView, AnOpenedViewShowsTheHostsValuesAndTheControllerSidesOwn) {
    AAXInstance& instance = makeInstance();
    // The host value is set before the GUI opens, and the record is cleared. Whatever the editor
    // then holds must have been pushed to it when it opened.
    instance.hostUpdate(kDecay, 0.375);
    editorOf(instance).parameters.clear();
    ASSERT_EQ(instance.openGUI(AAX_eViewContainer_Type_HWND, kWindow), AAX_SUCCESS);
    TestProductEditor& editor = editorOf(instance);
    EXPECT_DOUBLE_EQ(editor.knob->getValue(), 0.375);
    // Every id once: the host parameters (0, 2..15) from the host, ids 16..44 from the controller
    // wrapper; id 1 is no host parameter.
    for (int id = 0; id < kNumParameters; ++id) {
        const std::vector<double> heard = valuesOf(editor, id);
        // Exactly one value per id shows that the opening pushes each value a single time, from
        // either the host or the controller wrapper, and never from both.
        ASSERT_EQ(heard.size(), id == 1 ? 0u : 1u) << id;
        // Ids from kNumProgramParameters up are not host parameters, so their values must equal
        // what the controller side holds now.
        if (id >= kNumProgramParameters) {
            EXPECT_DOUBLE_EQ(heard[0], controllerOf(instance).currentValue(id)) << id;
        }
    }
    EXPECT_DOUBLE_EQ(valuesOf(editor, 3)[0], 0.375);
    // On opening, the view's bar gets the controller's preset manager, and the view's user data is
    // the parameters controller.
    EXPECT_EQ(viewOf(instance).manager, controllerOf(instance).getPresetManager());
    EXPECT_EQ(viewOf(instance).getUserData(), controllerOf(instance).getParametersController());
}

TEST_F(AAXEditorView, AKnobTurnIsTouchSetReleaseOfItsParameterAndComesBackOnce) {
    // Both echo modes must give the same result. In asynchronous mode the host's answers wait
    // until deliverAutomation.
    for (EchoMode echo : {EchoMode::synchronous, EchoMode::asynchronous}) {
        SCOPED_TRACE(echo == EchoMode::synchronous ? "synchronous" : "asynchronous");
        AAXInstance& instance = openInstance(echo, true);
        TestProductEditor& editor = editorOf(instance);
        // All three records are cleared so that only the wheel turn counts: host requests, values
        // the editor heard and changes seen by the controller.
        instance.clearAutomationLog();
        editor.parameters.clear();
        controllerLog.changes.clear();
        const double before = editor.knob->getValue();
        // A single upward wheel step on the knob is one whole gesture, so touch, set and release
        // all come from this one call.
        headlessOf(instance).wheel(knobCentre(), 1.f);
        instance.deliverAutomation();
        // A toolkit control carries its value as a float.
        const double v = static_cast<float>(editor.knob->getValue());
        EXPECT_GT(v, before);
        const std::vector<AutomationRequest> expected = {
            {AutomationRequest::touch, kDecay, 0.0},
            {AutomationRequest::set, kDecay, v},
            {AutomationRequest::release, kDecay, 0.0},
        };
        // Touch and release carry 0.0. Only the set carries the knob's new value, compared at
        // float precision.
        ASSERT_EQ(instance.automationLog().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(instance.automationLog()[i].kind, expected[i].kind) << i;
            EXPECT_EQ(instance.automationLog()[i].parameter, expected[i].parameter) << i;
            EXPECT_DOUBLE_EQ(instance.automationLog()[i].value, expected[i].value) << i;
        }
        EXPECT_DOUBLE_EQ(instance.parameterValue(kDecay), v);
        // The host's echo reaches the editor exactly once, and so does the change seen on the
        // controller side. Two entries would mean the turn was echoed back twice.
        EXPECT_EQ(editor.parameters, (std::vector<std::pair<int, double>>{{3, v}}));
        EXPECT_EQ(controllerLog.changes, (std::vector<std::pair<int, double>>{{3, v}}));
        EXPECT_DOUBLE_EQ(controllerOf(instance).currentValue(3), v);
    }
}

// The same GUI wrapper, built over the product's real editor rather than the test editor.
AAX_IEffectGUI* AAX_CALLBACK createHeadlessProductGUI() {
    return new KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI(makeProductEditor, VSTGUI::kPlatformTypeHeadless);
}

// The parameter id of a host parameter's identifier; -1 for none.
int idOfIdentifier(const std::string& identifier) {
    // A linear search of the identifier table that returns the first matching id. The bypass
    // identifier and any unknown text give -1.
    for (int id = 0; id < kNumParameters; ++id)
        if (identifier == KVSAAXParameterIds[id])
            return id;
    return -1;
}

TEST_F(AAXEditorView, EveryGestureOnTheProductsPanelIsOneTouchForTheHost) {
    // This must be set before openInstance so that the new instance builds the product's own
    // panel.
    guiProcedure = &createHeadlessProductGUI;
    const AutomationRequest::Kind edits[] = {AutomationRequest::touch, AutomationRequest::set,
                                             AutomationRequest::release};
    for (EchoMode echo : {EchoMode::synchronous, EchoMode::asynchronous}) {
        SCOPED_TRACE(echo == EchoMode::synchronous ? "synchronous" : "asynchronous");
        AAXInstance& instance = openInstance(echo);
        // The first callback clears the log before each gesture. The second delivers any queued
        // host answers and turns the log into touch, set and release edits keyed by parameter id,
        // with identifiers converted through idOfIdentifier.
        expectEveryGestureHeardOnce(
            viewOf(instance), [&] { instance.clearAutomationLog(); },
            [&] {
                instance.deliverAutomation();
                return hostEditsOf(
                    instance.automationLog(), &AutomationRequest::kind, edits,
                    [](const AutomationRequest& r) { return idOfIdentifier(r.parameter); },
                    &AutomationRequest::value);
            });
    }
}

TEST_F(AAXEditorView, ADragStillOpenWhenTheHostTakesTheContainerIsReleasedThere) {
    AAXInstance& instance = openInstance(EchoMode::synchronous);
    instance.clearAutomationLog();
    // Pressing and then moving 10 up starts a drag without releasing the mouse, so the parameter
    // stays touched.
    headlessOf(instance).mouseDown(knobCentre());
    headlessOf(instance).mouseMove(CPoint(knobCentre().x, knobCentre().y - 10), VSTGUI::kLButton);
    ASSERT_TRUE(instance.touched(kDecay));
    // Closing mid-drag must end the gesture for the host. Without this, the host would keep the
    // parameter touched after the view is gone.
    instance.closeGUI();
    EXPECT_FALSE(instance.touched(kDecay));
    const auto& log = instance.automationLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().kind, AutomationRequest::touch);
    EXPECT_EQ(log.back().kind, AutomationRequest::release);
    // Exactly one release: closing ends the open drag and does not add a second release.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const AutomationRequest& r) { return r.kind == AutomationRequest::release; }),
              1);
}

TEST_F(AAXEditorView, NoticesFromTheEditorStayOnTheProductSide) {
    AAXInstance& instance = openInstance();
    instance.clearAutomationLog();
    // The About notice goes through the same edit path as a parameter, but it is not a host
    // parameter. So the host gets no request, and the editor hears the value once and shows the
    // box.
    viewOf(instance).editParameterFromEditor(kParamShowAbout, 1.0);
    EXPECT_TRUE(instance.automationLog().empty());
    EXPECT_TRUE(editorOf(instance).aboutShown);
    EXPECT_EQ(valuesOf(editorOf(instance), kParamShowAbout).size(), 1u);
}

TEST_F(AAXEditorView, MetersReachTheViewOnlyFromInsideTheirWindow) {
    const struct {
        bool processorGivesMeter;
        double meter;
        std::vector<double> shown;
    } cases[] = {
        {true, 0.0, {0.0}}, // the reading 0.1 is the meter at 0
        {true, 0.5, {0.5}},
        {true, 1.0, {1.0}},
        {false, 0.0, {}}, // the marker outside the window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meter);
        // A recording controller and asynchronous echo; each case builds its own instance so the
        // meter state does not carry over.
        AAXInstance& instance = openInstance(EchoMode::asynchronous, true);
        ProcessorLog log;
        log.giveMeter = c.processorGivesMeter;
        log.meterValue = c.meter;
        // The processor is swapped for a recording one, which either provides a meter value or
        // leaves the marker outside the meter's range.
        replaceProcessor<RecordingProcessor, 2, 2>(instance, &log);
        Channels channels(2, 2, 64);
        // A single 64-frame block at 48 kHz lets the processor post its meter reading before the
        // GUI timer runs.
        instance.process(channels.in.data(), channels.out.data(), 64, 48000.0f);
        TestProductEditor& editor = editorOf(instance);
        editor.parameters.clear();
        // The idle count before the timer, so exactly one more idle can be expected after it.
        const int idles = controllerLog.idles;
        ASSERT_EQ(instance.runGUITimer(), AAX_SUCCESS);
        const std::vector<double> shown = valuesOf(editor, kParamOutputMeter);
        ASSERT_EQ(shown.size(), c.shown.size());
        if (!shown.empty()) {
            EXPECT_NEAR(shown[0], c.shown[0], 1e-7);
        }
        // EXPECT_NEAR would accept a tiny non-zero reading. A meter at 0 must be shown as exactly
        // 0.0.
        if (c.meter == 0.0 && c.processorGivesMeter) {
            EXPECT_EQ(shown[0], 0.0);
        }
        // The same timer idles the product controller.
        EXPECT_EQ(controllerLog.idles, idles + 1);
    }
}

TEST_F(AAXEditorView, ModifierClicksOnHostParametersAreOfferedToTheHost) {
    AAXInstance& instance = openInstance();
    KVS_AAX_EditorWrapper& view = viewOf(instance);
    const int allSystemKeys = VSTGUI::kControl | VSTGUI::kAlt | VSTGUI::kApple;
    const struct {
        int tag;
        int buttons;
        int heldKeys; // modifier keys down at the moment of the click
        bool offered;
        std::uint32_t modifiers;
    } cases[] = {
        {2, kButtonLeft | kModAlt, 0, true, AAX_eModifiers_Option}, // a continuous parameter
        {3, kButtonLeft | kModControl, 0, true, AAX_eModifiers_Control},
        {3, kButtonLeft | kModCommand, 0, true, AAX_eModifiers_Command},
        {3, kButtonRight, 0, true, AAX_eModifiers_SecondaryButton},
        {11, kButtonLeft | kModShift, 0, true, AAX_eModifiers_None}, // a stepped one; Shift is not passed
        {3, kButtonRight | kModShift, allSystemKeys, true, 14},      // Control, Alt and Windows key held
        {3, kButtonLeft, VSTGUI::kControl | VSTGUI::kAlt, true, AAX_eModifiers_None},
        {kParamOutputMeter, kButtonLeft | kModAlt, 0, false, 0}, // no host parameter
        {1, kButtonLeft | kModAlt, 0, false, 0},
        {kParamBypass, kButtonLeft | kModAlt, 0, false, 0},
        {-1, kButtonLeft | kModAlt, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // The modifier keys the platform frame reports as held at click time. The first cases set
        // none, so only the buttons argument counts.
        headlessOf(instance).setMouseButtons(c.heldKeys);
        vst::AAXViewContainer& container = *instance.viewContainer();
        container.mouseDowns.clear();
        int buttons = c.buttons;
        // The container's default answer is not a success. The view then returns false and handles
        // the click itself, even after the click was offered to the host.
        EXPECT_FALSE(view.controlMouseDown(c.tag, &buttons)) << "the host leaves it to the plug-in";
        // Tags that are not host parameters (the meter, id 1, the bypass, -1) must never reach the
        // container.
        if (!c.offered) {
            EXPECT_TRUE(container.mouseDowns.empty());
            continue;
        }
        ASSERT_EQ(container.mouseDowns.size(), 1u);
        EXPECT_EQ(container.mouseDowns[0].parameter, Korvalis::KVSAAXParameterIds[c.tag]);
        EXPECT_EQ(container.mouseDowns[0].modifiers, c.modifiers);
    }
    headlessOf(instance).setMouseButtons(0);
    // Once the container answers AAX_SUCCESS, the host has claimed the click and controlMouseDown
    // returns true.
    instance.viewContainer()->mouseDownAnswer = AAX_SUCCESS;
    int buttons = kButtonLeft | kModControl;
    EXPECT_TRUE(view.controlMouseDown(3, &buttons)) << "the host took it";
}

TEST_F(AAXEditorView, TheHostLearnsEverySizeTheViewTakes) {
    AAXInstance& instance = makeInstance();
    // Before any container exists, the GUI reports the panel's size at 100 %: 549 by 506.
    const AAX_Point closed = instance.guiViewSize();
    EXPECT_EQ(closed.horz, 549.0f);
    EXPECT_EQ(closed.vert, 506.0f);
    ASSERT_EQ(instance.openGUI(AAX_eViewContainer_Type_HWND, kWindow), AAX_SUCCESS);
    vst::AAXViewContainer& container = *instance.viewContainer();
    // At 1.25, 549 × 1.25 = 686.25 and 506 × 1.25 = 632.5. Both the container and the frame get
    // the whole parts, 686 and 632.
    viewOf(instance).setZoom(1.25);
    ASSERT_FALSE(container.sizes.empty());
    EXPECT_EQ(container.sizes.back().horz, 686.0f);
    EXPECT_EQ(container.sizes.back().vert, 632.0f);
    EXPECT_EQ(viewOf(instance).getFrame()->getWidth(), 686.0);
    AAX_Point zoomed = instance.guiViewSize();
    EXPECT_EQ(zoomed.horz, 686.0f);
    EXPECT_EQ(zoomed.vert, 632.0f);
    instance.closeGUI();
    zoomed = instance.guiViewSize();
    EXPECT_EQ(zoomed.horz, 686.0f) << "the last size reported";
}

TEST_F(AAXEditorView, TheViewIsReusedForEveryContainerAndUnlinkedBetween) {
    AAXInstance& instance = makeInstance(kStereoToStereo, EchoMode::synchronous);
    // The view pointer is taken once before any opening; each round must give back this same
    // object.
    KVS_AAX_EditorWrapper* view = guiOf(instance).getEditorView();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(instance.openGUI(AAX_eViewContainer_Type_HWND, kWindow), AAX_SUCCESS);
        ASSERT_EQ(guiOf(instance).getEditorView(), view);
        // The bar forgot its preset manager when the view closed last time: it has it again.
        EXPECT_EQ(view->manager, controllerOf(instance).getPresetManager());
        EXPECT_EQ(controllerOf(instance).getEditor(), view->getEditor());
        EXPECT_EQ(Korvalis::KVSEditorViewList::views(),
                  (std::vector<Korvalis::KVSVSTGUIEditorWrapperV1*>{view}));
        instance.clearAutomationLog();
        headlessOf(instance).wheel(knobCentre(), 1.f);
        // With synchronous echo, touch, set and release are in the log straight away, with no
        // deliverAutomation.
        EXPECT_EQ(instance.automationLog().size(), 3u);

        instance.closeGUI();
        EXPECT_EQ(view->manager, nullptr);
        EXPECT_EQ(controllerOf(instance).getEditor(), nullptr);
        EXPECT_TRUE(Korvalis::KVSEditorViewList::views().empty());
        instance.clearAutomationLog();
        // An edit from the closed view must not reach the host.
        view->editParameterFromEditor(3, 0.5);
        EXPECT_TRUE(instance.automationLog().empty()) << "a closed view is unlinked";
        // ... both ways: the controller side's values no longer reach it.
        const std::size_t heard = editorOf(instance).parameters.size();
        // Id 40 is a controller-side parameter. Its change must not be pushed to the closed view's
        // editor.
        controllerOf(instance).editParameter(40, 0.5);
        EXPECT_EQ(editorOf(instance).parameters.size(), heard);
    }
    // A second container in place of the first: the view moves over.
    ASSERT_EQ(instance.openGUI(AAX_eViewContainer_Type_HWND, kWindow), AAX_SUCCESS);
    // Opening a second container while the first is open moves the view across, leaving it open
    // and linked.
    ASSERT_EQ(instance.openGUI(AAX_eViewContainer_Type_NSView, kWindow), AAX_SUCCESS);
    EXPECT_NE(view->getFrame(), nullptr);
    EXPECT_EQ(controllerOf(instance).getEditor(), view->getEditor());
    // Three rounds open it once each, then two more openings (HWND, then NSView): 3 + 2 = 5.
    EXPECT_EQ(editorOf(instance).opens, 5);
}

TEST_F(AAXEditorView, AnOpenViewIdlesOnItsOwnTimerAndOnTheModulesHandler) {
    AAXInstance& instance = openInstance();
    TestProductEditor& editor = editorOf(instance);
    const std::size_t before = editor.idleButtons.size();
    // 30 ms: the view's own tick; 33 ms: the module's handler, which idles every listed view.
    ASSERT_TRUE(headlessOf(instance).advanceTime(30));
    // Each tick idles the editor once, so two tick streams give two idles by 33 ms.
    EXPECT_EQ(editor.idleButtons.size(), before + 1);
    ASSERT_TRUE(headlessOf(instance).advanceTime(3));
    EXPECT_EQ(editor.idleButtons.size(), before + 2);
}

TEST_F(AAXEditorView, TheAudioPathStaysFreeOfAllocationsAndLocksWhileTheEditorWorks) {
    AAXInstance& instance = openInstance(EchoMode::synchronous);
    Channels channels(2, 2, 256);
    // Four blocks before the guard, so any work done by the first blocks is not counted.
    for (int b = 0; b < 4; ++b)
        instance.process(channels.in.data(), channels.out.data(), 256, 48000.0f);
    for (int b = 0; b < 32; ++b) {
        // On b = 0, 3, 6, … the wheel turns down; otherwise it turns up. The knob keeps moving
        // both ways and keeps making host requests.
        headlessOf(instance).wheel(knobCentre(), b % 3 ? 1.f : -1.f);
        // The GUI timer, packet delivery and the controller timer all run before the block, off
        // the audio path being measured.
        instance.runGUITimer();
        instance.deliverPackets();
        instance.runTimer();
        // The guard is scoped to one iteration, so it counts only the following audio-thread
        // process call.
        RealtimeGuard guard;
        instance.processOnAudioThread(channels.in.data(), channels.out.data(), 256, 48000.0f);
        ASSERT_EQ(guard.allocations(), 0) << "block " << b;
        ASSERT_EQ(guard.locks(), 0) << "block " << b;
    }
}

TEST_F(AAXEditorView, AnInstanceGoesWithItsViewOpen) {
    AAXInstance& instance = openInstance(EchoMode::synchronous);
    headlessOf(instance).wheel(knobCentre(), 1.f);
    // The view is left open with a gesture just made. The test passes if destroying the instance
    // with an open view does not crash.
    instances.clear(); // the host takes the container, uninitialises and deletes every object
    SUCCEED();
}

} // namespace
} // namespace ostrel::test
