// The bundle's editor in a real X window (a private Xvfb), as a Linux host shows it: the test host
// lends its plug frame and run loop, the view is attached to the host's window, paints the panel,
// takes a knob drag (the host records the edits, one per batch of pointer moves), zooms through the
// host (resizeView answered with onSize) and is removed, leaving nothing registered and no window,
// a hundred times over.
#include "BundleFixture.h"
#include "XvfbTestSuite.h"
#include "tools/vst3host/HostPlugFrame.h"
#include "tools/vst3host/VST3Editor.h"
#include "tools/vst3host/X11HostWindow.h"

#include <xcb/xcb.h>

#include <functional>

using ostrel::vst::HandlerEvent;
using ostrel::vst::HostPlugFrame;
using ostrel::vst::VST3Editor;
using ostrel::vst::X11HostWindow;

namespace {

// The Decay knob's centre in window pixels at 100 % (the panel starts 52 below the top).
constexpr int kDecayX = 70;
constexpr int kDecayY = 102 + 52;

class BundleEditorX11 : public ostrel::test::XvfbTestSuite<BundleTest> {
protected:
    void SetUp() override {
        if (!xvfbReady())
            GTEST_SKIP() << "Xvfb could not be started";
        BundleTest::SetUp();
        window = std::make_unique<X11HostWindow>(display(), 800, 700);
        ASSERT_TRUE(window->valid());
    }
    void TearDown() override {
        window.reset();
        BundleTest::TearDown();
    }

    std::uint32_t editorWindow() { return window->embeddedWindow(); }
    bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 100; ++i) {
            window->sync();
            host.runFor(50);
            if (done())
                return true;
        }
        return false;
    }

    std::unique_ptr<X11HostWindow> window;
    HostPlugFrame host;
};

TEST_F(BundleEditorX11, AttachedItPaintsTakesAKnobDragZoomsAndLeavesNothingWhenRemoved) {
    VST3Editor editor(plugin->controller(), host);
    std::string error;
    ASSERT_TRUE(editor.open(window->parent(), "X11EmbedWindowID", error)) << error;
    // The frame's redraw, the view's idle and the module's handler run on the host's loop.
    EXPECT_EQ(host.timerIntervals(), (std::vector<Linux::TimerInterval>{20, 30, 33}));
    const std::uint32_t child = editorWindow();
    ASSERT_NE(child, 0u);
    int w = 0, h = 0;
    ASSERT_TRUE(window->size(child, w, h));
    EXPECT_EQ(w, 549);
    EXPECT_EQ(h, 506);
    // Painted: the bar's strip in the editor's colour, the panel's knob below it.
    ASSERT_TRUE(runUntil([&] { return window->pixel(child, 450, 40) == 0x1e1e1e; }));
    EXPECT_NE(window->pixel(child, kDecayX, kDecayY), 0x1e1e1eu);
    EXPECT_NE(window->pixel(child, kDecayX, kDecayY), 0u);

    // A drag upwards on Decay: fifty moves queued at once make few host edits.
    plugin->handler().clear();
    const double before = plugin->controller()->getParamNormalized(3);
    window->press(child, 1, kDecayX, kDecayY);
    for (int i = 1; i <= 50; ++i)
        window->move(child, kDecayX, kDecayY - i, XCB_BUTTON_MASK_1, false);
    window->release(child, 1, kDecayX, kDecayY - 50, XCB_BUTTON_MASK_1);
    ASSERT_TRUE(runUntil([&] { return plugin->handler().eventsOf(HandlerEvent::kEndEdit).size() >= 1; }));
    host.runFor(100);
    const auto performs = plugin->handler().eventsOf(HandlerEvent::kPerformEdit);
    ASSERT_FALSE(performs.empty());
    EXPECT_LE(performs.size(), 4u);
    for (const HandlerEvent& e : performs)
        EXPECT_EQ(e.id, 3u);
    EXPECT_EQ(plugin->handler().eventsOf(HandlerEvent::kBeginEdit).size(), performs.size());
    EXPECT_EQ(plugin->handler().eventsOf(HandlerEvent::kEndEdit).size(), performs.size());
    EXPECT_GT(performs.back().value, before);
    EXPECT_DOUBLE_EQ(plugin->controller()->getParamNormalized(3), performs.back().value);

    // Zoom with the wheel on the bar's percentage: one notch is 5 %. The host is asked for the size
    // and answers with onSize; the window takes it.
    host.resizeRequests.clear();
    window->press(child, 4, 30, 13);
    ASSERT_TRUE(runUntil([&] { return window->size(child, w, h) && w == 576 && h == 531; }));
    ASSERT_FALSE(host.resizeRequests.empty());
    EXPECT_EQ(host.resizeRequests.back().getWidth(), 576);
    EXPECT_EQ(host.resizeRequests.back().getHeight(), 531);
    ViewRect size;
    editor.view()->getSize(&size);
    EXPECT_EQ(size.getWidth(), 576);

    editor.close();
    EXPECT_EQ(host.timerCount(), 0u);
    EXPECT_EQ(host.eventHandlerCount(), 0u);
    EXPECT_EQ(host.refs, 0);
    // The plug-in's own connection destroyed it; the server gets to it in its time.
    EXPECT_TRUE(runUntil([&] { return !window->size(child, w, h); })) << "the editor's window is gone";
}

TEST_F(BundleEditorX11, OpensPaintsAndClosesAHundredTimes) {
    for (int round = 0; round < 100; ++round) {
        VST3Editor editor(plugin->controller(), host);
        std::string error;
        ASSERT_TRUE(editor.open(window->parent(), "X11EmbedWindowID", error))
            << error << " in round " << round;
        host.pump(0);
        editor.close();
        ASSERT_EQ(host.timerCount(), 0u) << round;
        ASSERT_EQ(host.eventHandlerCount(), 0u) << round;
    }
    EXPECT_EQ(host.refs, 0);
}

} // namespace
