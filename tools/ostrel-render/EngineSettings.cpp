/*
 * Maps each engine setting to its setter so --set NAME=VALUE can reach the engine. A static table
 * pairs a setting with either a double or an int setter. Lookup matches the setting's own range
 * name, ignoring case. Applying parses the text, checks for whole numbers on the int setters and
 * calls through the member pointer. The same table, in the same order, produces the
 * --help-settings listing from each setting's name, range and unit.
 */
#include "tools/ostrel-render/EngineSettings.h"

#include "tools/ostrel-render/RenderOptions.h"

#include <cmath>
#include <cstdio>
#include <strings.h>

namespace ostrel::render {

const std::vector<EngineSetting>& engineSettings() {
    using E = KVStessoryDSP;
    using S = KVStessoryDSP::Setting;
    // Built once on first call and shared by every caller, so the returned reference and the
    // pointers findEngineSetting hands out stay valid for the program's life. Each entry fills
    // exactly one of the two setters: power and variation take ints, all the rest take doubles.
    static const std::vector<EngineSetting> table = {
        {S::power, nullptr, &E::setPower},
        {S::preDelay, &E::setPreDelay, nullptr},
        {S::decay, &E::setDecay, nullptr},
        {S::diffusion, &E::setDiffusion, nullptr},
        {S::damp, &E::setDamp, nullptr},
        {S::blend, &E::setBlend, nullptr},
        {S::lowFreq, &E::setLowFreq, nullptr},
        {S::lowGain, &E::setLowGain, nullptr},
        {S::highFreq, &E::setHighFreq, nullptr},
        {S::highGain, &E::setHighGain, nullptr},
        {S::midFreq, &E::setMidFreq, nullptr},
        {S::midGain, &E::setMidGain, nullptr},
        {S::auxLevelA, &E::setAuxLevelA, nullptr},
        {S::auxLevelB, &E::setAuxLevelB, nullptr},
        {S::auxBlend, &E::setAuxBlend, nullptr},
        {S::auxTime, &E::setAuxTime, nullptr},
        {S::auxValue, &E::setAuxValue, nullptr},
        {S::filterFreq, &E::setFilterFreq, nullptr},
        {S::balance, &E::setBalance, nullptr},
        {S::mix, &E::setMix, nullptr},
        {S::outputGain, &E::setOutputGain, nullptr},
        {S::size, &E::setSize, nullptr},
        {S::width, &E::setWidth, nullptr},
        {S::variation, nullptr, &E::setVariation},
    };
    return table;
}

const EngineSetting* findEngineSetting(const std::string& name) {
    // A linear scan where the first entry whose name matches wins, so "DECAY" finds decay.
    for (const auto& s : engineSettings())
        if (strcasecmp(s.name(), name.c_str()) == 0)
            return &s;
    return nullptr;
}

bool applyEngineSetting(KVStessoryDSP& engine, const std::string& name, const std::string& value,
                        std::string& error) {
    const EngineSetting* s = findEngineSetting(name);
    if (!s) {
        error = "unknown setting '" + name + "' (see --help-settings)";
        return false;
    }
    double v = 0;
    if (!parseNumber(value, v)) {
        error = std::string(s->name()) + ": a number expected, not '" + value + "'";
        return false;
    }
    if (s->integer) {
        // Checked before the cast to int, so 3 or -3 pass while 2.5 or 2e7 are refused.
        if (v != std::floor(v) || std::fabs(v) > 1e6) {
            error = std::string(s->name()) + ": a whole number expected, not '" + value + "'";
            return false;
        }
        (engine.*(s->integer))(static_cast<int>(v));
    } else {
        (engine.*(s->real))(v);
    }
    return true;
}

std::string describeEngineSettings() {
    std::string text = "Engine settings for --set NAME=VALUE (names ignore case; values outside the\n"
                       "range are clamped by the engine):\n";
    for (const auto& s : engineSettings()) {
        char line[160];
        const KVStessoryDSP::SettingRange& r = s.range();
        // Names are padded to eleven columns, and %g prints the bounds compactly, e.g. 100 rather
        // than 100.000000.
        std::snprintf(line, sizeof line, "  %-11s %g..%g %s\n", r.name, r.low, r.high, r.unit);
        text += line;
    }
    return text;
}

} // namespace ostrel::render
