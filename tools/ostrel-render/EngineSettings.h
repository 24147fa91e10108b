#pragma once
// The engine's settings by name (setDecay -> "decay"), for --set NAME=VALUE. Values are in engine
// units; the engine clamps them to its ranges. Names, units and ranges are the engine's own; the
// host rate is not among them (--rate sets it).
#include "dsp/KVStessoryDSP.h"

#include <string>
#include <vector>

namespace ostrel::render {

struct EngineSetting {
    KVStessoryDSP::Setting setting;
    void (KVStessoryDSP::*real)(double); // one of these two is set
    void (KVStessoryDSP::*integer)(int);

    const KVStessoryDSP::SettingRange& range() const { return KVStessoryDSP::range(setting); }
    const char* name() const { return range().name; } // matched ignoring case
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
