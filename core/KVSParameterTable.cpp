/*
 * Converts normalised 0..1 parameter values into engine units, display texts and host names, and
 * back, using a fixed 16-row table and a set of curve constants. getParameterDisplay clamps the
 * value, runs it through getParameterPlainValue and hands the result to formatNumber or
 * formatGainDb, so the text always shows the same curve the engine is fed. The inverse curves in
 * getParameterNormalisedValue read the same constants, so any change to a constant moves both
 * directions together. Apart from constant tables nothing here keeps state; getParameterStartValue
 * asks the factory presets for every call.
 */
#include "core/KVSParameterTable.h"

#include "core/KVSFactoryPresets.h"
#include "core/KVSParameterIds.h"

#include <cmath>
#include <cstring>

namespace {

// One row per program parameter; rows are read only after inTable has checked the id.
struct Entry {
    const char* shortName;
    double defaultValue;
    int steps;
    int flags;
};

// Power, Mix and Output stay when a factory preset is loaded; the others are stored in programs.
constexpr int kAutomatableKept = kParamFlagAutomatable | kParamFlagKept;
constexpr int kAutomatableProgram = kParamFlagAutomatable | kParamFlagProgram;

// Indexed directly by id, so the rows must stay in KVSProgramParameterId order. Id 1's default 2/9
// with 9 steps lies exactly on step 2.
const Entry kTable[16] = {
    {"Power", 1.0, 1, kAutomatableKept},
    {"", 2.0 / 9.0, 9, kParamFlagProgram}, // stored, never automated
    {"PreDly", 0.0, 0, kAutomatableProgram},
    {"Decay", 0.5, 0, kAutomatableProgram},
    {"Damp", 0.15, 0, kAutomatableProgram},
    {"LowFreq", 0.5, 0, kAutomatableProgram},
    {"LowGain", 0.5, 0, kAutomatableProgram},
    {"HiFreq", 0.5, 0, kAutomatableProgram},
    {"HiGain", 0.5, 0, kAutomatableProgram},
    {"Mix", 1.0, 0, kAutomatableKept},
    {"Output", 0.5, 0, kAutomatableKept},
    {"Size", 0.5, 2, kAutomatableProgram},
    {"Width", 1.0, 0, kAutomatableProgram},
    {"Var", 0.0, 2, kAutomatableProgram},
    {"MidFreq", 0.5, 0, kAutomatableProgram},
    {"MidGain", 0.5, 0, kAutomatableProgram},
};

// The curves. Each constant is used by the curve and its inverse alike.
// Frequencies: the lowest frequency times the ratio to the power of the value.
struct FrequencyCurve {
    double lowestHz;
    double ratio;
};
// Worked ranges: LowFreq 25 Hz at 0, 25 * 20 = 500 Hz at 0.5 and 10000 Hz at 1. HighFreq spans
// 50..20000 Hz and MidFreq 80..8000 Hz.
constexpr FrequencyCurve kLowFreqCurve{25.0, 400.0};
constexpr FrequencyCurve kHighFreqCurve{50.0, 400.0};
constexpr FrequencyCurve kMidFreqCurve{80.0, 100.0};
// The value is squared first, so 0.5 gives 0.25 * 1000 = 250 ms.
constexpr double kMaxPreDelayMs = 1000.0; // on a square curve
constexpr double kPercent = 100.0;
constexpr double kMaxShelfGain = 2.0;  // LowGain and HighGain: unity in the middle
// 0.5 gives 4 * 0.25 = 1.0, which is unity; 1.0 gives a gain of 4.
constexpr double kMaxOutputGain = 4.0; // on a square curve: unity in the middle
// MidGain runs from -18 dB at 0 through 0 dB at 0.5 to +18 dB at 1.
constexpr double kMidGainSpanDb = 36.0;
constexpr double kMidGainCutDb = 18.0; // the bottom of the range
// Size: the room scale of the small step; each step is a square root of two larger.
constexpr double kSmallRoomScale = 0.707070707;

double frequencyHz(const FrequencyCurve& curve, double v) {
    return curve.lowestHz * std::pow(curve.ratio, v);
}

// Inverse of frequencyHz: 500 Hz on the LowFreq curve gives log10(20) / log10(400) = 0.5. A
// frequency of zero or below has no finite result.
double frequencyValue(const FrequencyCurve& curve, double hz) {
    return std::log10(hz / curve.lowestHz) / std::log10(curve.ratio);
}

bool inTable(int id) {
    return id >= 0 && id < kNumProgramParameters;
}

// Percent-like values: one decimal below 10, none from 10 on.
void formatWithUnit(float v, const char* unit, char* out) {
    // The unit is appended straight after the number, so out must already hold room for both.
    formatNumber(v, v < 10.0f ? 1 : 0, out);
    std::strcat(out, unit);
}

// Below 1000 Hz the text is whole hertz, e.g. "500Hz". Above that it switches to kHz with two
// decimals under 10 kHz and one from there on: 1500 Hz gives "1.50kHz" and 12000 Hz gives
// "12.0kHz".
void formatFrequency(double hz, char* out) {
    const float f = static_cast<float>(hz);
    if (f < 1000.0f) {
        formatNumber(f, 0, out);
        std::strcat(out, "Hz");
        return;
    }
    const float k = f * 0.001f;
    formatNumber(k, k < 10.0f ? 2 : 1, out);
    std::strcat(out, "kHz");
}

// Hosts list a parameter without a name as a blank or numbered entry.
constexpr const char* kReservedName = "Reserved";

// Among the names, only id 1's is empty, so it is the only one renamed here.
void nameIfUnnamed(char* out) {
    if (out[0] == '\0')
        std::strcpy(out, kReservedName);
}

} // namespace

