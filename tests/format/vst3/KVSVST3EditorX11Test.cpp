// The VST 3 editor view in a real X window (a private Xvfb), driven the way a Linux host drives it:
// the test host's plug frame lends its run loop and answers resizeView with onSize; the view is
// attached to the host's window, paints, takes a knob drag (one host edit per batch of pointer
// moves), zooms through the host and is removed, leaving nothing registered, a hundred times over.
#include "format/vst3/KVSVST3ControllerWrapper.h"
#include "format/vst3/KVSVST3EditorWrapper.h"

#include "TempHome.h"
#include "TestProductEditor.h"
#include "gui/engine/KVSAnimKnob.h"
#include "gui/toolkit/X11PlatformFrame.h"
#include "tools/vst3host/HostPlugFrame.h"
#include "tools/vst3host/RecordingComponentHandler.h"
#include "tools/vst3host/XvfbServer.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Korvalis::KVSVST3ControllerWrapper;
using Korvalis::KVSVST3EditorWrapper;
using ostrel::test::makeTestProductEditor;
using ostrel::test::testEditorOf;
using ostrel::test::TestProductEditor;
using ostrel::vst3host::HandlerEvent;
using ostrel::vst3host::HostPlugFrame;
using ostrel::vst3host::RecordingComponentHandler;
using ostrel::vst3host::XvfbServer;

namespace {

XvfbServer* server = nullptr;

class VST3EditorX11 : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = new XvfbServer();
        if (!server->display.empty())
            ::setenv("DISPLAY", server->display.c_str(), 1);
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    void SetUp() override {
        if (server->display.empty())
            GTEST_SKIP() << "Xvfb could not be started";
        connection = xcb_connect(server->display.c_str(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(connection));
        screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        parent = xcb_generate_id(connection);
        const std::uint32_t values[] = {screen->black_pixel};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, parent, screen->root, 0, 0, 900, 740, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
        xcb_map_window(connection, parent);
        xcb_flush(connection);
        controller = new KVSVST3ControllerWrapper();
        ASSERT_EQ(controller->initialize(&hostApplication), kResultOk);
        controller->setComponentHandler(&handler);
    }
    void TearDown() override {
        closeView();
        if (controller) {
            controller->setComponentHandler(nullptr);
            controller->terminate();
            controller->release();
        }
        if (connection) {
            xcb_destroy_window(connection, parent);
            xcb_disconnect(connection);
        }
    }

    // A new view, as createView makes one, attached to the host's window.
    bool openView() {
        view = new KVSVST3EditorWrapper(controller, makeTestProductEditor);
        view->setFrame(&host);
        void* window = reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent));
        return view->attached(window, "X11EmbedWindowID") == kResultOk;
    }
    void closeView() {
        if (!view)
            return;
        if (view->getFrame())
            view->removed();
        view->setFrame(nullptr);
        view->release();
        view = nullptr;
    }
    xcb_window_t viewWindow() const {
        return static_cast<xcb_window_t>(reinterpret_cast<std::uintptr_t>(view->getWindowHandle()));
    }
    // Pumps the host's loop once the server has answered everything sent so far.
    void settle(int ms = 120) {
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        host.runFor(ms);
    }
    bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 100; ++i) {
            settle(50);
            if (done())
                return true;
        }
        return false;
    }
    bool windowSize(xcb_window_t w, int& width, int& height) {
        auto* g = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, w), nullptr);
        if (!g)
            return false;
        width = g->width;
        height = g->height;
        free(g);
        return true;
    }
    std::uint32_t screenPixel(xcb_window_t w, int x, int y) {
        auto* reply = xcb_get_image_reply(
            connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, w, x, y, 1, 1, ~0u), nullptr);
        if (!reply)
            return 0xdeadbeef;
        std::uint32_t pixel = *reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply)) & 0xffffff;
        free(reply);
        return pixel;
    }
    void send(std::uint8_t type, std::uint8_t detail, int x, int y, std::uint16_t state) {
        xcb_button_press_event_t e{};
        e.response_type = type;
        e.detail = detail;
        e.time = ++time;
        e.root = screen->root;
        e.event = viewWindow();
        e.child = XCB_NONE;
        e.event_x = static_cast<std::int16_t>(x);
        e.event_y = static_cast<std::int16_t>(y);
        e.state = state;
        e.same_screen = 1;
        const std::uint32_t mask = type == XCB_BUTTON_PRESS     ? XCB_EVENT_MASK_BUTTON_PRESS
                                   : type == XCB_BUTTON_RELEASE ? XCB_EVENT_MASK_BUTTON_RELEASE
                                                                : XCB_EVENT_MASK_POINTER_MOTION;
        xcb_send_event(connection, 0, viewWindow(), mask, reinterpret_cast<const char*>(&e));
    }

    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
    xcb_window_t parent = 0;
    std::uint32_t time = 1000;
    ostrel::test::TempHome home;
    HostApplication hostApplication;
    RecordingComponentHandler handler;
    HostPlugFrame host;
    KVSVST3ControllerWrapper* controller = nullptr;
    KVSVST3EditorWrapper* view = nullptr;
};

