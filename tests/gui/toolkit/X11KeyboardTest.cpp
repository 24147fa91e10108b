// Typing into an open text field under a private Xvfb server, keys sent as real key events (XTEST):
// what the field gets is what the server's keyboard layout types, AltGr levels, dead keys and
// Compose sequences included, also after the layout was switched while the frame was open.
#include "X11TestSupport.h"

#include <gtest/gtest.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <string>

namespace ostrel::test {
namespace {

class X11Keys : public X11Frame {
protected:
    void SetUp() override {
        X11Frame::SetUp();
        if (IsSkipped())
            return;
        // The compose table of the C locale, whatever the machine's locale is.
        ::setenv("LC_ALL", "C", 1);
        auto* reply = xcb_test_get_version_reply(connection, xcb_test_get_version(connection, 2, 1), nullptr);
        if (!reply)
            GTEST_SKIP() << "the server has no XTEST";
        free(reply);
        if (!setLayout("-layout us -option"))
            GTEST_SKIP() << "setxkbmap could not switch the layout";
    }
    void TearDown() override {
        if (connection)
            setLayout("-layout us -option");
        ::unsetenv("LC_ALL");
        X11Frame::TearDown();
    }

    bool setLayout(const std::string& arguments) {
        const std::string command = "setxkbmap -display " + display() + " " + arguments + " 2>/dev/null";
        return std::system(command.c_str()) == 0;
    }
    // Presses the keys in order and releases them in reverse order (a chord), as a user does.
    void chord(const std::vector<std::uint8_t>& keys) {
        for (std::uint8_t k : keys)
            xcb_test_fake_input(connection, XCB_KEY_PRESS, k, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            xcb_test_fake_input(connection, XCB_KEY_RELEASE, *it, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection);
    }
};

TEST_F(X11Keys, TheFieldGetsWhatTheLayoutTypes) {
    // Physical keys, found on the US layout before any switch.
    const std::uint8_t q = keycodeOf('q'), zero = keycodeOf('0'), grave = keycodeOf('`'), e = keycodeOf('e'),
                       o = keycodeOf('o'), c = keycodeOf('c'), space = keycodeOf(' '),
                       shift = keycodeOf(0xffe1), rightAlt = keycodeOf(0xffea);
    for (std::uint8_t k : {q, zero, grave, e, o, c, space, shift, rightAlt})
        ASSERT_NE(k, 0);
    CTextEdit* field = nullptr;
    CFrame* frame = openFrameWithField(200, 60, field);
    ASSERT_NE(frame, nullptr);

    struct Case {
        const char* layout;
        std::vector<std::vector<std::uint8_t>> chords;
        const char* typed;
    };
    const Case cases[] = {
        {"-layout us -option", {{q}, {shift, q}}, "qQ"},
        {"-layout de -option", {{q}, {rightAlt, q}}, "q@"},    // AltGr level
        {"-layout de -option", {{grave}, {e}}, "\xc3\xaa"},    // dead circumflex: ê
        {"-layout de -option", {{grave}, {space}}, "^"},       // the accent alone
        {"-layout fr -option", {{q}, {rightAlt, zero}}, "a@"}, // AZERTY
        {"-layout us -option -option compose:ralt", {{rightAlt}, {o}, {c}}, "\xc2\xa9"}, // Compose: ©
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.layout + std::string(" -> ") + tc.typed);
        ASSERT_TRUE(setLayout(tc.layout));
        field->takeFocus();
        ASSERT_TRUE(runUntil([&]() { return focusedWindow() == windowOf(frame); }));
        for (const auto& keys : tc.chords)
            chord(keys);
        runUntil([&]() { return field->getEditText() == tc.typed; });
        EXPECT_EQ(field->getEditText(), tc.typed);
        field->cancelEditing();
    }
    frame->close();
}

} // namespace
} // namespace ostrel::test
