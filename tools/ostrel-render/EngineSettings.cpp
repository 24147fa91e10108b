#include "tools/ostrel-render/EngineSettings.h"

#include "tools/ostrel-render/RenderOptions.h"

#include <cmath>
#include <cstdio>
#include <strings.h>

namespace ostrel::render {

const std::vector<EngineSetting>& engineSettings() {
    using E = KVStessoryDSP;
    static const std::vector<EngineSetting> table = {
        {"power", "0 or 1", 0, 1, nullptr, &E::setPower},
        {"preDelay", "ms", 0, 1000, &E::setPreDelay, nullptr},
        {"decay", "%", 0, 100, &E::setDecay, nullptr},
        {"diffusion", "%", 0, 100, &E::setDiffusion, nullptr},
        {"damp", "%", 0, 100, &E::setDamp, nullptr},
        {"blend", "", 0, 1, &E::setBlend, nullptr},
        {"lowFreq", "Hz", 25, 10000, &E::setLowFreq, nullptr},
        {"lowGain", "linear", 0, 2, &E::setLowGain, nullptr},
        {"highFreq", "Hz", 50, 20000, &E::setHighFreq, nullptr},
        {"highGain", "linear", 0, 2, &E::setHighGain, nullptr},
        {"midFreq", "Hz", 100, 10000, &E::setMidFreq, nullptr},
        {"midGain", "dB", -15, 15, &E::setMidGain, nullptr},
        {"auxLevelA", "%", 0, 100, &E::setAuxLevelA, nullptr},
        {"auxLevelB", "%", 0, 100, &E::setAuxLevelB, nullptr},
        {"auxBlend", "%", 0, 100, &E::setAuxBlend, nullptr},
        {"auxTime", "ms", 0.1, 10000, &E::setAuxTime, nullptr},
        {"auxValue", "", 0.1, 10000, &E::setAuxValue, nullptr},
        {"filterFreq", "Hz", 50, 10000, &E::setFilterFreq, nullptr},
        {"balance", "%", 0, 100, &E::setBalance, nullptr},
        {"mix", "% wet", 0, 100, &E::setMix, nullptr},
        {"outputGain", "linear", 0, 4, &E::setOutputGain, nullptr},
        {"size", "factor", 0.5, 2, &E::setSize, nullptr},
        {"width", "", 0, 1, &E::setWidth, nullptr},
        {"variation", "0, 1 or 2", 0, 2, nullptr, &E::setVariation},
    };
    return table;
}

const EngineSetting* findEngineSetting(const std::string& name) {
    for (const auto& s : engineSettings())
        if (strcasecmp(s.name, name.c_str()) == 0)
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
        error = std::string(s->name) + ": a number expected, not '" + value + "'";
        return false;
    }
    if (s->integer) {
        if (v != std::floor(v) || std::fabs(v) > 1e6) {
            error = std::string(s->name) + ": a whole number expected, not '" + value + "'";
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
        std::snprintf(line, sizeof line, "  %-11s %g..%g %s\n", s.name, s.low, s.high, s.unit);
        text += line;
    }
    return text;
}

} // namespace ostrel::render
