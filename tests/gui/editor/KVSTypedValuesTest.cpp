// Reading typed numbers and mapping them to parameter values: what is accepted, what is refused,
// and that no number of digits overflows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "gui/editor/KVSTypedValues.h"

namespace {

// A comma is a decimal point and spaces are dropped. A k multiplies by 1000 and an m divides by
// 1000: "2.5k" is 2500, "250m" is 0.25 and "k5" is 500. A repeated k counts once, so "1kk5" is
// 1500. Empty text reads as 0, and the control character before 42 is skipped.
TEST(ValidateTypedNumber, ReadsTheFormsPeopleType) {
    struct Case {
        const char* text;
        double number;
    };
    const Case cases[] = {
        {"250", 250},
        {"-6", -6},
        {"+3", 3},
        {"12,5", 12.5},
        {"1 2", 12},
        {"1.2.3", 1.203},
        {"2.5k", 2500},
        {"k5", 500},
        {"250m", 0.25},
        {"1k5k", 1500},
        {"1..5", 1.5},
        {"1...5", 1.05},
        {"1,,5", 1.5},
        {".5", 0.5},
        {"5.", 5},
        {"-.5", -0.5},
        {"0.0", 0},
        {"-0", 0},
        {"-00.00", 0},
        {"-0k", 0},
        {"", 0},
        {"\x01"
         "42",
         42},
        {"1kk5", 1500},
        {"3m.5", 0.0035},
        {"007", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        char text[64];
        // A writable copy is made, since validateTypedNumber takes a non-const buffer; 64 bytes
        // hold every case.
        std::strcpy(text, c.text);
        // No case can produce -999, so a result that was never written would show.
        double number = -999.0;
        ASSERT_TRUE(validateTypedNumber(text, &number));
        EXPECT_NEAR(number, c.number, 1e-12);
        // A typed zero never reads as minus zero.
        if (c.number == 0) {
            EXPECT_FALSE(std::signbit(number));
        }
    }
}

TEST(ValidateTypedNumber, RefusesWhatIsNotANumberAndLeavesTheResultAlone) {
    // An exponent, hex, a second or trailing sign, a tab, or a lone point, k, m or comma is not
    // accepted, and "250ms" fails although "250m" reads.
    for (const char* typed : {"1e2",
                              "12a",
                              "--5",
                              "5-",
                              "1/2",
                              "-",
                              "+-",
                              ".",
                              "..",
                              "k",
                              "kk",
                              ".k",
                              "k.",
                              "-.k",
                              "-k.",
                              "m",
                              "mm",
                              ".m",
                              "m.",
                              "-.m",
                              ",",
                              ",,",
                              ".,",
                              ",.",
                              "250ms",
                              "0x1",
                              "1\t2",
                              "\x01"
                              "\x02"}) {
        SCOPED_TRACE(typed);
        char text[64];
        std::strcpy(text, typed);
        double number = -999.0;
        EXPECT_FALSE(validateTypedNumber(text, &number));
        // A refused entry must leave the output untouched.
        EXPECT_EQ(number, -999.0);
    }
}

TEST(ValidateTypedNumber, AnyNumberOfDigitsStaysFinite) {
    // 400 and 5000 nines are beyond a double's range of about 1.8e308, so the reader must keep the
    // result finite by itself.
    for (size_t digits : {10u, 20u, 400u, 5000u}) {
        SCOPED_TRACE(digits);
        std::string huge(digits, '9');
        double number = 0.0;
        ASSERT_TRUE(validateTypedNumber(&huge[0], &number));
        EXPECT_TRUE(std::isfinite(number));
        EXPECT_GE(number, 9e9);

        std::string negative = "-" + std::string(digits, '9') + "k";
        ASSERT_TRUE(validateTypedNumber(&negative[0], &number));
        EXPECT_TRUE(std::isfinite(number));
        // At 10 digits the k makes about -1e13, which is at most -9e12.
        EXPECT_LE(number, -9e12);

        // Digits after the point never outgrow the number either.
        std::string one = "1." + std::string(digits, '0') + "9";
        ASSERT_TRUE(validateTypedNumber(&one[0], &number));
        EXPECT_NEAR(number, 1.0, 1e-9);
    }
}

// Returns how many replacements were made. Matches are non-overlapping from the left, so "aaaa"
// with "aa" gives two replacements; an empty pattern replaces nothing; and the inserted "kk" is
// not searched again.
TEST(ReplaceSubstring, ReplacesEveryOccurrenceInPlace) {
    struct Case {
        const char* text;
        const char* what;
        const char* with;
        const char* result;
        int count;
    };
    const Case cases[] = {
        {"-6 dB", "dB", "", "-6 ", 1},
        {"1...5", "..", ".", "1..5", 1},
        {"a,b,c", ",", ".", "a.b.c", 2},
        {"none", "x", "y", "none", 0},
        {"", "x", "", "", 0},
        {"abc", "", "z", "abc", 0},
        {"aaaa", "aa", "b", "bb", 2},
        {"k5", "k", "kk", "kk5", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.what);
        // 32 bytes leave room for the one case whose text grows.
        char text[32];
        std::strcpy(text, c.text);
        EXPECT_EQ(replaceSubstring(text, c.what, c.with), c.count);
        EXPECT_STREQ(text, c.result);
    }
}

TEST(TypedValueToNormalised, InvertsTheDisplayedUnits) {
    struct Case {
        int id;
        double number;
        double value;
    };
    // The frequency cases follow a log scale over a factor of 400. For id 5, 500 Hz is 25 times
    // 20, and 20 is 400 to the power 0.5, so 500 gives 0.5.
    const double log400 = std::log10(400.0);
    // Out-of-range numbers are handled differently by id: for id 10, 12.1 clamps to 1, but for id
    // 15 both 18.5 and -19 give 0. A frequency number up to the top of its range in kHz is read as
    // kHz, so for id 7 "20" is 20 kHz and gives 1, while 21 is 21 Hz and gives 0.
    const Case cases[] = {
        {2, 250, 0.5},
        {2, -1, 0},
        {2, 1001, 1},
        {3, 50, 0.5},
        {4, 101, 1},
        {9, -0.5, 0},
        {12, 12.5, 0.125},
        {5, 5, std::log10(200.0) / log400},
        {5, 10, std::log10(400.0) / log400},
        {5, 10.5, 0},
        {5, 24, 0},
        {5, 25, 0},
        {5, 500, 0.5},
        {5, 10001, 1},
        {5, -3, 0},
        {7, 1, std::log10(20.0) / log400},
        {7, 20, 1},
        {7, 21, 0},
        {7, 20001, 1},
        {14, 8, 1},
        {14, 0.8, 0.5},
        {14, 9, 0},
        {14, 800, 0.5},
        {14, 8001, 1},
        {6, 0, 0.5},
        {6, 3, std::sqrt(0.5)},
        {6, 6.5, 1},
        {6, -145, 0},
        {8, -6, 0.25},
        {10, 0, 0.5},
        {10, 12, 1},
        {10, 12.1, 1},
        {10, -6, std::sqrt(0.125)},
        {10, -150, 0},
        {15, -18, 0},
        {15, 0, 0.5},
        {15, 18, 1},
        {15, 18.5, 0},
        {15, -19, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("id " + std::to_string(c.id) + " number " + std::to_string(c.number));
        double value = -1.0;
        ASSERT_TRUE(typedValueToNormalised(c.id, c.number, &value));
        EXPECT_NEAR(value, c.value, 1e-12);
    }
}

TEST(TypedValueToNormalised, ParametersWithoutTypedValuesAreRefused) {
    // The switch ids 11 and 13, and the ids without a value box, are refused, and the output stays
    // untouched.
    for (int id : {-1, 0, 1, 11, 13, 16, 37, 45}) {
        double value = -1.0;
        EXPECT_FALSE(typedValueToNormalised(id, 5, &value)) << id;
        EXPECT_EQ(value, -1.0);
    }
}

} // namespace
