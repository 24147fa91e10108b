#pragma once
// The engine's settings by setter name (setDecay -> "decay"), for --set NAME=VALUE. Values are in
// engine units; the engine clamps them to its ranges.
#include "dsp/KVStessoryDSP.h"

#include <string>
#include <vector>

namespace ostrel::render {

struct EngineSetting {
    const char* name; // setter name without "set", first letter small; matched ignoring case
    const char* unit;
    double low, high;                    // the engine's range
    void (KVStessoryDSP::*real)(double); // one of these two is set
    void (KVStessoryDSP::*integer)(int);
};

const std::vector<EngineSetting>& engineSettings();

// Null when no setting has this name.
const EngineSetting* findEngineSetting(const std::string& name);

// Parses the value and calls the setter. False with a message for an unknown name or a value that
// is not a finite number (not a whole number, for the integer settings).
bool applyEngineSetting(KVStessoryDSP& engine, const std::string& name, const std::string& value,
                        std::string& error);

// One line per setting: name, unit and range.
std::string describeEngineSettings();

} // namespace ostrel::render
