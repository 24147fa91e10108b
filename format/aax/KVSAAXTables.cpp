/*
 * Builds the AAX lookup tables once, in one namespace-scope constant, from the parameter table. It
 * makes the identifier strings, marks which ports are automatable and maps the output ids to
 * custom meters. The exported references alias its arrays.
 */
#include "format/aax/KVSAAXTables.h"

#include "core/KVSParameterTable.h"
#include "core/KVSUtf8Cut.h"

#include <cstdio>

namespace Korvalis {

namespace {
struct Tables {
    char parameterIds[kNumParameters][kAAXParameterIdSize] = {};
    bool portFlags[kAAXPortCount] = {};
    int meterMap[kAAXCustomMeterCount] = {};

    Tables() {
        for (int id = 0; id < kNumParameters; ++id) {
            char name[64] = {};
            getParameterName(id, name);
            // Formatted whole, then cut to the id's size on a character boundary.
            char full[96];
            // For example, id 7 named Gain becomes "7: Gain"; the 96-byte buffer holds the full
            // text before it is cut.
            std::snprintf(full, sizeof full, "%d: %s", id, name);
            copyUtf8Cut(parameterIds[id], full, kAAXParameterIdSize);
        }
        for (int id = 0; id < kAAXPortCount; ++id)
            portFlags[id] = (getParameterFlags(id) & kParamFlagAutomatable) != 0;
        int j = 0;
        for (int id = 0; id < kNumParameters && j < kAAXCustomMeterCount; ++id)
            if (getParameterFlags(id) & kParamFlagOutput)
                meterMap[j++] = id;
        // Unused slots get -1, which ends the process procedure's meter loop.
        while (j < kAAXCustomMeterCount)
            meterMap[j++] = -1;
    }
};

const Tables tables;
} // namespace

const char (&KVSAAXParameterIds)[kNumParameters][kAAXParameterIdSize] = tables.parameterIds;
const bool (&KVSAAXPortFlags)[kAAXPortCount] = tables.portFlags;
const int (&KVSAAXMeterMap)[kAAXCustomMeterCount] = tables.meterMap;

} // namespace Korvalis