// The negated comparison also catches NaN, because every comparison with NaN is false. +infinity
// ends up as 1.
double clampNormalised(double value) {
    if (!(value >= 0.0))
        return 0.0; // NaN too
    return value > 1.0 ? 1.0 : value;
}

// Expects a clamped value. 0.24 gives int(0.98) = 0, 0.25 gives 1, 0.75 gives 2 and 1.0 gives
// int(2.5) = 2, so the results can index the three-entry name arrays below.
int threeWayStep(double value) {
    return static_cast<int>(2.0 * value + 0.5);
}

void getParameterShortName(int id, char* out) {
    std::strcpy(out, inTable(id) ? kTable[id].shortName : "-");
}

void getParameterHostName(int id, char* out) {
    getParameterName(id, out);
    nameIfUnnamed(out);
}

void getParameterHostShortName(int id, char* out) {
    getParameterShortName(id, out);
    nameIfUnnamed(out);
}

void getParameterUnit(int, char* out) {
    out[0] = '\0';
}

double getParameterDefault(int id) {
    return inTable(id) ? kTable[id].defaultValue : 0.0;
}

// Fills a whole preset on each call. Ids outside the table get the table default, which is 0.0 for
// them.
double getParameterStartValue(int id) {
    if (!inTable(id))
        return getParameterDefault(id);
    double preset[kNumProgramParameters] = {};
    getFactoryPreset(0, preset, nullptr, nullptr);
    return preset[id];
}

int getParameterStepCount(int id) {
    return inTable(id) ? kTable[id].steps : 0;
}

int getParameterFlags(int id) {
    if (inTable(id))
        return kTable[id].flags;
    // Apart from the table rows, the meter is the only id that carries a flag.
    return id == kParamOutputMeter ? kParamFlagOutput : 0;
}