TEST_F(VST3EditorX11, AttachedItPaintsTakesADragZoomsThroughTheHostAndLeavesNothingBehind) {
    ASSERT_TRUE(openView());
    // The frame's redraw, the view's idle and the module's handler run on the host's loop.
    EXPECT_EQ(host.timerIntervals(), (std::vector<Linux::TimerInterval>{20, 30, 33}));
    EXPECT_EQ(host.eventHandlerCount(), 1u);
    const xcb_window_t window = viewWindow();
    ASSERT_NE(window, 0u);

    // Painted: what the window shows is the frame's image.
    const auto& image =
        static_cast<VSTGUI::X11PlatformFrame*>(view->getFrame()->getPlatformFrame())->frameBuffer();
    ASSERT_TRUE(runUntil([&] { return screenPixel(window, 300, 20) == 0x1e1e1e; }));
    for (auto [x, y] : {std::pair{70, 154}, std::pair{477, 442}, std::pair{10, 300}}) {
        const VSTGUI::CColor c = image.pixel(x, y);
        EXPECT_EQ(screenPixel(window, x, y), (std::uint32_t(c.red) << 16) | (c.green << 8) | c.blue)
            << x << "," << y;
    }

    // A knob drag: press, fifty moves up queued at once, release.
    TestProductEditor& editor = *testEditorOf(view->getEditor());
    const double before = editor.knob->getValue();
    handler.clear();
    const int x = 70, y = 154;
    send(XCB_BUTTON_PRESS, 1, x, y, 0);
    for (int i = 1; i <= 50; ++i)
        send(XCB_MOTION_NOTIFY, 0, x, y - i, XCB_BUTTON_MASK_1);
    send(XCB_BUTTON_RELEASE, 1, x, y - 50, XCB_BUTTON_MASK_1);
    xcb_flush(connection);
    ASSERT_TRUE(runUntil([&] { return !editor.knob->isEditing() && editor.knob->getValue() > before; }));
    const auto performs = handler.eventsOf(HandlerEvent::kPerformEdit);
    ASSERT_FALSE(performs.empty());
    EXPECT_LE(performs.size(), 4u) << "the queued moves make few drag steps";
    for (const HandlerEvent& e : performs)
        EXPECT_EQ(e.id, 3u);
    EXPECT_EQ(handler.eventsOf(HandlerEvent::kBeginEdit).size(), performs.size());
    EXPECT_EQ(handler.eventsOf(HandlerEvent::kEndEdit).size(), performs.size());
    EXPECT_DOUBLE_EQ(controller->getParamNormalized(3), performs.back().value);

    // Zoom: the host is asked, answers with onSize, and the window takes the size.
    view->setZoom(1.25);
    EXPECT_EQ(host.resizeRequests.back().getWidth(), 686);
    EXPECT_EQ(host.resizeRequests.back().getHeight(), 632);
    int w = 0, h = 0;
    ASSERT_TRUE(runUntil([&] { return windowSize(window, w, h) && w == 686 && h == 632; }));

    view->removed();
    EXPECT_EQ(host.timerCount(), 0u);
    EXPECT_EQ(host.eventHandlerCount(), 0u);
    settle(20);
    EXPECT_FALSE(windowSize(window, w, h)) << "the window is gone";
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
