// Estimated character widths and shortening a text to a width, keeping its end.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "gui/engine/KVSPresetBarText.h"

TEST(PresetBarCharWidth, FollowsTheWidthTable) {
    struct Case {
        const char* characters;
        int width;
    };
    const Case cases[] = {
        {"il", 3},
        {" .Ifj", 4},
        {"!()-[]rt", 5},
        {"*", 6},
        {"0123456789<>?_bghopuz", 8},
        {"BCEFNSTXZa", 9},
        {"ADHKOPQRUVY", 10},
        {"Gmw", 11},
        {"M", 12},
        {"W", 14},
        {"@", 15},
        {"JLcdeknqsvxy\"#$%&',/:;=\\^`{|}~\t", 7},
    };
    for (const Case& c : cases)
        for (const char* p = c.characters; *p; ++p)
            EXPECT_EQ(presetBarCharWidth(*p), c.width) << "'" << *p << "'";
    EXPECT_EQ(presetBarCharWidth('\0'), 0);
    EXPECT_EQ(presetBarCharWidth(static_cast<char>(0x7f)), 7);
    EXPECT_EQ(presetBarCharWidth(static_cast<char>(0x80)), 7);
    EXPECT_EQ(presetBarCharWidth(static_cast<char>(0xff)), 7);
}

TEST(FitTextToWidth, ShortensKeepingTheEnd) {
    struct Case {
        const char* text;
        double width;
        const char* result;
    };
    const Case cases[] = {
        // 7 x 14 = 98 fits a budget of 98 (97.5 rounds half up).
        {"Default", 208, "Default"},
        {"Default", 97.5, "Default"},
        // Budget 97: too narrow for 7 x "W", but the measured walk never reaches the budget.
        {"Default", 97.4, "Default"},
        // The last 9 characters "VWXYZabcd" weigh 83: budget 160 - 83 + 4 = 81, reached by the
        // 9th character: the text ends at 8 with its last three characters turned into "...".
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcd", 160, "ABCDE...VWXYZabcd"},
        // Budget 100 - 83 + 4 = 21, reached at index 2: no "...", only the end is appended.
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcd", 100, "ABVWXYZabcd"},
        // Up to 9 characters keep half of them.
        {"WWWWWWWW", 50, "WWWW"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        char buffer[128];
        std::strcpy(buffer, c.text);
        fitTextToWidth(buffer, c.width);
        EXPECT_STREQ(buffer, c.result) << c.text << " in " << c.width;
    }
}

TEST(FitTextToWidth, MeasuresOnlyTheFirst63Characters) {
    const std::string text = std::string(54, 'x') + "123456789" + "TAIL567";
    ASSERT_EQ(text.size(), 70u);
    char buffer[128];

    // 63 x 14 fits: the text stays whole, its tail included.
    std::strcpy(buffer, text.c_str());
    fitTextToWidth(buffer, 882);
    EXPECT_EQ(std::string(buffer), text);

    // Cut: the kept end is characters 55 to 63, the rest behind them is dropped.
    std::strcpy(buffer, text.c_str());
    fitTextToWidth(buffer, 100);
    EXPECT_STREQ(buffer, "x...123456789");
}

TEST(FitTextToWidth, UnusableWidthsLeaveNoRoomAndNeverFail) {
    for (double width :
         {-50.0, 0.0, std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
        char buffer[64] = "Preset name";
        fitTextToWidth(buffer, width);
        EXPECT_STREQ(buffer, "eset name") << width; // cut at once: only the end is kept
    }
    char wide[64] = "Preset name";
    fitTextToWidth(wide, std::numeric_limits<double>::infinity());
    EXPECT_STREQ(wide, "Preset name");
    fitTextToWidth(nullptr, 100);
}

// A name of two-byte characters: neither the cut, the "..." nor the kept end may split one.
TEST(FitTextToWidth, NeverSplitsAUtf8Character) {
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "\xC3\xA9"; // 60 bytes
    for (double width : {100.0, 150.0, 200.0, 300.0}) {
        char buffer[64];
        std::strcpy(buffer, text.c_str());
        fitTextToWidth(buffer, width);
        const std::string out = buffer;
        const size_t dots = out.find("...");
        ASSERT_NE(dots, std::string::npos) << width;
        const std::string head = out.substr(0, dots), tail = out.substr(dots + 3);
        EXPECT_EQ(head.size() % 2, 0u) << width;
        EXPECT_EQ(tail.size() % 2, 0u) << width;
        for (size_t i = 0; i < head.size(); i += 2)
            EXPECT_EQ(head.substr(i, 2), "\xC3\xA9") << width;
        for (size_t i = 0; i < tail.size(); i += 2)
            EXPECT_EQ(tail.substr(i, 2), "\xC3\xA9") << width;
    }
    // 63 bytes measured: a character straddling byte 63 is left out whole.
    char longer[80];
    std::string odd = "a" + text + text; // 121 bytes; byte 63 is inside a character
    std::strncpy(longer, odd.c_str(), sizeof longer - 1);
    longer[sizeof longer - 1] = 0;
    fitTextToWidth(longer, 100);
    const std::string out = longer;
    EXPECT_EQ((out.size() - out.find("...") - 3) % 2, 0u);
}
