/*
 * Tests the parameter table's free functions: display texts for normalised values, the number and
 * decibel formatters behind them, names, defaults, step counts and flags per id, and the
 * plain-value curves with their inverses. Display and number texts are checked exactly through
 * parameterised suites. Buffers are prefilled, so a call that writes too little or nothing shows
 * up.
 */
#include "core/KVSParameterTable.h"
#include "core/KVSParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

std::string display(int id, double v) {
    char text[64];
    // The buffer is filled with '#' and terminated at 63, so a call that wrote no terminator would
    // return the fill.
    std::memset(text, '#', sizeof text);
    text[63] = '\0';
    getParameterDisplay(id, v, text);
    return text;
}

std::string number(float v, int decimals) {
    // 'untouched' survives whenever formatNumber writes nothing, as for values too long for eight
    // characters or not finite.
    char text[64] = "untouched";
    formatNumber(v, decimals, text);
    return text;
}

struct DisplayCase {
    int id;
    double value;
    const char* text;
};

// Worked cases: PreDelay 0.0999 gives 9.98 ms, below 10, so one decimal is chosen and rounding
// prints 10.0ms, while 0.1 gives exactly 10 and no decimal. MidGain 0.4999 gives -0.0036 dB and
// keeps its sign as -0.0dB. LowGain 0.001 is 0.002, and 6 * log2(0.002) = -53.8. LowFreq 0.75 is
// about 2236 Hz, shown as 2.24kHz.
const DisplayCase kDisplayCases[] = {
    {kParamPreDelay, 0.0, "0.0ms"},
    {kParamPreDelay, 0.0999, "10.0ms"},
    {kParamPreDelay, 0.1, "10ms"},
    {kParamPreDelay, 0.25, "63ms"},
    {kParamPreDelay, 1.0, "1000ms"},
    {kParamDecay, 0.09949, "9.9%"},
    {kParamDecay, 0.0995, "10.0%"},
    {kParamDecay, 0.999, "100%"},
    {kParamDamp, 0.15, "15%"},
    {kParamLowFreq, 0.5, "500Hz"},
    {kParamLowFreq, 0.75, "2.24kHz"},
    {kParamLowFreq, 1.0, "10.0kHz"},
    {kParamHighFreq, 0.5, "1.00kHz"},
    {kParamHighFreq, 0.9, "11.0kHz"},
    {kParamMidFreq, 0.0, "80Hz"},
    {kParamMidFreq, 1.0, "8.00kHz"},
    {kParamLowGain, 0.0, "-oodB"},
    {kParamLowGain, 0.001, "-53.8dB"},
    {kParamLowGain, 0.5, "0.0dB"},
    {kParamLowGain, 1.0, "6.0dB"},
    {kParamHighGain, 1.0, "6.0dB"},
    {kParamOutput, 0.5, "0.0dB"},
    {kParamOutput, 1.0, "12.0dB"},
    {kParamOutput, 0.1, "-27.9dB"},
    {kParamOutput, 0.0, "-oodB"},
    {kParamMidGain, 0.0, "-18.0dB"},
    {kParamMidGain, 0.4999, "-0.0dB"},
    {kParamMidGain, 0.5001, "0.0dB"},
    {kParamMidGain, 1.0, "18.0dB"},
    {kParamMix, 0.0, "Dry"},
    {kParamMix, 0.001, "0.1%"},
    {kParamMix, 1.0, "Wet"},
    {kParamWidth, 0.999, "100%"},
    {kParamWidth, 0.5, "50%"},
    {kParamSize, 0.24, "small"},
    {kParamSize, 0.25, "medium"},
    {kParamSize, 0.75, "large"},
    {kParamVariation, 0.24, "legacy"},
    {kParamVariation, 0.25, "alt 1"},
    {kParamVariation, 0.75, "alt 2"},
    {kParamPower, 0.4999, "Off"},
    {kParamPower, 0.5, "On"},
    {kParamUnnamed, 0.0, " "},
    {kParamUnnamed, 0.7, " "},
    {16, 0.5, ""},
    {kParamOutputMeter, 0.5, ""},
    {44, 1.0, ""},
    {200, 1.0, ""},
    {-1, 0.5, " "},
    // Values outside 0..1 show as the nearest end of the range.
    {kParamSize, 7.0, "large"},
    {kParamVariation, -3.0, "legacy"},
    {kParamMix, 1.5, "Wet"},
    {kParamSize, std::numeric_limits<double>::quiet_NaN(), "small"},
    {kParamDecay, std::numeric_limits<double>::infinity(), "100%"},
};

