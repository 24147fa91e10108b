// The VST 3 editor view in a real X window (a private Xvfb), driven the way a Linux host drives it:
// the test host's plug frame lends its run loop and answers resizeView with onSize; the view is
// attached to the host's window, paints, takes a knob drag (one gesture for the host: one begin edit,
// a perform per batch of pointer moves, one end edit), zooms through the host and is removed,
// leaving nothing registered, a hundred times over.
#include "EditorViewFixture.h"
#include "RunUntil.h"
#include "XvfbTestSuite.h"
#include "core/KVSPresetManager.h"
#include "gui/engine/KVSAnimKnob.h"
#include "gui/toolkit/X11PlatformFrame.h"
#include "tools/vst3host/X11HostWindow.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <memory>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Korvalis::KVSVST3EditorWrapper;
using ostrel::test::testEditorOf;
using ostrel::test::TestProductEditor;
using ostrel::vst::HandlerEvent;
using ostrel::vst::X11HostWindow;

namespace {

// A colour of the frame's image as the X window shows it: 0xRRGGBB.
std::uint32_t shownAs(const VSTGUI::CColor& c) {
    return (std::uint32_t(c.red) << 16) | (c.green << 8) | c.blue;
}

class VST3EditorX11 : public ostrel::test::EditorViewFixture<ostrel::test::XvfbTestSuite<>> {
protected:
    void SetUp() override {
        if (!xvfbReady())
            GTEST_SKIP() << "Xvfb could not be started";
        EditorViewFixture::SetUp();
        window = std::make_unique<X11HostWindow>(display(), 900, 740);
        ASSERT_TRUE(window->valid());
    }
    void TearDown() override {
        EditorViewFixture::TearDown();
        window.reset();
    }

    // A new view, as createView makes one, attached to the host's window.
    bool openView() {
        view = EditorViewFixture::openView(window->parent(), "X11EmbedWindowID");
        return opened;
    }
    void closeView() {
        EditorViewFixture::closeView(view);
        view = nullptr;
    }
    std::uint32_t viewWindow() const {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(view->getWindowHandle()));
    }
    // Pumps the host's loop once the server has answered everything sent so far.
    void settle(int ms = 120) {
        window->sync();
        host.runFor(ms);
    }
    bool runUntil(const std::function<bool()>& done) {
        return ostrel::test::runUntil([&] { settle(50); }, done);
    }

    std::unique_ptr<X11HostWindow> window;
    ostrel::vst::HostPlugFrame& host = plugFrame;
    KVSVST3EditorWrapper* view = nullptr;
};

TEST_F(VST3EditorX11, AttachedItPaintsTakesADragZoomsThroughTheHostAndLeavesNothingBehind) {
    ASSERT_TRUE(openView());
    // The view's idle (which also paints the frame) and the module's handler run on the host's
    // loop; the frame keeps no timer of its own.
    EXPECT_EQ(host.timerIntervals(), (std::vector<Linux::TimerInterval>{30, 33}));
    EXPECT_EQ(host.eventHandlerCount(), 1u);
    const std::uint32_t plugin = viewWindow();
    ASSERT_NE(plugin, 0u);

    // Painted: what the window shows is the frame's image.
    const auto& image =
        static_cast<VSTGUI::X11PlatformFrame*>(view->getFrame()->getPlatformFrame())->frameBuffer();
    ASSERT_TRUE(runUntil([&] { return window->pixel(plugin, 450, 40) == 0x1e1e1e; }));
    for (auto [x, y] : {std::pair{70, 154}, std::pair{477, 442}, std::pair{10, 300}})
        EXPECT_EQ(window->pixel(plugin, x, y), shownAs(image.pixel(x, y))) << x << "," << y;

    // A knob drag: press, fifty moves up queued at once, release.
    TestProductEditor& editor = *testEditorOf(view->getEditor());
    const double before = editor.knob->getValue();
    handler.clear();
    const int x = 70, y = 154;
    window->dragUp(plugin, x, y, 50);
    ASSERT_TRUE(runUntil([&] { return !editor.knob->isEditing() && editor.knob->getValue() > before; }));
    const auto performs = handler.eventsOf(HandlerEvent::kPerformEdit);
    ASSERT_FALSE(performs.empty());
    EXPECT_LE(performs.size(), 4u) << "the queued moves make few drag steps";
    for (const HandlerEvent& e : performs)
        EXPECT_EQ(e.id, 3u);
    ASSERT_EQ(handler.events().size(), performs.size() + 2);
    EXPECT_EQ(handler.events().front(), (HandlerEvent{HandlerEvent::kBeginEdit, 3, 0.0, 0}));
    EXPECT_EQ(handler.events().back(), (HandlerEvent{HandlerEvent::kEndEdit, 3, 0.0, 0}));
    EXPECT_DOUBLE_EQ(controller->getParamNormalized(3), performs.back().value);

    // Zoom, as a restored project brings it: the bar takes it from the preset manager at the next
    // tick; the host is asked, answers with onSize, and the window takes the size.
    controller->getPresetManager()->storeZoom(1.25);
    settle(60);
    EXPECT_EQ(host.resizeRequests.back().getWidth(), 686);
    EXPECT_EQ(host.resizeRequests.back().getHeight(), 632);
    int w = 0, h = 0;
    ASSERT_TRUE(runUntil([&] { return window->size(plugin, w, h) && w == 686 && h == 632; }));

    view->removed();
    EXPECT_EQ(host.timerCount(), 0u);
    EXPECT_EQ(host.eventHandlerCount(), 0u);
    // The frame's own connection destroyed it; the server gets to it in its time.
    EXPECT_TRUE(runUntil([&] { return !window->size(plugin, w, h); })) << "the window is gone";
}

