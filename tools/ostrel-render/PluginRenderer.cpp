/*
 * Renders audio through a plug-in bundle, using the AAX host when the path ends in ".aaxplugin"
 * (trailing slashes ignored) and the VST 3 host otherwise. Both paths load the module, create and
 * start a stereo instance at the chosen rate, reset the report, run the optional one-second silent
 * lead-in and feed the input through the shared block loop. After each block they fold the
 * plug-in's output meter into report.peak. Load or start failures come back through the error
 * string.
 */
#include "tools/ostrel-render/PluginRenderer.h"

#include "core/KVSParameterIds.h"
#include "format/aax/KVSAAXTables.h"
#include "tools/aaxhost/AAXInstance.h"
#include "tools/aaxhost/AAXModule.h"
#include "tools/ostrel-render/RenderLoop.h"
#include "tools/vst3host/VST3Plugin.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace ostrel::render {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {
// A host has long run its plug-ins before playback starts; a second of silence lets the engine's
// first crossfade finish.
constexpr double kLeadInSeconds = 1.0;

// The path is taken by value so trailing slashes can be stripped: "Reverb.aaxplugin/" still
// matches, a lone "/" is kept, and ".aaxplugin" by itself is not a bundle because the path must be
// longer than the suffix.
bool isAAXBundle(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const std::string suffix = ".aaxplugin";
    return path.size() > suffix.size() &&
           path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void leadIn(const RenderOptions& options, double rate, RenderReport& report,
            const RenderBlockFn& processBlock) {
    if (!options.warmUp)
        return;
    // The limit is rounded to whole frames, but runLeadIn counts whole blocks: at 48000 Hz with
    // blocks of 512 it stops after 94 blocks, 48128 frames.
    const std::size_t frames = static_cast<std::size_t>(std::llround(rate * kLeadInSeconds));
    // The condition always holds, so only the frame limit ends this lead-in.
    runLeadIn(
        options.block, frames, [] { return true; }, report, processBlock);
}

bool renderThroughAAX(const AudioData& in, const RenderOptions& options, AudioData& out, RenderReport& report,
                      std::string& error) {
    auto module = ostrel::vst::AAXModule::load(options.plugin, error);
    if (!module)
        return false;
    const ostrel::vst::EffectRecord* effect = module->effect();
    int stereo = -1;
    // Among the components with two inputs and two outputs, the last one wins; a null effect
    // leaves stereo at -1 and ends in the error below.
    for (std::size_t c = 0; effect && c < effect->components.size(); ++c)
        if (effect->components[c].inputChannels() == 2 && effect->components[c].outputChannels() == 2)
            stereo = static_cast<int>(c);
    if (stereo < 0) {
        error = "the plug-in " + options.plugin + " describes no stereo effect";
        return false;
    }
    auto instance = ostrel::vst::AAXInstance::create(*effect, stereo, error);
    if (!instance)
        return false;
    const double rate = options.rate > 0 ? options.rate : static_cast<double>(in.rate);
    // Cleared before the lead-in so that leadInFrames counts only this render's silence.
    report = RenderReport{};
    report.engineRate = rate;
    const auto processBlock = [&instance, rate](float** inputs, float** outputs, int frames) {
        instance->process(inputs, outputs, frames, static_cast<float>(rate));
    };
    leadIn(options, rate, report, processBlock);
    renderInBlocks(in, options, rate, out, report, [&](float** inputs, float** outputs, int frames) {
        processBlock(inputs, outputs, frames);
        // The reading is shifted by the AAX meter offset and kept only when it lands in 0..1; any
        // other reading leaves the peak alone.
        const float meter = instance->meter(2) - static_cast<float>(Korvalis::kAAXMeterOffset);
        if (meter >= 0.0f && meter <= 1.0f)
            report.peak = std::max(report.peak, static_cast<double>(meter));
    });
    // The instance is released here, while the module that loaded it is still alive.
    instance.reset();
    return true;
}

bool renderThroughVST3(const AudioData& in, const RenderOptions& options, AudioData& out,
                       RenderReport& report, std::string& error) {
    auto module = ostrel::vst::VST3Module::load(options.plugin, error);
    if (!module)
        return false;
    auto plugin = std::make_unique<ostrel::vst::VST3Plugin>(*module);
    if (!plugin->create(error))
        return false;
    const double rate = options.rate > 0 ? options.rate : static_cast<double>(in.rate);
    const int block = options.block;
    if (!plugin->start(rate, block, kSample32, SpeakerArr::kStereo)) {
        error = "the plug-in does not process stereo at " + std::to_string(rate) + " Hz in blocks of " +
                std::to_string(block);
        return false;
    }

    report = RenderReport{};
    report.engineRate = rate;
    const auto processBlock = [&plugin](float** inputs, float** outputs, int frames) {
        plugin->process(inputs, outputs, 2, frames);
    };
    leadIn(options, rate, report, processBlock);

    renderInBlocks(in, options, rate, out, report, [&](float** inputs, float** outputs, int frames) {
        processBlock(inputs, outputs, frames);
        ParamValue meter = 0.0;
        // Only a block whose output changes carry a meter value can raise the peak.
        if (plugin->outputChanges().lastValue(static_cast<ParamID>(kParamOutputMeter), meter))
            report.peak = std::max(report.peak, meter);
    });
    // Processing is stopped before the plug-in object is destroyed.
    plugin->stop();
    plugin.reset();
    return true;
}
} // namespace

bool renderThroughPlugin(const AudioData& in, const RenderOptions& options, AudioData& out,
                         RenderReport& report, std::string& error) {
    return isAAXBundle(options.plugin) ? renderThroughAAX(in, options, out, report, error)
                                       : renderThroughVST3(in, options, out, report, error);
}

} // namespace ostrel::render
