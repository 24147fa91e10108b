// The built bundle's editor in a real X window (a private Xvfb), as our test host shows it: the GUI
// object is given a view container holding the host's window, runs on the host's GUI timer, paints
// the panel, turns a knob drag and a slider drag each into one touch, the values set and one release
// of the host parameter (a click that moves nothing into a touch and a release alone) and leaves no window when the container goes; the audio path stays real-time safe meanwhile, a hundred
// openings leave nothing behind, and the module loaded a second time shows its editor again.
#include "AAXBundleFixture.h"
#include "AAXEditorWindowSupport.h"
#include "HeapInUse.h"
#include "RealtimeGuard.h"
#include "XvfbTestSuite.h"
#include "tools/aaxhost/AAXInstance.h"
#include "tools/aaxhost/AAXModule.h"
#include "tools/vst3host/X11HostWindow.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ostrel::test::AAXBundleTest;
using ostrel::test::dragAndSettle;
using ostrel::test::expectOneTouch;
using ostrel::test::kDecay;
using ostrel::test::kDecayX;
using ostrel::test::kDecayY;
using ostrel::test::kPreDelay;
using ostrel::test::kPreDelayHandleAtZero;
using ostrel::test::kStereoToStereo;
using ostrel::test::RealtimeGuard;
using ostrel::test::runGUIUntil;
using ostrel::test::showsTheBar;
using ostrel::test::WindowPlace;
using ostrel::vst::AAXInstance;
using ostrel::vst::AAXModule;
using ostrel::vst::AutomationRequest;
using ostrel::vst::EchoMode;
using ostrel::vst::X11HostWindow;

class AAXBundleEditorX11 : public ostrel::test::XvfbTestSuite<AAXBundleTest> {
protected:
    void SetUp() override {
        if (!xvfbReady())
            GTEST_SKIP() << "Xvfb could not be started";
        AAXBundleTest::SetUp();
        if (HasFatalFailure())
            return;
        window = std::make_unique<X11HostWindow>(display(), 800, 700);
        ASSERT_TRUE(window->valid());
    }
    void TearDown() override {
        module.reset();
        window.reset();
        AAXBundleTest::TearDown();
    }

    std::unique_ptr<X11HostWindow> window;
};

} // namespace

TEST_F(AAXBundleEditorX11, OpensPaintsTakesAKnobAndASliderDragAndAClickAndLeavesNoWindow) {
    auto made = instance(kStereoToStereo, EchoMode::asynchronous);
    ASSERT_EQ(made->openGUI(AAX_eViewContainer_Type_HWND, window->parent()), AAX_SUCCESS);
    const AAX_Point size = made->guiViewSize();
    EXPECT_EQ(size.horz, 549.0f);
    EXPECT_EQ(size.vert, 506.0f);
    const std::vector<std::uint32_t> children = window->children();
    ASSERT_EQ(children.size(), 1u);
    const std::uint32_t child = children[0];
    int w = 0, h = 0;
    ASSERT_TRUE(window->size(child, w, h));
    EXPECT_EQ(w, 549);
    EXPECT_EQ(h, 506);
    ASSERT_TRUE(runGUIUntil(*made, *window, [&] { return showsTheBar(*window, child); }));
    EXPECT_NE(window->pixel(child, kDecayX, kDecayY), 0x1e1e1eu);

    // A drag upwards on Decay and a drag of the PreDelay slider's handle to the right: each is one
    // touch, the values of its steps and one release.
    made->hostUpdate(kPreDelay, 0.0);
    made->runGUIFor(50);
    const struct {
        const char* parameter;
        WindowPlace from;
        int dx, dy;
    } drags[] = {{kDecay, {kDecayX, kDecayY}, 0, -40}, {kPreDelay, kPreDelayHandleAtZero, 40, 0}};
    for (const auto& d : drags) {
        SCOPED_TRACE(d.parameter);
        const double before = made->parameterValue(d.parameter);
        made->clearAutomationLog();
        ASSERT_TRUE(dragAndSettle(*made, *window, child, d.from, d.dx, d.dy));
        const double last = expectOneTouch(made->automationLog(), d.parameter);
        EXPECT_GT(made->parameterValue(d.parameter), before);
        EXPECT_DOUBLE_EQ(made->parameterValue(d.parameter), last);
        EXPECT_FALSE(made->touched(d.parameter));
    }
    // A click on Decay that does not move it: touched and released, no value set.
    made->clearAutomationLog();
    ASSERT_TRUE(dragAndSettle(*made, *window, child, WindowPlace{kDecayX, kDecayY}, 0, 0));
    const auto& clicked = made->automationLog();
    ASSERT_EQ(clicked.size(), 2u);
    EXPECT_EQ(clicked[0].kind, ostrel::vst::AutomationRequest::touch);
    EXPECT_EQ(clicked[1].kind, ostrel::vst::AutomationRequest::release);
    EXPECT_EQ(clicked[1].parameter, kDecay);

    ASSERT_EQ(made->closeGUI(), AAX_SUCCESS);
    EXPECT_TRUE(runGUIUntil(*made, *window, [&] { return !window->size(child, w, h); }))
        << "the editor's window is gone";
    made.reset();
    EXPECT_EQ(module->canUnloadNow(), AAX_SUCCESS);
}

