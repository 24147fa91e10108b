#include "tools/ostrel-render/EffectRenderer.h"

#include "core/KVSOstrelEffect.h"
#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "dsp/KVStessoryDSP.h"
#include "tools/ostrel-render/PresetProgram.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <strings.h>
#include <vector>

namespace {

bool parseNormalised(const std::string& text, double& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !(v >= 0.0 && v <= 1.0)) return false;
    value = v;
    return true;
}

} // namespace

bool findEffectParameter(const std::string& idOrName, int& id, std::string& error) {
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
    if (!loadRenderPreset(options, preset, error)) return false;
    for (const auto& [id, value] : preset.values) effect->setParameter(id, value);
    for (const auto& [name, text] : options.params) {
        int id = 0;
        double value = 0.0;
        if (!findEffectParameter(name, id, error)) return false;
        if (!parseNormalised(text, value)) {
            error = "--param " + name + ": a normalised value from 0 to 1 expected, not '" + text + "'";
            return false;
        }
        effect->setParameter(id, value);
    }
    // As an adapter does: the rate, then a reset (which a refused rate did not do).
    const double rate = options.rate > 0 ? options.rate : static_cast<double>(in.rate);
    if (!effect->setSampleRate(rate)) effect->reset();

    report = RenderReport{};
    report.engineRate = effect->getSampleRate();
    const KVStessoryDSP& engine = effect->getEngine();
    const int block = options.block;
    std::vector<float> silence(static_cast<std::size_t>(block), 0.0f), scratchL(silence.size()),
        scratchR(silence.size());

    // A host has long finished the first crossfade before playback starts.
    if (options.warmUp) {
        float* inPair[2] = {silence.data(), silence.data()};
        float* outPair[2] = {scratchL.data(), scratchR.data()};
        const std::size_t limit = static_cast<std::size_t>(rate) * 10;
        while ((engine.takeoverPending() || engine.crossfadeCounter() > 0 || engine.fadeGain() < 1.0f) &&
               report.leadInFrames < limit) {
            effect->processFloat(inPair, outPair, block);
            report.leadInFrames += static_cast<std::size_t>(block);
        }
        double ignored = 0.0;
        effect->getOutputParameter(kParamOutputMeter, &ignored);
    }

    report.tailFrames = static_cast<std::size_t>(std::llround(options.tailSeconds * rate));
    const std::size_t total = in.frames() + report.tailFrames;
    out = AudioData{};
    out.rate = static_cast<int>(std::lround(rate));
    out.left.assign(total, 0.0f);
    out.right.assign(total, 0.0f);

    // Mono input goes in on the left only: the effect takes it for both channels.
    std::vector<float> inL(silence.size()), inR(silence.size());
    for (std::size_t at = 0; at < total; at += static_cast<std::size_t>(block)) {
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(block), total - at);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t k = at + i;
            inL[i] = k < in.frames() ? in.left[k] : 0.0f;
            inR[i] = k < in.frames() && in.isStereo() ? in.right[k] : 0.0f;
        }
        float* inPair[2] = {inL.data(), in.isStereo() ? inR.data() : nullptr};
        float* outPair[2] = {out.left.data() + at, out.right.data() + at};
        effect->processFloat(inPair, outPair, static_cast<int>(n));
        double meter = 0.0;
        if (effect->getOutputParameter(kParamOutputMeter, &meter)) report.peak = std::max(report.peak, meter);
    }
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
        std::snprintf(line, sizeof line, "  %2d  %-10s %-8s default %.4g (%s)%s\n", id, name[0] ? name : "(none)",
                      shortName, def, display, id == kParamUnnamed ? ", no effect" : "");
        text += line;
    }
    return text;
}
