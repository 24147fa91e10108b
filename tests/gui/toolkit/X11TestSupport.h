#pragma once
// The X11 tests' fixture: a private Xvfb server for each test suite, a parent window standing in for
// the host's, frames opened in it on a poll run loop, and helpers to wait for the server, send
// synthetic events and read what a window shows.
#include "RunUntil.h"
#include "ToolkitTestSupport.h"
#include "XvfbTestSuite.h"

#include "gui/toolkit/CTextEdit.h"
#include "gui/toolkit/PollRunLoop.h"
#include "tools/vst3host/X11HostWindow.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ostrel::test {

class X11Frame : public XvfbTestSuite<> {
protected:
    void SetUp() override {
        if (!xvfbReady())
            GTEST_SKIP() << "Xvfb could not be started";
        hostWindow = std::make_unique<vst::X11HostWindow>(display(), 400, 300, 10, 10);
        ASSERT_TRUE(hostWindow->valid());
        connection = hostWindow->xcbConnection();
        screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        parent = hostWindow->id();
        loop = makeOwned<PollRunLoop>();
    }
    void TearDown() override {
        hostWindow.reset();
        connection = nullptr;
    }

    CFrame* openFrame(CCoord w, CCoord h, const std::function<void(CFrame*)>& build = {}) {
        auto* frame = new CFrame(CRect(0, 0, w, h), nullptr);
        if (build)
            build(frame);
        IPlatformFrameConfig config{loop};
        if (!frame->open(reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent)),
                         PlatformType::kX11EmbedWindowID, &config)) {
            frame->forget();
            return nullptr;
        }
        return frame;
    }
    // A frame of w x h with one text field at (10, 10, w - 10, 30), shown and settled.
    CFrame* openFrameWithField(CCoord w, CCoord h, CTextEdit*& field, const char* text = "",
                               IControlListener* listener = nullptr) {
        CFrame* frame = openFrame(w, h, [&](CFrame* f) {
            field = new CTextEdit(CRect(10, 10, w - 10, 30), listener, 1, text);
            f->addView(field);
        });
        if (frame)
            settle();
        return frame;
    }
    // The window that has the X input focus now.
    xcb_window_t focusedWindow() {
        auto* r = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
        const xcb_window_t f = r ? r->focus : XCB_NONE;
        free(r);
        return f;
    }
    xcb_window_t windowOf(CFrame* frame) {
        return static_cast<xcb_window_t>(reinterpret_cast<std::uintptr_t>(frame->getSystemWindow()));
    }
    // Runs the loop until the server has answered everything sent so far, then a little longer.
    void settle(int ms = 150) {
        hostWindow->sync();
        loop->runFor(ms);
    }
    // Runs the loop until done() or about 5 s have passed (a loaded machine may be slow to deliver).
    bool runUntil(const std::function<bool()>& done) {
        return ostrel::test::runUntil([&] { settle(50); }, done);
    }

    std::vector<std::uint32_t> screenshot(xcb_window_t w, int width, int height) {
        auto* reply = xcb_get_image_reply(
            connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, width, height, ~0u),
            nullptr);
        std::vector<std::uint32_t> pixels;
        if (!reply)
            return pixels;
        const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
        pixels.assign(data, data + width * height);
        free(reply);
        return pixels;
    }
    void send(xcb_window_t w, std::uint8_t type, std::uint8_t detail, int x, int y, std::uint16_t state,
              std::uint32_t time) {
        vst::sendSyntheticEvent(connection, screen->root, w, type, detail, x, y, state, time);
        xcb_flush(connection);
    }
    std::uint8_t keycodeOf(std::uint32_t keysym) {
        const xcb_setup_t* setup = xcb_get_setup(connection);
        auto* reply = xcb_get_keyboard_mapping_reply(
            connection,
            xcb_get_keyboard_mapping(connection, setup->min_keycode,
                                     setup->max_keycode - setup->min_keycode + 1),
            nullptr);
        std::uint8_t found = 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        const int n = xcb_get_keyboard_mapping_keysyms_length(reply);
        for (int i = 0; i < n && !found; ++i)
            if (syms[i] == keysym)
                found = static_cast<std::uint8_t>(setup->min_keycode + i / reply->keysyms_per_keycode);
        free(reply);
        return found;
    }

    // The parent window, on the test's own connection (the host's).
    std::unique_ptr<vst::X11HostWindow> hostWindow;
    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
    xcb_window_t parent = 0;
    SharedPointer<PollRunLoop> loop;
};

} // namespace ostrel::test
