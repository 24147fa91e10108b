#pragma once
// A parameter as VST 3 hosts see it: the SDK's parameter record, shown through the product's
// display texts. Typed text is not taken: hosts cannot set a value from text.
#include "public.sdk/source/vst/vstparameters.h"

namespace Korvalis {

class KVSVST3ParameterWrapper : public Steinberg::Vst::Parameter {
public:
    // Texts are 8-bit; each character becomes one UTF-16 unit (at most 127).
    KVSVST3ParameterWrapper(Steinberg::Vst::ParamID id, const char* title, const char* shortTitle,
                            const char* units, Steinberg::int32 flags,
                            Steinberg::Vst::ParamValue defaultNormalized, Steinberg::int32 stepCount);

    void toString(Steinberg::Vst::ParamValue valueNormalized,
                  Steinberg::Vst::String128 string) const SMTG_OVERRIDE;
    bool fromString(const Steinberg::Vst::TChar* string,
                    Steinberg::Vst::ParamValue& valueNormalized) const SMTG_OVERRIDE;

    OBJ_METHODS(KVSVST3ParameterWrapper, Parameter)
};

// Copies 8-bit text into a String128, one UTF-16 unit per byte, always terminated.
void widenText(const char* text, Steinberg::Vst::String128 out);

} // namespace Korvalis
