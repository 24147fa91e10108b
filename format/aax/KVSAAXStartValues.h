#pragma once
// The value a parameter starts with: factory preset 0's for ids 0..15, the table's default above.
#include "core/KVSFactoryPresets.h"
#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"

inline double getParameterStartValue(int id) {
    double preset[kNumProgramParameters] = {};
    getFactoryPreset(0, preset, nullptr, nullptr);
    return id >= 0 && id < kNumProgramParameters ? preset[id] : getParameterDefault(id);
}
