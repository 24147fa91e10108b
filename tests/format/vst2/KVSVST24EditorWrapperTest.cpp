// The VST 2.4 editor in-process, over the tests' small product editor: the rectangle the host is
// given, sizes the view asks for, keys, what the host's editor idle moves into the view and in
// which order, the meter as the audio side publishes it, edits that reach the host, a host that
// closes too often or idles a closed editor, and the open view's loop in a host's X11 window.
#include "format/vst2/KVSVST24EditorWrapper.h"
#include "ProductEditorHand.h"
#include "TempHome.h"
#include "TestProductEditor.h"
#include "XvfbTestSuite.h"
#include "core/KVSParameterIds.h"
#include "format/vst2/KVSVST24EffectWrapper.h"
#include "format/vst2/KVSVST24MasterController.h"
#include "format/vst2/KVSViewWrapper.h"
#include "gui/vstgui/KVSPumpedRunLoop.h"
#include "tools/vst2host/Vst2Host.h"
#include "tools/vst3host/X11HostWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

using ostrel::test::makeTestProductEditor;
using ostrel::test::testEditorOf;
using ostrel::test::TestProductEditor;
using ostrel::vst::Host;
using ostrel::vst::HostCall;
using Steinberg::kResultFalse;
using Steinberg::kResultOk;
using Steinberg::ViewRect;
using Values = std::vector<std::pair<int, double>>;

// The test editor's panel with the preset bar's strip above it.
constexpr int kViewWidth = 549;
constexpr int kViewHeight = 454 + 52;

class VST24Editor : public ::testing::Test {
protected:
    void SetUp() override {
        fx = new KVSVST24EffectWrapper(&Host::callback, makeTestProductEditor);
        editor = fx->getEditorWrapper();
        host.clearCalls();
    }
    void TearDown() override { call(effClose); }

    VstIntPtr call(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                   float opt = 0.0f) {
        return fx->dispatcher(opcode, index, value, ptr, opt);
    }
    // The rectangle the host is given, as width and height; (0, 0) when it is refused.
    std::pair<int, int> rect() {
        ERect* r = nullptr;
        if (call(effEditGetRect, 0, 0, &r) != 1 || !r)
            return {0, 0};
        EXPECT_EQ(r->top, 0);
        EXPECT_EQ(r->left, 0);
        return {r->right - r->left, r->bottom - r->top};
    }
    KVSViewWrapper* view() { return editor->getView(); }
    TestProductEditor& productEditor() { return *testEditorOf(view()->getEditor()); }
    std::vector<std::pair<int, int>> hostCalls() {
        std::vector<std::pair<int, int>> out;
        for (const HostCall& c : host.calls())
            out.emplace_back(c.opcode, c.index);
        return out;
    }

    ostrel::test::TempHome home;
    Host host;
    KVSVST24EffectWrapper* fx = nullptr;
    KVSVST24EditorWrapper* editor = nullptr;
};

// ---- rectangle and size -----------------------------------------------------------------------------

TEST_F(VST24Editor, TheEffectAnnouncesAnEditorThatIsMadeWhenTheHostAsksForItsRectangle) {
    EXPECT_TRUE(fx->getAeffect()->flags & effFlagsHasEditor);
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(rect(), std::make_pair(kViewWidth, kViewHeight));
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(fx->getMasterController()->getEditor(), view()->getEditor());
    // A host buffer that is missing gets nothing.
    EXPECT_EQ(call(effEditGetRect, 0, 0, nullptr), 0);
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(VST24Editor, TheRectangleFollowsTheViewsSizeAlsoAcrossAReopenedView) {
    rect();
    KVSViewWrapper* first = view();
    ViewRect zoomed(0, 0, 686, 632);
    EXPECT_EQ(editor->resizeView(first, &zoomed), kResultOk);
    // The host is asked to follow; the view took the size itself.
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].opcode, audioMasterSizeWindow);
    EXPECT_EQ(host.calls()[0].index, 686);
    EXPECT_EQ(host.calls()[0].value, 632);
    ViewRect size;
    first->getSize(&size);
    EXPECT_EQ(size.getWidth(), 686);
    EXPECT_EQ(size.getHeight(), 632);
    EXPECT_EQ(rect(), std::make_pair(686, 632));

    // Closed and asked again: a new view, but the size last taken.
    call(effEditClose);
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(fx->getMasterController()->getEditor(), nullptr);
    EXPECT_EQ(rect(), std::make_pair(686, 632));
    ASSERT_NE(view(), nullptr);
    view()->getSize(&size);
    EXPECT_EQ(size.getWidth(), kViewWidth);
    // When the new view zooms to that size, it takes it without asking the host again.
    host.clearCalls();
    EXPECT_EQ(editor->resizeView(view(), &zoomed), kResultOk);
    EXPECT_TRUE(host.calls().empty());
    view()->getSize(&size);
    EXPECT_EQ(size.getWidth(), 686);
    EXPECT_EQ(size.getHeight(), 632);
}