class DisplayTexts : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayTexts, MatchExactly) {
    const DisplayCase& c = GetParam();
    EXPECT_EQ(display(c.id, c.value), c.text) << "id " << c.id << " value " << c.value;
}

INSTANTIATE_TEST_SUITE_P(ParameterTable, DisplayTexts, ::testing::ValuesIn(kDisplayCases));

struct NumberCase {
    float value;
    int decimals;
    const char* text;
};

// Halves round away from zero (0.5 to 1, -0.5 to -1), and 1234567 with no decimals still gains a
// trailing point within the eight characters.
const NumberCase kNumberCases[] = {
    {123456789.0f, 0, "untouched"},
    {-12345678.0f, 0, "untouched"},
    {0.5f, 0, "1"},
    {-0.5f, 0, "-1"},
    {0.4999f, 0, "0"},
    {9.96f, 1, "10.0"},
    {1234.5678f, 3, "1234.568"},
    {1234567.0f, 0, "1234567."},
    {0.0f, 2, "0.00"},
    {-2.5f, 2, "-2.50"},
    {3.14159f, 7, "3.141590"}, // only 8 characters: the seventh decimal does not fit
    {std::numeric_limits<float>::quiet_NaN(), 1, "untouched"},
    {std::numeric_limits<float>::infinity(), 1, "untouched"},
};

