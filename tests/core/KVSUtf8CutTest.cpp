// Cutting texts to a byte limit on UTF-8 character boundaries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/KVSUtf8Cut.h"

// utf8CutLength returns the longest prefix within max bytes that does not end inside a character:
// "a" plus a 3-byte character is 4 bytes, so max 2 or 3 keeps only the 1. Runs of continuation
// bytes with no lead byte are cut as plain bytes.
TEST(Utf8Cut, NeverEndsInsideACharacter) {
    const std::string e = "\xC3\xA9";            // 2 bytes
    const std::string euro = "\xE2\x82\xAC";     // 3 bytes
    const std::string clef = "\xF0\x9D\x84\x9E"; // 4 bytes
    struct Case {
        std::string text;
        size_t max;
        size_t kept;
    };
    const Case cases[] = {
        {"abc", 3, 3},
        {"abcd", 3, 3},
        {"ab" + e, 3, 2},
        {"ab" + e, 4, 4},
        {"a" + euro, 2, 1},
        {"a" + euro, 3, 1},
        {"a" + euro, 4, 4},
        {clef + "x", 3, 0},
        {clef + "x", 4, 4},
        {std::string("ab\x80\x80\x80\x80z"), 4, 4}, // not UTF-8: a plain byte cut
        {std::string("ab\x80\x80z"), 3, 3},
        {"a" + e + "\x80z", 3, 3}, // a whole character, then a stray byte
        {"", 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8CutLength(c.text.c_str(), c.max), c.kept) << c.text << " " << c.max;
}

// The size counts the terminator: 8 bytes hold 7 text bytes, which would end inside the trailing
// 2-byte character, so 6 are kept and the rest of out is zeroed.
TEST(Utf8Cut, CopyZeroesTheRestAndHandlesOverlap) {
    char out[8];
    std::memset(out, 'x', sizeof out);
    copyUtf8Cut(out, "abcdef\xC3\xA9", sizeof out);
    EXPECT_STREQ(out, "abcdef");
    EXPECT_EQ(out[7], 0);
    char same[8] = "abc";
    copyUtf8Cut(same, same + 1, sizeof same);
    EXPECT_STREQ(same, "bc");
    copyUtf8Cut(out, nullptr, sizeof out);
    EXPECT_STREQ(out, "");
}

// Up to three leading continuation bytes are skipped; four cannot belong to one character, so none
// are skipped.
TEST(Utf8Cut, LeadSkipStepsOverContinuationBytes) {
    EXPECT_EQ(utf8LeadSkip("abc", 3), 0u);
    EXPECT_EQ(utf8LeadSkip("\xA9z", 2), 1u);
    EXPECT_EQ(utf8LeadSkip("\x82\xACz", 3), 2u);
    EXPECT_EQ(utf8LeadSkip("\x80\x80\x80\x80z", 5), 0u); // not UTF-8: nothing skipped
}