TEST_F(VST24Editor, ResizeView) {
    rect();
    ViewRect same(0, 0, kViewWidth, kViewHeight);
    ViewRect other(10, 20, 10 + 600, 20 + 560);
    struct Case {
        const char* what;
        bool withView;
        ViewRect* size;
        Steinberg::tresult result;
        bool hostAsked;
    };
    const Case cases[] = {
        {"no view", false, &other, kResultFalse, false},     {"no size", true, nullptr, kResultFalse, false},
        {"the size it has", true, &same, kResultOk, false},  {"a new size", true, &other, kResultOk, true},
        {"that size again", true, &other, kResultOk, false},
    };
    for (const Case& c : cases) {
        host.clearCalls();
        EXPECT_EQ(editor->resizeView(c.withView ? view() : nullptr, c.size), c.result) << c.what;
        EXPECT_EQ(host.calls().size(), c.hostAsked ? 1u : 0u) << c.what;
    }
    EXPECT_EQ(rect(), std::make_pair(600, 560));
}

// ---- keys ------------------------------------------------------------------------------------------

TEST(VirtualKeyCodeToChar, DigitsFromKey128TheSpaceBarAndNothingElse) {
    const std::pair<int, char> cases[] = {{0, 0},     {1, 0},     {6, 0},          {7, ' '},
                                          {8, 0},     {65, 0},    {127, 0},        {128, '0'},
                                          {137, '9'}, {138, ':'}, {255, char(175)}};
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyCodeToChar(static_cast<unsigned char>(c.first)), c.second) << c.first;
}

TEST_F(VST24Editor, KeysNeedAView) {
    // The host's character (index) is not used; value is the virtual key, opt the modifiers.
    EXPECT_EQ(call(effEditKeyDown, 'a', 0, nullptr, 0.0f), 0);
    EXPECT_EQ(call(effEditKeyUp, ' ', VKEY_SPACE, nullptr, 0.0f), 0);
    EXPECT_EQ(call(effSetEditKnobMode, 0, 2), 1);
}

// ---- idle ------------------------------------------------------------------------------------------

TEST_F(VST24Editor, IdleMovesChangedValuesInIdOrderThenTheMeterThenTheRefresh) {
    rect();
    TestProductEditor& e = productEditor();
    e.parameters.clear();
    fx->setParameter(9, 0.25f);
    fx->setParameter(3, 0.75f);
    fx->setParameter(100, 1.0f); // beyond the host's parameters: something else changed
    fx->parameters().publishOutput(kParamOutputMeter, 0.5);
    call(effEditIdle);
    EXPECT_EQ(e.parameters,
              (Values{{3, 0.75}, {9, 0.25}, {kParamOutputMeter, 0.5}, {kParamRefreshAll, 1.0}}));
    // Nothing changed since: only the meter, as the audio side last published it.
    e.parameters.clear();
    call(effEditIdle);
    EXPECT_EQ(e.parameters, (Values{{kParamOutputMeter, 0.5}}));
}

