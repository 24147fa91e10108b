/*
 * Checks the message and clock helpers. Debug output reaches stderr only when the debug switch is
 * exactly "1", and a message box falls back to a prefixed stderr line. Hooks replace both, and
 * hooks also fix the tick count and local time so results are deterministic.
 */
#include "platform/Clock.h"
#include "platform/Messages.h"

#include "EnvironmentVariable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

using namespace ostrel::platform;
using ostrel::test::EnvironmentVariable;

namespace {

// Debug output is for developers: hosts log a plug-in's stderr, so it stays silent there unless
// KVS_OSTREL_DEBUG=1 asks for it. A message box is meant for the user and always shows.
TEST(Messages, DebugOutputIsSilentUnlessAsked) {
    EnvironmentVariable debugSwitch("KVS_OSTREL_DEBUG");
    // Unset, empty, "0" and "yes" all count as off. In each case only the message box's line is
    // captured, and the empty title adds nothing to it.
    for (const char* value : {static_cast<const char*>(nullptr), "", "0", "yes"}) {
        debugSwitch.set(value);
        testing::internal::CaptureStderr();
        debugOutput("\nLooking for *.kvs files in:/tmp/x");
        showMessageBox("Could not open user manual", "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "KVS Ostrel: Could not open user manual\n")
            << (value ? value : "unset");
    }

    debugSwitch.set("1");
    testing::internal::CaptureStderr();
    // With the switch on, a leading newline is dropped and a lone newline writes nothing. The
    // trailing newline is not doubled.
    debugOutput("\nLooking for *.kvs files in:/tmp/x");
    debugOutput("\n");
    debugOutput("next\n");
    // On a terminal each message is one whole line, never glued to the next one.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "KVS Ostrel: Looking for *.kvs files in:/tmp/x\nKVS Ostrel: next\n");
}

// The hooks get the raw text: the debug hook adds no prefix or newline, and nothing reaches
// stderr.
TEST(Messages, HooksReplaceTheDefaults) {
    EnvironmentVariable debugSwitch("KVS_OSTREL_DEBUG");
    debugSwitch.set("1");
    std::string text, title, debug;
    setMessageBoxHook([&](const std::string& x, const std::string& t) { text = x, title = t; });
    setDebugOutputHook([&](const std::string& x) { debug += x; });
    testing::internal::CaptureStderr();
    showMessageBox("Could not open user's preset folder", "/home/u/Documents");
    debugOutput("a");
    debugOutput("b");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(text, "Could not open user's preset folder");
    EXPECT_EQ(title, "/home/u/Documents");
    EXPECT_EQ(debug, "ab");
    // Both hooks capture this test's locals by reference, so they are cleared before the test
    // returns.
    setMessageBoxHook(nullptr);
    setDebugOutputHook(nullptr);
}

TEST(Clock, TicksAdvanceInMilliseconds) {
    const std::uint32_t a = tickCountMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const std::uint32_t b = tickCountMs();
    // Unsigned subtraction keeps the difference right even if the 32-bit counter wraps between the
    // reads. The bound of 25 allows for timer granularity.
    EXPECT_GE(static_cast<std::uint32_t>(b - a), 25u);
    EXPECT_LT(static_cast<std::uint32_t>(b - a), 10000u);

    setTickClockHook([] { return 0xFFFFFFF0u; });
    EXPECT_EQ(tickCountMs(), 0xFFFFFFF0u);
    setTickClockHook(nullptr);
}

TEST(Clock, LocalTimeFormatsThroughItsHook) {
    setLocalTimeHook([](std::tm& t) {
        t = std::tm{};
        t.tm_hour = 14, t.tm_min = 3, t.tm_sec = 27;
        return true;
    });
    char text[16];
    // The hook's fixed time gives eight characters. With a buffer of exactly eight there is no
    // room for the terminator, so the result is 0 and an empty string.
    EXPECT_EQ(formatLocalTime("%H:%M:%S", text, sizeof text), 8u);
    EXPECT_STREQ(text, "14:03:27");
    EXPECT_EQ(formatLocalTime("%H:%M:%S", text, 8), 0u) << "no room for the terminator";
    EXPECT_STREQ(text, "");

    // A failing hook also yields 0 and overwrites the old "x" with an empty string.
    setLocalTimeHook([](std::tm&) { return false; });
    std::strcpy(text, "x");
    EXPECT_EQ(formatLocalTime("%H", text, sizeof text), 0u);
    EXPECT_STREQ(text, "");
    setLocalTimeHook(nullptr);

    std::tm now{};
    EXPECT_TRUE(localTimeNow(now));
    // tm_year counts years from 1900. This only checks that the real clock filled in a plausible
    // year rather than leaving the zeroed struct.
    EXPECT_GE(now.tm_year, 120);
}

} // namespace
