/*
 * Renders audio through the product effect as a host would drive it. renderThroughEffect creates
 * the effect and loads the chosen preset. It applies each --param, resolved by findEffectParameter
 * and checked to lie in 0..1, then sets the rate, optionally runs a silent lead-in, and passes the
 * input block by block through the shared render loop. describeEffectParameters lists the same
 * program parameters that findEffectParameter accepts, with their names and defaults, for the help
 * text.
 */
#include "tools/ostrel-render/EffectRenderer.h"

#include "core/KVSOstrelEffect.h"
#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "dsp/KVStessoryDSP.h"
#include "tools/ostrel-render/PresetProgram.h"
#include "tools/ostrel-render/RenderLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <strings.h>

namespace ostrel::render {

bool findEffectParameter(const std::string& idOrName, int& id, std::string& error) {
    // Input made only of digits is treated as an id and never as a name. Longer than three digits
    // maps to -1 and is refused: "7" gives 7, while "0015" fails.
    if (!idOrName.empty() && idOrName.find_first_not_of("0123456789") == std::string::npos) {
        const long n = idOrName.size() <= 3 ? std::strtol(idOrName.c_str(), nullptr, 10) : -1;
        if (n >= 0 && n < kNumProgramParameters) {
            id = static_cast<int>(n);
            return true;
        }
        error = "--param: " + idOrName + " is no program parameter (ids 0 to 15)";
        return false;
    }
    for (int i = 0; i < kNumProgramParameters; ++i) {
        char name[32], shortName[32];
        getParameterName(i, name);
        getParameterShortName(i, shortName);
        // Empty names in the table are skipped. The full name is compared before the short name,
        // and the lowest matching id is returned.
        if ((name[0] && strcasecmp(name, idOrName.c_str()) == 0) ||
            (shortName[0] && strcasecmp(shortName, idOrName.c_str()) == 0)) {
            id = i;
            return true;
        }
    }
    error = "--param: unknown parameter '" + idOrName + "' (see --help-params)";
    return false;
}

bool renderThroughEffect(const AudioData& in, const RenderOptions& options, AudioData& out,
                         RenderReport& report, std::string& error) {
    std::unique_ptr<KVSOstrelEffect> effect(createProductEffect());
    RenderPreset preset;
    if (!loadRenderPreset(options, preset, error))
        return false;
    // The preset values go in first, so each --param that follows overrides them. Several --param
    // entries for one id leave the last one in effect.
    for (const auto& [id, value] : preset.values)
        effect->setParameter(id, value);
    for (const auto& [name, text] : options.params) {
        int id = 0;
        double value = 0.0;
        if (!findEffectParameter(name, id, error))
            return false;
        if (!parseNumber(text, value) || value < 0.0 || value > 1.0) {
            error = "--param " + name + ": a normalised value from 0 to 1 expected, not '" + text + "'";
            return false;
        }
        effect->setParameter(id, value);
    }
    // As an adapter does: the rate, then a reset (which a refused rate did not do).
    const double rate = options.rate > 0 ? options.rate : static_cast<double>(in.rate);
    if (!effect->setSampleRate(rate))
        effect->reset();

    report = RenderReport{};
    // The effect's own rate is recorded, which can differ from the one asked for when
    // setSampleRate refused it.
    report.engineRate = effect->getSampleRate();
    report.preset = describeRenderPreset(options, preset);
    const auto processBlock = [&effect](float** inputs, float** outputs, int frames) {
        effect->processFloat(inputs, outputs, frames);
    };
    if (options.warmUp) {
        leadInUntilWetOpen(effect->getEngine(), rate, options.block, report, processBlock);
        double ignored = 0.0;
        // The meter is read once after the lead-in and the value thrown away; only reads taken
        // inside the render loop feed report.peak.
        effect->getOutputParameter(kParamOutputMeter, &ignored);
    }

    // Mono input goes in on the left only: the effect takes it for both channels.
    renderInBlocks(in, options, rate, out, report, [&](float** inputs, float** outputs, int frames) {
        float* inPair[2] = {inputs[0], in.isStereo() ? inputs[1] : nullptr};
        processBlock(inPair, outputs, frames);
        double meter = 0.0;
        // report.peak is raised only when the meter read succeeds, so it keeps its reset value if
        // the effect never reports one.
        if (effect->getOutputParameter(kParamOutputMeter, &meter))
            report.peak = std::max(report.peak, meter);
    });
    return true;
}

std::string describeEffectParameters() {
    std::string text = "Program parameters for --param ID_OR_NAME=NORMALISED (values 0..1):\n";
    for (int id = 0; id < kNumProgramParameters; ++id) {
        char name[32], shortName[32], display[32], line[160];
        getParameterName(id, name);
        getParameterShortName(id, shortName);
        const double def = getParameterDefault(id);
        getParameterDisplay(id, def, display);
        // snprintf cuts a line at 160 bytes rather than overflowing. A parameter with an empty
        // name is listed as "(none)".
        std::snprintf(line, sizeof line, "  %2d  %-10s %-8s default %.4g (%s)%s\n", id,
                      name[0] ? name : "(none)", shortName, def, display,
                      id == kParamUnnamed ? ", no effect" : "");
        text += line;
    }
    return text;
}

} // namespace ostrel::render
