// The AAX GUI object with the product's editor in a real X window (a private Xvfb), in-process
// against the test host: the view attached to the container's window runs on the host's GUI timer,
// paints the panel (kept as <build>/artifacts/aax-editor.png) and the About box with the AAX credit
// (aax-editor-about.png), turns a knob drag into one touch of the host parameter, its values set and
// one release, and opens and closes a hundred times leaving nothing registered, no window and no memory behind.
#include "AAXAdapterFixture.h"
#include "AAXEditorWindowSupport.h"
#include "ArtifactPath.h"
#include "HeapInUse.h"
#include "XvfbTestSuite.h"

#include "format/aax/KVS_AAX_EditorWrapper.h"
#include "format/aax/KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI.h"
#include "gui/editor/KVSHostCredit.h"
#include "gui/engine/KVSBaseControl.h"
#include "gui/engine/KVSTextLabelKick.h"
#include "gui/presetbar/KVSPluginVersion.h"
#include "gui/vstgui/CKVSBaseControlWrapper.h"
#include "gui/vstgui/KVSEditorViewList.h"
#include "gui/vstgui/KVSPumpedRunLoop.h"
#include "tools/vst3host/X11HostWindow.h"

#include <xcb/xcb.h>

#include <functional>
#include <string>

namespace ostrel::test {
namespace {

using Korvalis::KVS_AAX_EditorWrapper;
using Korvalis::KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI;
using vst::X11HostWindow;

// The title in window pixels at 100 % (the panel starts 52 below the top).
constexpr int kTitleX = 270;
constexpr int kTitleY = 20 + 52;

// A text label of the tree showing text; null when none does.
KVSTextLabelKick* findLabel(VSTGUI::CViewContainer* container, const std::string& text) {
    for (std::size_t i = 0; i < container->getNbViews(); ++i) {
        VSTGUI::CView* v = container->getView(i);
        if (auto* inner = dynamic_cast<VSTGUI::CViewContainer*>(v)) {
            if (auto* found = findLabel(inner, text))
                return found;
        } else if (auto* control = dynamic_cast<Korvalis::CKVSBaseControlWrapper*>(v)) {
            auto* label = dynamic_cast<KVSTextLabelKick*>(control->getWidget());
            if (label && label->getText() == text)
                return label;
        }
    }
    return nullptr;
}

class AAXEditorX11 : public XvfbTestSuite<AAXAdapterTest> {
protected:
    void SetUp() override {
        if (!xvfbReady())
            GTEST_SKIP() << "Xvfb could not be started";
        AAXAdapterTest::SetUp();
        window = std::make_unique<X11HostWindow>(display(), 800, 700);
        ASSERT_TRUE(window->valid());
    }
    void TearDown() override {
        AAXAdapterTest::TearDown();
        window.reset();
    }

    AAXInstance& openInstance() {
        AAXInstance& instance = makeInstance(kStereoToStereo, EchoMode::asynchronous);
        EXPECT_EQ(instance.openGUI(AAX_eViewContainer_Type_HWND, window->parent()), AAX_SUCCESS);
        return instance;
    }
    static KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI& guiOf(AAXInstance& instance) {
        return *dynamic_cast<KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI*>(instance.gui());
    }
    static KVS_AAX_EditorWrapper& viewOf(AAXInstance& instance) { return *guiOf(instance).getEditorView(); }

