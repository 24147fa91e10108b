// Keyboard focus of a text field in a host's window, under a private Xvfb server: the test's parent
// window stands in for the host. An XEmbed host is asked for the focus and forwards the keys; any
// other host loses the X focus to the field while it is edited. Either way the host taking the focus
// back commits the edit exactly once.
#include "X11TestSupport.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstring>
#include <string>
#include <vector>

namespace ostrel::test {
namespace {

// XEmbed messages.
constexpr std::uint32_t kEmbeddedNotify = 0;
constexpr std::uint32_t kRequestFocus = 3;
constexpr std::uint32_t kFocusIn = 4;
constexpr std::uint32_t kFocusOut = 5;

struct Commits : IControlListener {
    void valueChanged(CControl* c) override { texts.push_back(static_cast<CTextEdit*>(c)->getText()); }
    std::vector<std::string> texts;
};

class X11Focus : public X11Frame {
protected:
    void SetUp() override {
        X11Frame::SetUp();
        if (IsSkipped())
            return;
        frame = openFrameWithField(200, 60, field, "", &commits);
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override {
        if (frame)
            frame->close();
        X11Frame::TearDown();
    }

    std::uint32_t atom(const char* name) {
        auto* r = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                                        nullptr);
        const std::uint32_t a = r ? r->atom : 0;
        free(r);
        return a;
    }
    // An XEmbed message from the host to the frame's window.
    void toFrame(std::uint32_t message, std::uint32_t data1 = 0) {
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = windowOf(frame);
        m.type = atom("_XEMBED");
        m.data.data32[1] = message;
        m.data.data32[3] = data1;
        xcb_send_event(connection, 0, m.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
        xcb_flush(connection);
    }
    // XEmbed messages the host (the parent window's client) received so far.
    std::vector<std::uint32_t> receivedXEmbed() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(connection)) {
            if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
                if (m->window == parent && m->type == atom("_XEMBED"))
                    received.push_back(m->data.data32[1]);
            }
            free(e);
        }
        return received;
    }
    void hostTakesFocus(xcb_window_t to) {
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, to, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
    void type(std::uint32_t keysym) {
        send(windowOf(frame), XCB_KEY_PRESS, keycodeOf(keysym), 0, 0, 0, ++time);
        send(windowOf(frame), XCB_KEY_RELEASE, keycodeOf(keysym), 0, 0, 0, ++time);
    }

    Commits commits;
    CFrame* frame = nullptr;
    CTextEdit* field = nullptr;
    std::vector<std::uint32_t> received;
    std::uint32_t time = 100;
};

TEST_F(X11Focus, AnXEmbedHostIsAskedForTheFocusAndItsFocusOutCommitsOnce) {
    toFrame(kEmbeddedNotify, parent);
    for (const char* typed : {"75", "1"}) {
        SCOPED_TRACE(typed);
        hostTakesFocus(parent);
        settle();
        const std::size_t requestsBefore = receivedXEmbed().size();
        field->takeFocus();
        ASSERT_TRUE(runUntil([&]() { return receivedXEmbed().size() == requestsBefore + 1; }));
        EXPECT_EQ(received.back(), kRequestFocus);
        EXPECT_EQ(focusedWindow(), parent); // the host keeps the X focus and forwards the keys
        toFrame(kFocusIn);
        for (const char* c = typed; *c; ++c)
            type(static_cast<std::uint32_t>(*c));
        ASSERT_TRUE(runUntil([&]() { return field->getEditText() == typed; }));
        // The host takes the focus back; a second notice and an X focus change change nothing more.
        const std::size_t commitsBefore = commits.texts.size();
        toFrame(kFocusOut);
        toFrame(kFocusOut);
        hostTakesFocus(screen->root);
        runUntil([&]() { return !field->isEditing(); });
        settle();
        EXPECT_FALSE(field->isEditing());
        ASSERT_EQ(commits.texts.size(), commitsBefore + 1);
        EXPECT_EQ(commits.texts.back(), typed);
    }
}

TEST_F(X11Focus, AnyOtherHostTakingTheXFocusBackCommitsOnce) {
    hostTakesFocus(parent);
    settle();
    // An editing closed by Return and opened again at once: the focus change of its close, reported
    // late, does not end the new one.
    field->takeFocus();
    ASSERT_TRUE(runUntil([&]() { return focusedWindow() == windowOf(frame); }));
    type('4');
    ASSERT_TRUE(runUntil([&]() { return field->getEditText() == "4"; }));
    VstKeyCode enter;
    enter.virt = VKEY_RETURN;
    frame->onKeyDown(enter);
    EXPECT_FALSE(field->isEditing());
    field->takeFocus();
    settle();
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(commits.texts, std::vector<std::string>{"4"});
    ASSERT_TRUE(runUntil([&]() { return focusedWindow() == windowOf(frame); }));
    type('8');
    ASSERT_TRUE(runUntil([&]() { return field->getEditText() == "8"; }));
    hostTakesFocus(parent);
    runUntil([&]() { return !field->isEditing(); });
    hostTakesFocus(screen->root);
    settle();
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(commits.texts, (std::vector<std::string>{"4", "8"}));
}

} // namespace
} // namespace ostrel::test