TEST_F(AAXBundleEditorX11, TheAudioPathStaysRealTimeSafeWhileTheEditorRuns) {
    auto made = instance(kStereoToStereo, EchoMode::synchronous);
    ASSERT_EQ(made->openGUI(AAX_eViewContainer_Type_HWND, window->parent()), AAX_SUCCESS);
    const std::uint32_t child = window->children().at(0);
    std::vector<float> left(256, 0.25f), right(256, -0.25f), outLeft(256), outRight(256);
    float* in[] = {left.data(), right.data()};
    float* out[] = {outLeft.data(), outRight.data()};
    for (int b = 0; b < 4; ++b)
        made->process(in, out, 256, 48000.0f);
    window->press(child, 1, kDecayX, kDecayY);
    for (int b = 0; b < 32; ++b) {
        window->move(child, kDecayX, kDecayY - b, XCB_BUTTON_MASK_1);
        window->sync();
        made->runGUITimer();
        made->deliverPackets();
        made->runTimer();
        RealtimeGuard guard;
        made->processOnAudioThread(in, out, 256, 48000.0f);
        ASSERT_EQ(guard.allocations(), 0) << "block " << b;
        ASSERT_EQ(guard.locks(), 0) << "block " << b;
    }
    window->release(child, 1, kDecayX, kDecayY - 32, XCB_BUTTON_MASK_1);
    made->runGUIFor(50);
    EXPECT_FALSE(made->automationLog().empty()) << "the drag reached the host";
    made->closeGUI();
}

TEST_F(AAXBundleEditorX11, AHundredOpeningsLeaveNothingBehind) {
    auto made = instance(kStereoToStereo, EchoMode::synchronous);
    const auto round = [&](int n) {
        ASSERT_EQ(made->openGUI(AAX_eViewContainer_Type_HWND, window->parent()), AAX_SUCCESS) << n;
        made->runGUITimer();
        made->runGUITimer();
        // The first opening is shown before it closes: its paint decodes the module's images.
        if (n == 0) {
            const std::uint32_t child = window->embeddedWindow();
            ASSERT_TRUE(runGUIUntil(*made, *window, [&] { return showsTheBar(*window, child); }));
        }
        ASSERT_EQ(made->closeGUI(), AAX_SUCCESS) << n;
    };
    // What the module keeps (images, fonts) is built by the first opening; the caches of the X
    // connections and the font system grow a little further and settle far below the slack, while
    // a window image left behind would hold a megabyte by itself.
    ostrel::test::expectNoHeapGrowth(100, 1024 * 1024, round);
    EXPECT_TRUE(runGUIUntil(*made, *window, [&] { return window->children().empty(); }))
        << "every window is gone";
    made.reset();
    EXPECT_EQ(module->canUnloadNow(), AAX_SUCCESS);
    // Under AddressSanitizer, LeakSanitizer reports what is left when the test ends.
}

TEST_F(AAXBundleEditorX11, AModuleLoadedAgainShowsItsEditorAgain) {
    // The host unloads the module after its last instance and loads it again later: the editor's
    // font system (GLib types under Pango) must still be there.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        if (load > 0) {
            module.reset();
            std::string error;
            module = AAXModule::load(OSTREL_AAX_BUNDLE, error);
            ASSERT_TRUE(module) << error;
        }
        auto made = instance(kStereoToStereo, EchoMode::synchronous);
        ASSERT_EQ(made->openGUI(AAX_eViewContainer_Type_HWND, window->parent()), AAX_SUCCESS);
        ASSERT_EQ(window->children().size(), 1u);
        const std::uint32_t child = window->children()[0];
        EXPECT_TRUE(runGUIUntil(*made, *window, [&] { return showsTheBar(*window, child); }));
        made->closeGUI();
    }
}