    std::unique_ptr<X11HostWindow> window;
};

TEST_F(AAXEditorX11, ShowsThePanelInTheHostsWindowAndTheAAXCreditInTheAboutBox) {
    AAXInstance& instance = openInstance();
    KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI& gui = guiOf(instance);
    KVS_AAX_EditorWrapper& view = viewOf(instance);
    ASSERT_NE(view.getFrame(), nullptr);
    // The view's idle (which also paints the frame) and the module's handler run on the GUI
    // object's loop, the window's events too.
    EXPECT_EQ(gui.getPlugFrame().getRunLoop().timerCount(), 2u);
    EXPECT_EQ(gui.getPlugFrame().getRunLoop().eventHandlerCount(), 1u);
    const std::vector<std::uint32_t> children = window->children();
    ASSERT_EQ(children.size(), 1u);
    const std::uint32_t child = children[0];
    int w = 0, h = 0;
    ASSERT_TRUE(window->size(child, w, h));
    EXPECT_EQ(w, 549);
    EXPECT_EQ(h, 506);
    // Painted on the host's timer: the bar's strip in the editor's colour, the panel's knob below it.
    ASSERT_TRUE(runGUIUntil(instance, *window, [&] { return showsTheBar(*window, child); }));
    EXPECT_NE(window->pixel(child, kDecayX, kDecayY), 0x1e1e1eu);
    EXPECT_NE(window->pixel(child, kDecayX, kDecayY), 0u);
    EXPECT_TRUE(window->savePng(child, artifactPath("aax-editor.png")));

    // The title opens the About box, which credits the AAX technology.
    const std::string credit = "AAX Native by Avid Technology";
    EXPECT_EQ(getHostCreditText(), credit);
    EXPECT_EQ(findLabel(view.getFrame(), credit), nullptr);
    window->press(child, 1, kTitleX, kTitleY);
    window->release(child, 1, kTitleX, kTitleY, XCB_BUTTON_MASK_1);
    ASSERT_TRUE(
        runGUIUntil(instance, *window, [&] { return findLabel(view.getFrame(), credit) != nullptr; }));
    EXPECT_EQ(findLabel(view.getFrame(), "VST PlugIn Technology by Steinberg"), nullptr);
    instance.runGUIFor(100);
    EXPECT_TRUE(window->savePng(child, artifactPath("aax-editor-about.png")));
    // The version text of the configuration menu names the AAX build.
    char version[128];
    formatPluginVersion(version, sizeof version);
    EXPECT_NE(std::string(version).find("build:12221549aax.x64"), std::string::npos) << version;

    instance.closeGUI();
    EXPECT_EQ(gui.getPlugFrame().getRunLoop().timerCount(), 0u);
    EXPECT_EQ(gui.getPlugFrame().getRunLoop().eventHandlerCount(), 0u);
    EXPECT_EQ(gui.getPlugFrame().referenceCount(), 0);
    EXPECT_TRUE(runGUIUntil(instance, *window, [&] { return !window->size(child, w, h); }))
        << "the editor's window is gone";
}

TEST_F(AAXEditorX11, AKnobDragIsOneTouchOfItsHostParameter) {
    AAXInstance& instance = openInstance();
    const std::uint32_t child = window->children().at(0);
    ASSERT_TRUE(runGUIUntil(instance, *window, [&] { return showsTheBar(*window, child); }));
    const double before = instance.parameterValue(kDecay);
    instance.clearAutomationLog();
    ASSERT_TRUE(dragDecayUp(instance, *window, child));
    instance.runGUIFor(100);
    instance.deliverAutomation();

    const double last = expectOneTouch(instance.automationLog(), kDecay);
    EXPECT_GT(last, before);
    EXPECT_DOUBLE_EQ(instance.parameterValue(kDecay), last);
    // The host's value came back to the knob.
    auto* control = dynamic_cast<Korvalis::CKVSBaseControlWrapper*>(viewOf(instance).getFrame()->getViewAt(
        VSTGUI::CPoint(kDecayX, kDecayY), VSTGUI::GetViewOptions(VSTGUI::GetViewOptions::kDeep)));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->getWidget()->getTag(), 3);
    EXPECT_DOUBLE_EQ(control->getWidget()->getValue(), last);
}

TEST_F(AAXEditorX11, AHundredOpeningsLeaveNothingBehind) {
    AAXInstance& instance = makeInstance(kStereoToStereo, EchoMode::synchronous);
    Korvalis::KVSAAXPlugFrame& plugFrame = guiOf(instance).getPlugFrame();
    // Opening n: either kind of container, the About box every third, zoomed every fifth.
    const auto openAndClose = [&](int n) {
        ASSERT_EQ(instance.openGUI(n % 2 ? AAX_eViewContainer_Type_HWND : AAX_eViewContainer_Type_NSView,
                                   window->parent()),
                  AAX_SUCCESS);
        ASSERT_NE(viewOf(instance).getFrame(), nullptr) << n;
        if (n % 3 == 0)
            viewOf(instance).parameterChanged(kParamShowAbout, 1.0);
        if (n % 5 == 0)
            viewOf(instance).setZoom(1.5);
        // A tick of the view's timer, whenever the host's timer comes: the frame paints (the first
        // paint decodes the module's images).
        viewOf(instance).idle();
        viewOf(instance).getFrame()->idle();
        instance.runGUITimer();
        ASSERT_EQ(instance.closeGUI(), AAX_SUCCESS);
        ASSERT_EQ(plugFrame.getRunLoop().timerCount(), 0u) << n;
        ASSERT_EQ(plugFrame.getRunLoop().eventHandlerCount(), 0u) << n;
        ASSERT_EQ(plugFrame.referenceCount(), 0) << n;
        ASSERT_TRUE(Korvalis::KVSEditorViewList::views().empty()) << n;
    };
    // What the module keeps (images, fonts) is built by the first opening; the caches of the X
    // connections and the font system grow a little further and settle far below the slack, while
    // a window image left behind would hold a megabyte by itself.
    ostrel::test::expectNoHeapGrowth(100, 1024 * 1024, openAndClose);
    EXPECT_TRUE(runGUIUntil(instance, *window, [&] { return window->children().empty(); }))
        << "every window is gone";
    // Under AddressSanitizer, LeakSanitizer reports what is left when the test ends.
}

} // namespace
} // namespace ostrel::test
