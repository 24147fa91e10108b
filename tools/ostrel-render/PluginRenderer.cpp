#include "tools/ostrel-render/PluginRenderer.h"

#include "core/KVSParameterIds.h"
#include "tools/ostrel-render/RenderLoop.h"
#include "tools/vst3host/VST3Plugin.h"

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {
// A host has long run its plug-ins before playback starts; a second of silence lets the engine's
// first crossfade finish.
constexpr double kLeadInSeconds = 1.0;
} // namespace

bool renderThroughPlugin(const AudioData& in, const RenderOptions& options, AudioData& out,
                         RenderReport& report, std::string& error) {
    auto module = ostrel::vst3host::VST3Module::load(options.plugin, error);
    if (!module)
        return false;
    auto plugin = std::make_unique<ostrel::vst3host::VST3Plugin>(*module);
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
    if (options.warmUp) {
        const std::size_t leadIn = static_cast<std::size_t>(std::llround(rate * kLeadInSeconds));
        runLeadIn(
            block, leadIn, [] { return true; }, report, processBlock);
    }

    renderInBlocks(in, options, rate, out, report, [&](float** inputs, float** outputs, int frames) {
        processBlock(inputs, outputs, frames);
        ParamValue meter = 0.0;
        if (plugin->outputChanges().lastValue(static_cast<ParamID>(kParamOutputMeter), meter))
            report.peak = std::max(report.peak, meter);
    });
    plugin->stop();
    plugin.reset();
    return true;
}
