#include "gui/editor/KVSTypedValues.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/KVSParameterTable.h"

namespace {

// Texts refused as they were typed (after a leading control character): a point or a unit letter
// without any digit.
const char* const kRefusedTexts[] = {".",  "..", "k",  "kk",  ".k", "k.", "-.k", "-k.", "m",
                                     "mm", ".m", "m.", "-.m", ",",  ",,", ".,",  ",."};

// Fraction digits beyond these change nothing a double can hold.
constexpr int kMaxFractionDigits = 17;
// The whole part stops growing here: such a number is past the end of every range anyway, and
// it stays finite however many digits are typed.
constexpr double kHugeNumber = 1e300;

void replaceEach(char* text, const char* const* whats, int count, const char* with) {
    for (int i = 0; i < count; ++i)
        replaceSubstring(text, whats[i], with);
}

// The ends of a parameter's range in the engine's units.
double lowestPlain(int id) {
    return getParameterPlainValue(id, 0.0);
}

double highestPlain(int id) {
    return getParameterPlainValue(id, 1.0);
}

// A number in the engine's units; outside the range the nearest end.
double typedPlain(int id, double n) {
    if (n < lowestPlain(id))
        return 0.0;
    if (n > highestPlain(id))
        return 1.0;
    return getParameterNormalisedValue(id, n);
}

// A frequency typed in Hz, or in kHz up to the top of the range in kHz.
double typedFrequency(int id, double n) {
    if (n <= highestPlain(id) / 1000.0) {
        if (n <= 0.0)
            return 0.0;
        return getParameterNormalisedValue(id, n * 1000.0);
    }
    return typedPlain(id, n);
}

// A gain typed in dB, 6 dB per doubling; silence below -144 dB.
double typedGain(int id, double n) {
    if (n < -144.0)
        return 0.0;
    if (n > 6.0 * std::log2(highestPlain(id)))
        return 1.0;
    return getParameterNormalisedValue(id, std::pow(2.0, n / 6.0));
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
        case kParamPreDelay: // milliseconds
        case kParamDecay:
        case kParamDamp:
        case kParamMix: // percent
            r = typedPlain(id, n);
            break;
        case kParamWidth: // percent of the engine's 0..1
            r = n < 0.0 ? 0.0 : (n > 100.0 ? 1.0 : getParameterNormalisedValue(id, n * 0.01));
            break;
        case kParamLowFreq:
        case kParamHighFreq:
        case kParamMidFreq: r = typedFrequency(id, n); break;
        case kParamLowGain:
        case kParamHighGain:
        case kParamOutput: r = typedGain(id, n); break;
        case kParamMidGain: // dB; outside the range the bottom, above it too
            r = (n < lowestPlain(id) || n > highestPlain(id)) ? 0.0 : getParameterNormalisedValue(id, n);
            break;
        default: return false;
    }
    *value = r;
    return true;
}