// An open view with nothing changing asks the X server nothing on its ticks: the pointer's place
// comes from the frame's own events. Only while another client holds the pointer grabbed (its
// events go there) does each tick ask again. A value the host changes between ticks is painted on
// the next tick, without a timer of the frame's own.
TEST_F(VST3EditorX11, IdleTicksAskTheServerNothingWhileThePointerIsFollowed) {
    controller->getPresetManager()->storeZoom(1.0); // whatever zoom an earlier test left
    ASSERT_TRUE(openView());
    const std::uint32_t plugin = viewWindow();
    auto* x11 = static_cast<VSTGUI::X11PlatformFrame*>(view->getFrame()->getPlatformFrame());
    ASSERT_TRUE(runUntil([&] { return window->pixel(plugin, 450, 40) == 0x1e1e1e; }));

    // The hand comes into the window: its place is known from the events alone.
    const int queries = x11->getPointerQueries();
    window->pointTo(plugin, 300, 200);
    ASSERT_TRUE(runUntil([&] {
        const KVSPoint p = view->getPointerPosition();
        return p.x == 300 && p.y == 200;
    }));
    host.runFor(300); // ten ticks
    EXPECT_EQ(x11->getPointerQueries(), queries);

    // A value from the host, painted on the next tick.
    const int kx = 70, ky = 102 + 52;
    const VSTGUI::FrameBuffer& image = x11->frameBuffer();
    controller->setParamNormalized(3, 0.0);
    settle(100);
    const std::uint32_t atZero = window->pixel(plugin, kx + 20, ky + 20);
    controller->setParamNormalized(3, 1.0);
    ASSERT_TRUE(runUntil(
        [&] { return window->pixel(plugin, kx + 20, ky + 20) == shownAs(image.pixel(kx + 20, ky + 20)); }));
    EXPECT_NE(window->pixel(plugin, kx + 20, ky + 20), atZero);
    EXPECT_EQ(x11->getPointerQueries(), queries);

    // Another client grabs the pointer (a host's menu, say): every tick asks, until the grab ends.
    xcb_connection_t* other = xcb_connect(display().c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(other));
    auto* grab = xcb_grab_pointer_reply(other,
                                        xcb_grab_pointer(other, 0, window->id(), XCB_EVENT_MASK_BUTTON_PRESS,
                                                         XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                                                         XCB_NONE, XCB_CURRENT_TIME),
                                        nullptr);
    ASSERT_NE(grab, nullptr);
    EXPECT_EQ(grab->status, XCB_GRAB_STATUS_SUCCESS);
    free(grab);
    EXPECT_TRUE(runUntil([&] { return x11->getPointerQueries() >= queries + 5; }));
    xcb_ungrab_pointer(other, XCB_CURRENT_TIME);
    xcb_flush(other);
    // Once a tick has seen the grab end, the asking stops.
    EXPECT_TRUE(ostrel::test::runUntilStill([&] { settle(100); }, [&] { return x11->getPointerQueries(); }));
    const int afterGrab = x11->getPointerQueries();
    host.runFor(300);
    EXPECT_EQ(x11->getPointerQueries(), afterGrab);
    xcb_disconnect(other);
    closeView();
}

TEST_F(VST3EditorX11, OpensAndClosesAHundredTimes) {
    for (int round = 0; round < 100; ++round) {
        ASSERT_TRUE(openView()) << round;
        host.pump(0);
        closeView();
        ASSERT_EQ(host.timerCount(), 0u) << round;
        ASSERT_EQ(host.eventHandlerCount(), 0u) << round;
    }
    EXPECT_EQ(host.refs, 0);
    EXPECT_TRUE(controller->openEditors().empty());
}

} // namespace
