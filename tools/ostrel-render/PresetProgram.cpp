/*
 * Turns --preset or --preset-file into (id, value) pairs. Every program slot is filled from the
 * factory table or a preset file, then only the ids flagged as program parameters are kept, in
 * ascending order, so the other parameters keep their current values. describeRenderPreset names
 * the result for the summary.
 */
#include "tools/ostrel-render/PresetProgram.h"

#include "core/KVSFactoryPresets.h"
#include "core/KVSParameterTable.h"
#include "core/KVSProgram.h"
#include "core/presets/KVSPresetReaders.h"

namespace ostrel::render {

namespace {

void takeProgramParameters(const double* values, RenderPreset& preset) {
    for (int id = 0; id < kProgramValueCount; ++id)
        if (getParameterFlags(id) & kParamFlagProgram)
            preset.values.emplace_back(id, values[id]);
}

} // namespace

bool loadRenderPreset(const RenderOptions& options, RenderPreset& preset, std::string& error) {
    // Cleared first, so a failed or empty request leaves no name or values from an earlier call.
    preset = RenderPreset{};
    double values[kProgramValueCount] = {};
    char name[kProgramNameSize] = {};
    if (options.preset >= 0) {
        getFactoryPreset(options.preset, values, name, nullptr);
        // An index at or past kFactoryPresetCount, or one whose preset comes back with no name, is
        // refused.
        if (options.preset >= kFactoryPresetCount || !name[0]) {
            error = "--preset: no factory preset " + std::to_string(options.preset) + " (0 and 2 to " +
                    std::to_string(kFactoryPresetCount - 1) + ")";
            return false;
        }
    } else if (!options.presetFile.empty()) {
        // The reader the plug-in uses for user files.
        if (!presetFileReader)
            presetFileReader = importLegacyPreset;
        if (!loadPresetFileValues(options.presetFile.c_str(), values, name)) {
            error = "--preset-file: " + options.presetFile +
                    " gives no preset (missing, unreadable or no .kvs preset)";
            return false;
        }
    } else {
        return true;
    }
    preset.name = name;
    takeProgramParameters(values, preset);
    return true;
}

std::string describeRenderPreset(const RenderOptions& options, const RenderPreset& preset) {
    if (preset.values.empty())
        return std::string();
    if (options.preset >= 0)
        return "factory preset " + std::to_string(options.preset) + " \"" + preset.name + "\"";
    return options.presetFile + " \"" + preset.name + "\"";
}

} // namespace ostrel::render
