#include "gui/editor/KVSTypedValues.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/KVSParameterTable.h"

namespace {

// Texts refused as they were typed (after a leading control character): a point or a unit letter
// without any digit.
const char* const kRefusedTexts[] = {".", "..", "k",  "kk", ".k", "k.", "-.k", "-k.",
                                     "m", "mm", ".m", "m.", ",",  ",,", ".,",  ",."};

// Fraction digits beyond these change nothing a double can hold.
constexpr int kMaxFractionDigits = 17;
// The whole part stops growing here: such a number is past the end of every range anyway, and
// it stays finite however many digits are typed.
constexpr double kHugeNumber = 1e300;

void replaceEach(char* text, const char* const* whats, int count, const char* with) {
    for (int i = 0; i < count; ++i)
        replaceSubstring(text, whats[i], with);
}

// A frequency typed in Hz, or in kHz up to kHzLimit; log scale from lowest over ratio.
double typedFrequency(double n, double kHzLimit, double lowest, double highest, double ratio) {
    if (n <= kHzLimit) {
        if (n <= 0.0)
            return 0.0;
        return std::log10(n * 1000.0 / lowest) / std::log10(ratio);
    }
    if (n < lowest)
        return 0.0;
    if (n > highest)
        return 1.0;
    return std::log10(n / lowest) / std::log10(ratio);
}

// A shelf gain in dB: 6 dB per doubling, unity at 0.5.
double typedShelfGain(double n) {
    if (n < -144.0)
        return 0.0;
    if (n > 6.0)
        return 1.0;
    return std::pow(2.0, n / 6.0) * 0.5;
}

} // namespace

int replaceSubstring(char* text, const char* what, const char* with) {
    if (!text || !what || !*what)
        return 0;
    if (!with)
        with = "";
    const size_t whatLength = std::strlen(what);
    std::string result;
    int count = 0;
    const char* rest = text;
    while (const char* hit = std::strstr(rest, what)) {
        result.append(rest, hit);
        result.append(with);
        rest = hit + whatLength;
        ++count;
    }
    if (count == 0)
        return 0;
    result.append(rest);
    std::memcpy(text, result.c_str(), result.size() + 1);
    return count;
}

bool validateTypedNumber(char* text, double* number) {
    if (!text || !number)
        return false;
    char* s = text;
    if (static_cast<unsigned char>(s[0]) >= 1 && static_cast<unsigned char>(s[0]) <= 31)
        ++s;
    for (const char* refused : kRefusedTexts)
        if (std::strcmp(s, refused) == 0)
            return false;

    replaceSubstring(s, "+", "");
    replaceSubstring(s, " ", "");
    static const char* const kCommas[] = {".,", ",.", ",,", ","};
    replaceEach(s, kCommas, 4, ".");
    replaceSubstring(s, "..", ".");
    static const char* const kThousands[] = {"kk", ".k", "k."};
    replaceEach(s, kThousands, 3, "k");
    static const char* const kThousandths[] = {".m", "m.", "mm"};
    replaceEach(s, kThousandths, 3, "m");

    const char* c = s;
    const bool negative = *c == '-';
    if (negative) {
        ++c;
        if (!*c)
            return false;
    }
    double whole = 0.0;
    double fraction = 0.0;
    int fractionDigits = 0;
    bool point = false;
    double factor = 1.0;
    for (; *c; ++c) {
        int digit;
        if (*c >= '0' && *c <= '9') {
            digit = *c - '0';
        } else if (*c == '.' || *c == 'k' || *c == 'm') {
            if (*c == 'k')
                factor = 1000.0;
            else if (*c == 'm')
                factor = 0.001;
            if (!point) {
                point = true;
                continue;
            }
            digit = 0; // a later point counts as a 0 digit
        } else {
            return false;
        }
        if (!point) {
            if (whole < kHugeNumber)
                whole = whole * 10.0 + digit;
        } else if (fractionDigits < kMaxFractionDigits) {
            fraction = fraction * 10.0 + digit;
            ++fractionDigits;
        }
    }
    double n = (whole + fraction / std::pow(10.0, fractionDigits)) * factor;
    if (negative)
        n = -n;
    // A typed zero ("-0", "-0.00k", ...) never reads as minus zero.
    if (n == 0.0)
        n = 0.0;
    *number = n;
    return true;
}

bool typedValueToNormalised(int id, double n, double* value) {
    if (!value)
        return false;
    double r;
    switch (id) {
        case kParamPreDelay: // milliseconds, square-root curve
            r = n < 0.0 ? 0.0 : (n > 1000.0 ? 1.0 : std::sqrt(n / 1000.0));
            break;
        case kParamDecay:
        case kParamDamp:
        case kParamMix:
        case kParamWidth: // percent
            r = n < 0.0 ? 0.0 : (n > 100.0 ? 1.0 : n * 0.01);
            break;
        case kParamLowFreq: r = typedFrequency(n, 10.0, 25.0, 10000.0, 400.0); break;
        case kParamHighFreq: r = typedFrequency(n, 20.0, 50.0, 20000.0, 400.0); break;
        case kParamMidFreq: r = typedFrequency(n, 8.0, 80.0, 8000.0, 100.0); break;
        case kParamLowGain:
        case kParamHighGain: r = typedShelfGain(n); break;
        case kParamOutput: // dB, unity at 0.5 on a square-root curve
            r = n < -144.0 ? 0.0 : (n > 12.0 ? 1.0 : std::sqrt(std::pow(2.0, n / 6.0) * 0.25));
            break;
        case kParamMidGain: // dB; outside +-18 the bottom of the range, above it too
            r = (n < -18.0 || n > 18.0) ? 0.0 : (n + 18.0) / 36.0;
            break;
        default: return false;
    }
    *value = r;
    return true;
}