class NumberTexts : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTexts, MatchExactly) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(number(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
}

INSTANTIATE_TEST_SUITE_P(ParameterTable, NumberTexts, ::testing::ValuesIn(kNumberCases));

// Gains print as 6 * log2(g) dB: 2.0 gives 6.0, 0.5 gives -6.00 with two decimals, and both 1e-11
// and NaN show -oodB.
TEST(ParameterTable, GainTextsUseSixDecibelsPerDoubling) {
    char text[32];
    formatGainDb(2.0f, 1, text);
    EXPECT_STREQ(text, "6.0dB");
    formatGainDb(1e-11f, 1, text);
    EXPECT_STREQ(text, "-oodB");
    formatGainDb(std::numeric_limits<float>::quiet_NaN(), 1, text);
    EXPECT_STREQ(text, "-oodB");
    formatGainDb(0.5f, 2, text);
    EXPECT_STREQ(text, "-6.00dB");
}

// Expected values for one id; flags is compared as a plain number.
struct TableRow {
    int id;
    const char* name;
    const char* shortName;
    double defaultValue;
    double startValue; // factory preset 0 for ids 0..15
    int steps;
    int flags;
};

// Id 1 has an empty name, nine steps and a default of 2/9 that differs from its start value 0.2.
// Ids past 15 and -1 read as '-' with every number 0, apart from the flags of 37.
const TableRow kRows[] = {
    {0, "Power", "Power", 1.0, 1.0, 1, 5},
    {1, "", "", 2.0 / 9.0, 0.2, 9, 8},
    {2, "PreDelay", "PreDly", 0.0, 0.0, 0, 9},
    {3, "Decay", "Decay", 0.5, 0.5, 0, 9},
    {4, "Damp", "Damp", 0.15, 0.15, 0, 9},
    {5, "LowFreq", "LowFreq", 0.5, 0.5, 0, 9},
    {6, "LowGain", "LowGain", 0.5, 0.5, 0, 9},
    {7, "HighFreq", "HiFreq", 0.5, 0.5, 0, 9},
    {8, "HighGain", "HiGain", 0.5, 0.5, 0, 9},
    {9, "Mix", "Mix", 1.0, 1.0, 0, 5},
    {10, "Output", "Output", 0.5, 0.5, 0, 5},
    {11, "Size", "Size", 0.5, 0.5, 2, 9},
    {12, "Width", "Width", 1.0, 1.0, 0, 9},
    {13, "Variation", "Var", 0.0, 0.0, 2, 9},
    {14, "MidFreq", "MidFreq", 0.5, 0.5, 0, 9},
    {15, "MidGain", "MidGain", 0.5, 0.5, 0, 9},
    {16, "-", "-", 0.0, 0.0, 0, 0},
    {37, "-", "-", 0.0, 0.0, 0, 2},
    {44, "-", "-", 0.0, 0.0, 0, 0},
    {45, "-", "-", 0.0, 0.0, 0, 0},
    {-1, "-", "-", 0.0, 0.0, 0, 0},
};

TEST(ParameterTable, NamesDefaultsStepsAndFlags) {
    for (const TableRow& row : kRows) {
        SCOPED_TRACE(row.id);
        char text[32] = "x";
        getParameterName(row.id, text);
        EXPECT_STREQ(text, row.name);
        getParameterShortName(row.id, text);
        EXPECT_STREQ(text, row.shortName);
        // Reset to 'x' so that a unit call that wrote nothing would fail: every id has an empty
        // unit.
        std::strcpy(text, "x");
        getParameterUnit(row.id, text);
        EXPECT_STREQ(text, "");
        EXPECT_EQ(getParameterDefault(row.id), row.defaultValue);
        EXPECT_EQ(getParameterStartValue(row.id), row.startValue);
        EXPECT_EQ(getParameterStepCount(row.id), row.steps);
        EXPECT_EQ(getParameterFlags(row.id), row.flags);
    }
}

TEST(ParameterTable, EachContinuousCurveAndItsInverseAgree) {
    // The typed values read numbers back through the inverse: a curve edited without its inverse
    // would make a typed number land elsewhere than the text shows.
    for (KVSProgramParameterId id :
         {kParamPreDelay, kParamDecay, kParamDamp, kParamLowFreq, kParamLowGain, kParamHighFreq,
          kParamHighGain, kParamMix, kParamOutput, kParamWidth, kParamMidFreq, kParamMidGain}) {
        for (int i = 0; i <= 100; ++i) {
            const double v = i / 100.0;
            // 101 points per id, 0 to 1 in hundredths, each mapped to plain units and back to
            // within 1e-12.
            EXPECT_NEAR(getParameterNormalisedValue(id, getParameterPlainValue(id, v)), v, 1e-12)
                << id << " " << v;
        }
    }
}

TEST(ParameterTable, StepCurvesAndIdsWithoutACurve) {
    EXPECT_EQ(getParameterPlainValue(kParamPower, 0.4), 0.0);
    EXPECT_EQ(getParameterPlainValue(kParamPower, 0.6), 1.0);
    EXPECT_EQ(getParameterPlainValue(kParamVariation, 0.5), 1.0);
    EXPECT_EQ(getParameterPlainValue(kParamVariation, 1.0), 2.0);
    // Size: each step a square root of two larger than the one below.
    EXPECT_NEAR(getParameterPlainValue(kParamSize, 1.0) / getParameterPlainValue(kParamSize, 0.5),
                std::sqrt(2.0), 1e-12);
    // Ids without a curve, the unnamed one included, map to 0 in both directions.
    for (int id : {-1, int{kParamUnnamed}, 16, 45}) {
        EXPECT_EQ(getParameterPlainValue(id, 0.7), 0.0) << id;
        EXPECT_EQ(getParameterNormalisedValue(id, 0.7), 0.0) << id;
    }
    // Outside 0..1 the nearest end, NaN as 0.
    EXPECT_EQ(getParameterPlainValue(kParamPreDelay, 2.0), 1000.0);
    // -18 is the bottom of the MidGain curve itself; the engine's limit of -15 only applies later.
    EXPECT_EQ(getParameterPlainValue(kParamMidGain, std::numeric_limits<double>::quiet_NaN()), -18.0);
}

TEST(ParameterTable, EveryDisplayTextOfEveryIdFitsTheBuffer) {
    // Sweep all ids and a dense set of values: texts stay within 16 characters.
    for (int id = -2; id < 50; ++id) {
        for (int i = 0; i <= 1000; ++i) {
            char text[64];
            // Zeroed so that strlen stops within the buffer even if a text were written without a
            // terminator.
            std::memset(text, 0, sizeof text);
            getParameterDisplay(id, i / 1000.0, text);
            EXPECT_LT(std::strlen(text), 16u) << id << " " << i;
        }
    }
}

} // namespace
