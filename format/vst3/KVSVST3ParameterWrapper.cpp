/*
 * Fills the SDK parameter record from the product's 8-bit texts and default value, and shows
 * values through the product's display function; text entry is refused.
 */
#include "format/vst3/KVSVST3ParameterWrapper.h"

#include "core/KVSParameterTable.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace Korvalis {

void widenText(const char* text, String128 out) {
    int i = 0;
    if (text)
        for (; i < 127 && text[i] != '\0'; ++i)
            out[i] = static_cast<TChar>(static_cast<unsigned char>(text[i]));
    out[i] = 0;
}

KVSVST3ParameterWrapper::KVSVST3ParameterWrapper(ParamID id, const char* title, const char* shortTitle,
                                                 const char* units, int32 flags, ParamValue defaultNormalized,
                                                 int32 stepCount) {
    widenText(title, info.title);
    widenText(shortTitle, info.shortTitle);
    widenText(units, info.units);
    info.id = id;
    info.flags = flags;
    info.stepCount = stepCount;
    info.unitId = kRootUnitId;
    // NaN stays out of the record, like any value outside 0..1.
    if (!(defaultNormalized >= 0.0))
        defaultNormalized = 0.0;
    else if (defaultNormalized > 1.0)
        defaultNormalized = 1.0;
    // The record and the current value both start at the clamped default: 1.7 becomes 1.0, while
    // -0.2 and NaN become 0.0.
    info.defaultNormalizedValue = defaultNormalized;
    valueNormalized = defaultNormalized;
    precision = 4;
}

void KVSVST3ParameterWrapper::toString(ParamValue value, String128 string) const {
    char text[64] = {};
    getParameterDisplay(static_cast<int>(info.id), value, text);
    // Forces termination in case the display text fills all 64 bytes.
    text[63] = '\0';
    widenText(text, string);
}

bool KVSVST3ParameterWrapper::fromString(const TChar* /*string*/, ParamValue& /*value*/) const {
    return false;
}

} // namespace Korvalis