double getParameterPlainValue(int id, double value) {
    const double v = clampNormalised(value);
    switch (id) {
        case kParamPower: return static_cast<int>(v + 0.5);
        case kParamPreDelay: return v * v * kMaxPreDelayMs;
        case kParamDecay:
        case kParamDamp:
        case kParamMix: return v * kPercent;
        case kParamLowFreq: return frequencyHz(kLowFreqCurve, v);
        case kParamHighFreq: return frequencyHz(kHighFreqCurve, v);
        case kParamMidFreq: return frequencyHz(kMidFreqCurve, v);
        case kParamLowGain:
        case kParamHighGain: return kMaxShelfGain * v;
        case kParamOutput: return kMaxOutputGain * v * v;
        // Step 0 gives the small scale itself, step 1 that scale times the square root of two, and
        // step 2 twice it.
        case kParamSize: return std::pow(2.0, threeWayStep(v) * 0.5) * kSmallRoomScale;
        case kParamWidth: return v;
        case kParamVariation: return threeWayStep(v);
        case kParamMidGain: return kMidGainSpanDb * v - kMidGainCutDb;
        default: return 0.0; // id 1 and everything outside 0..15
    }
}

// Nothing is clamped here. Power, Size, Variation and id 1 answer 0 because they have no
// continuous curve.
double getParameterNormalisedValue(int id, double plain) {
    switch (id) {
        case kParamPreDelay: return std::sqrt(plain / kMaxPreDelayMs);
        case kParamDecay:
        case kParamDamp:
        case kParamMix: return plain * 0.01; // not plain / kPercent: that can differ in the last bit
        case kParamLowFreq: return frequencyValue(kLowFreqCurve, plain);
        case kParamHighFreq: return frequencyValue(kHighFreqCurve, plain);
        case kParamMidFreq: return frequencyValue(kMidFreqCurve, plain);
        case kParamLowGain:
        case kParamHighGain: return plain / kMaxShelfGain;
        case kParamOutput: return std::sqrt(plain / kMaxOutputGain);
        case kParamWidth: return plain;
        case kParamMidGain: return (plain + kMidGainCutDb) / kMidGainSpanDb;
        default: return 0.0;
    }
}

// The negative-id check comes before out is cleared, which is why negative ids give " " while ids
// from 16 on give "".
void getParameterDisplay(int id, double value, char* out) {
    if (id < 0) {
        std::strcpy(out, " ");
        return;
    }
    out[0] = '\0';
    if (id >= kNumProgramParameters)
        return;

    // Hosts may ask for any double; the texts are defined on 0..1.
    const double v = clampNormalised(value);
    const double plain = getParameterPlainValue(id, v);

    switch (id) {
        case kParamPower: std::strcpy(out, v >= 0.5 ? "On" : "Off"); break;
        case kParamUnnamed: std::strcpy(out, " "); break;
        case kParamPreDelay: formatWithUnit(static_cast<float>(plain), "ms", out); break;
        case kParamDecay:
        case kParamDamp: formatWithUnit(static_cast<float>(plain), "%", out); break;
        // The exact ends get words; anything between is a percent, e.g. 0.5 shows as "50%".
        case kParamMix:
            if (v >= 1.0)
                std::strcpy(out, "Wet");
            else if (v <= 0.0)
                std::strcpy(out, "Dry");
            else
                formatWithUnit(static_cast<float>(plain), "%", out);
            break;
        case kParamLowFreq:
        case kParamHighFreq:
        case kParamMidFreq: formatFrequency(plain, out); break;
        case kParamLowGain:
        case kParamHighGain:
        // The gain parameters show decibels of their linear gain: Output at 0.5 is 1.0 and shows
        // "0.0dB", while a shelf at 0 shows "-oodB".
        case kParamOutput: formatGainDb(static_cast<float>(plain), 1, out); break;
        case kParamSize: {
            static const char* const kSizes[3] = {"small", "medium", "large"};
            std::strcpy(out, kSizes[threeWayStep(v)]);
            break;
        }
        case kParamVariation: {
            static const char* const kVariations[3] = {"legacy", "alt 1", "alt 2"};
            std::strcpy(out, kVariations[threeWayStep(v)]);
            break;
        }
        case kParamWidth:
            formatNumber(static_cast<float>(plain * kPercent), 0, out);
            std::strcat(out, "%");
            break;
        case kParamMidGain:
            formatNumber(static_cast<float>(plain), 1, out);
            std::strcat(out, "dB");
            break;
    }
}