TEST_F(VST24Editor, TheRefreshNoticeFollowsAStateAndAProgramName) {
    rect();
    TestProductEditor& e = productEditor();
    void* data = nullptr;
    const VstIntPtr size = call(effGetChunk, 0, 0, &data);
    ASSERT_GT(size, 0);
    const std::vector<unsigned char> state(static_cast<unsigned char*>(data),
                                           static_cast<unsigned char*>(data) + size);
    const auto refreshes = [&] {
        int n = 0;
        for (const auto& p : e.parameters)
            n += p.first == kParamRefreshAll;
        return n;
    };

    // A refused chunk changes nothing and announces nothing.
    e.parameters.clear();
    EXPECT_EQ(call(effSetChunk, 0, size, nullptr), -1);
    call(effEditIdle);
    EXPECT_EQ(refreshes(), 0);

    // A taken state is announced at once and again at the next idle.
    e.parameters.clear();
    EXPECT_EQ(call(effSetChunk, 0, size, const_cast<unsigned char*>(state.data())), 0);
    ASSERT_FALSE(e.parameters.empty());
    EXPECT_EQ(e.parameters.back(), std::make_pair(int(kParamRefreshAll), 1.0));
    e.parameters.clear();
    call(effEditIdle);
    EXPECT_EQ(refreshes(), 1);
    EXPECT_EQ(e.parameters.back(), std::make_pair(int(kParamRefreshAll), 1.0));

    // A new program name is announced at once, with the value 0.
    e.parameters.clear();
    char name[] = "Hall of mirrors";
    call(effSetProgramName, 0, 0, name);
    EXPECT_EQ(e.parameters, (Values{{kParamRefreshAll, 0.0}}));
}

TEST_F(VST24Editor, TheMeterReachesTheViewSanitised) {
    rect();
    TestProductEditor& e = productEditor();
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, double> cases[] = {{0.25, 0.25},
                                               {1.0, 1.0},
                                               {1.5, 1.0},
                                               {-0.5, 0.0},
                                               {inf, 0.0},
                                               {-inf, 0.0},
                                               {std::numeric_limits<double>::quiet_NaN(), 0.0}};
    for (const auto& c : cases) {
        e.parameters.clear();
        fx->parameters().publishOutput(kParamOutputMeter, c.first);
        call(effEditIdle);
        EXPECT_EQ(e.parameters, (Values{{kParamOutputMeter, c.second}})) << c.first;
    }
}

