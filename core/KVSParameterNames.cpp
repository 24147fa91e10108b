// Long parameter names. Kept in a file of its own: the AAX build compiles it a second time with
// KVS_AAX_BUILD (target ostrel_core_aax), where id 4 is called "HighDamp".
#include "core/KVSParameterTable.h"

#include <cstring>

namespace {
const char* const kNames[16] = {
    "Power",    "",        "PreDelay",  "Decay",
#ifdef KVS_AAX_BUILD
    "HighDamp",
#else
    "Damp",
#endif
    "LowFreq",  "LowGain", "HighFreq",  "HighGain", "Mix",     "Output",
    "Size",     "Width",   "Variation", "MidFreq",  "MidGain",
};
} // namespace

void getParameterName(int id, char* out) {
    std::strcpy(out, (id >= 0 && id < 16) ? kNames[id] : "-");
}