void formatNumber(float value, int decimals, char* out) {
    if (decimals < 0)
        decimals = 0;
    if (decimals > 7)
        decimals = 7;

    // Half a step of the last kept decimal or more rounds away from zero.
    double v = value;
    // With at most 7 decimals, p is at most 10000000, which fits in an int.
    const int p = static_cast<int>(std::pow(10.0, decimals));
    const double g = p * v;
    const double r = g - std::trunc(g);
    // Using a threshold slightly under one half also rounds values that sit just below .5 once the
    // float is widened to double. Rounding happens by adding one step to g and letting the later
    // digit cut drop the rest: 2.5 with 0 decimals becomes 3.5 and is shown as "3".
    if (r >= 0.49999)
        v = std::pow(0.1, decimals) * (g + 1.0);
    else if (r <= -0.49999)
        v = std::pow(0.1, decimals) * (g - 1.0);

    const bool negative = v < 0.0;
    const double magnitude = negative ? -v : v;
    // The limits keep the sign and integer digits within 8 characters, so the integer and text
    // buffers cannot overflow.
    if (std::isnan(magnitude) || magnitude > (negative ? 9999999.0 : 99999999.0))
        return;

    // Integer part, written from its last digit backwards.
    char integer[16];
    int n = 0;
    double rest = std::floor(magnitude);
    // A do-while, so a magnitude below 1 still writes the digit "0".
    do {
        integer[n++] = static_cast<char>('0' + static_cast<int>(std::fmod(rest, 10.0)));
        rest = std::floor(rest / 10.0);
    } while (rest >= 1.0);

    char text[24];
    int count = 0;
    if (negative)
        text[count++] = '-';
    while (n > 0)
        text[count++] = integer[--n];
    text[count++] = '.';
    const int point = count - 1;

    if (count >= 8) {
        text[count] = '\0';
        std::strcpy(out, text);
        return;
    }

    // Fraction digits up to 8 characters, produced from the last to the first.
    const int fractionDigits = 8 - count;
    // After scaling, the integer digits of f are the fraction digits; each pass takes the last one
    // with fmod and then divides by 10.
    double f = std::fmod(magnitude, 1.0) * std::pow(10.0, fractionDigits);
    for (int i = fractionDigits - 1; i >= 0; --i) {
        if (f <= 0.0) {
            text[count + i] = '0';
        } else {
            text[count + i] = static_cast<char>('0' + static_cast<int>(std::fmod(f, 10.0)));
            f /= 10.0;
        }
    }
    count += fractionDigits;
    text[count] = '\0';

    // The text is cut at the point for 0 decimals, or just after the requested decimals when that
    // many were produced. Otherwise it keeps what fits in 8 characters.
    if (decimals == 0)
        text[point] = '\0';
    else if (point + 1 + decimals < count)
        text[point + 1 + decimals] = '\0';
    std::strcpy(out, text);
}

void formatGainDb(float gain, int decimals, char* out) {
    // The negated comparison sends zero, negative gains and NaN to "-oodB" before any log10 is
    // taken.
    if (!(static_cast<double>(gain) > 1e-11)) {
        std::strcpy(out, "-oodB");
        return;
    }
    // 6 * log10(gain) / log10(2) is 6 dB per doubling: a gain of 2 gives "6.0dB", 4 gives "12.0dB"
    // and 0.5 gives "-6.0dB".
    const float l = std::log10(gain);
    const float six = l * 6.0f;
    const float d = static_cast<float>(six / std::log10(2.0));
    out[0] = '\0';
    formatNumber(d, decimals, out);
    std::strcat(out, "dB");
}