TEST_F(VST24Editor, TheMeterIsReadOnTheAudioSideOnly) {
    rect();
    TestProductEditor& e = productEditor();
    call(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    call(effMainsChanged, 0, 1);
    // Before any block the editor is told nothing about the meter.
    e.parameters.clear();
    call(effEditIdle);
    EXPECT_TRUE(e.parameters.empty());

    float left[256], right[256];
    for (int i = 0; i < 256; ++i)
        left[i] = right[i] = (i % 2) ? 0.5f : -0.5f;
    float* channels[2] = {left, right};
    fx->processReplacing(channels, channels, 256);
    call(effEditIdle);
    ASSERT_EQ(e.parameters.size(), 1u);
    const double level = e.parameters[0].second;
    EXPECT_GT(level, 0.0);
    // Idle does not read (and clear) the processor's meter: without a block in between the
    // editor gets the same level again.
    e.parameters.clear();
    call(effEditIdle);
    EXPECT_EQ(e.parameters, (Values{{kParamOutputMeter, level}}));
}

// ---- edits -------------------------------------------------------------------------------------------

TEST_F(VST24Editor, EditsReachTheHostOnlyForTheParametersItKnows) {
    rect();
    struct Case {
        int tag;
        bool automated;
    };
    const Case cases[] = {{3, true},
                          {0, true},
                          {15, true},
                          {1, false}, // stored, but no automation
                          {20, false},
                          {kParamOutputMeter, false},
                          {kParamStoreCompare, false},
                          {kParamPresetMenuOpened, false},
                          {kParamConfigMenuClosed, false},
                          {kParamShowAbout, false}};
    for (const Case& c : cases) {
        host.clearCalls();
        productEditor().parameters.clear();
        view()->editParameterFromEditor(c.tag, 0.25);
        if (c.automated) {
            EXPECT_EQ(hostCalls(), (std::vector<std::pair<int, int>>{{audioMasterBeginEdit, c.tag},
                                                                     {audioMasterAutomate, c.tag},
                                                                     {audioMasterEndEdit, c.tag}}))
                << c.tag;
            EXPECT_EQ(host.calls()[1].opt, 0.25f);
        } else {
            EXPECT_TRUE(hostCalls().empty()) << c.tag;
        }
        // The view hears the edit back once, right away.
        EXPECT_EQ(productEditor().parameters, (Values{{c.tag, 0.25}})) << c.tag;
    }
    EXPECT_EQ(fx->getParameter(3), 0.25f);
}

// The product's own editor in a view shown headless, as the host's window would show it.
class VST24ProductPanel : public ::testing::Test {
protected:
    void SetUp() override {
        fx = new KVSVST24EffectWrapper(&Host::callback, ostrel::test::makeProductEditor);
        ERect* r = nullptr;
        ASSERT_EQ(fx->dispatcher(effEditGetRect, 0, 0, &r, 0.0f), 1);
        view = fx->getEditorWrapper()->getView();
        ASSERT_EQ(view->attached(nullptr, VSTGUI::kPlatformTypeHeadless), kResultOk);
        host.clearCalls();
    }
    void TearDown() override {
        if (view)
            view->removed();
        fx->dispatcher(effClose, 0, 0, nullptr, 0.0f);
    }

    ostrel::test::TempHome home;
    Host host;
    KVSVST24EffectWrapper* fx = nullptr;
    KVSViewWrapper* view = nullptr;
};

TEST_F(VST24ProductPanel, EveryGestureOnThePanelIsOneAutomationForTheHost) {
    const VstInt32 edits[] = {audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit};
    ostrel::test::expectEveryGestureHeardOnce(
        *view, [&] { host.clearCalls(); },
        [&] {
            return ostrel::test::hostEditsOf(
                host.calls(), &HostCall::opcode, edits, [](const HostCall& c) { return c.index; },
                &HostCall::opt);
        });
}

// ---- a careless host -------------------------------------------------------------------------------

TEST_F(VST24Editor, ClosingTwiceAndIdlingAClosedEditorAreHarmless) {
    call(effEditClose); // never opened
    rect();
    call(effEditClose);
    call(effEditClose);
    EXPECT_EQ(view(), nullptr);
    fx->setParameter(3, 0.5f);
    fx->parameters().publishOutput(kParamOutputMeter, 0.5);
    call(effEditIdle);
    call(effEditIdle);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(editor->getRunLoop()->timerCount(), 0u);
    // Opened in a window that is none, the view is still made and given every value.
    EXPECT_EQ(call(effEditOpen, 0, 0, nullptr), 0);
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(productEditor().parameters.size(), static_cast<std::size_t>(kNumParameters));
    call(effEditClose);
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(VST24Editor, AViewMadeForTheRectangleAloneGoesWithTheEffect) {
    // Under LeakSanitizer: nothing of it is left once the host closes the effect.
    rect();
    ASSERT_NE(view(), nullptr);
    view()->addRef();
    EXPECT_EQ(view()->release(), 1u);
}

// ---- in a host's X11 window ---------------------------------------------------------------------------

class VST24EditorX11 : public ostrel::test::XvfbTestSuite<VST24Editor> {};

TEST_F(VST24EditorX11, TheOpenViewRunsOnTheEditorsOwnLoopUntilItCloses) {
    if (!xvfbReady())
        GTEST_SKIP() << "Xvfb could not be started";
    ostrel::vst::X11HostWindow window(display(), 800, 700);
    ASSERT_TRUE(window.valid());
    EXPECT_EQ(call(effEditOpen, 0, 0, window.parent()), 1);
    EXPECT_TRUE(editor->isOpen());
    // The view's idle tick (which paints the window too) and the module's handler; the view's X
    // connection.
    EXPECT_EQ(editor->getRunLoop()->timerCount(), 2u);
    EXPECT_EQ(editor->getRunLoop()->eventHandlerCount(), 1u);
    EXPECT_EQ(productEditor().opens, 1);
    call(effEditIdle);
    // Opened again without a close, it moves to the new window: one view, one set of handlers.
    ostrel::vst::X11HostWindow other(display(), 800, 700);
    EXPECT_EQ(call(effEditOpen, 0, 0, other.parent()), 1);
    EXPECT_EQ(editor->getRunLoop()->timerCount(), 2u);
    EXPECT_EQ(editor->getRunLoop()->eventHandlerCount(), 1u);
    EXPECT_NE(other.embeddedWindow(), 0u);
    call(effEditIdle);
    call(effEditClose);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(editor->getRunLoop()->timerCount(), 0u);
    EXPECT_EQ(editor->getRunLoop()->eventHandlerCount(), 0u);
}

} // namespace
