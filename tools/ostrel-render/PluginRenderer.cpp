#include "tools/ostrel-render/PluginRenderer.h"

#include "tools/vst3host/VST3Plugin.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {
// A host has long run its plug-ins before playback starts; a second of silence lets the engine's
// first crossfade finish.
constexpr double kLeadInSeconds = 1.0;
constexpr ParamID kMeterId = 37;
} // namespace

bool renderThroughPlugin(const AudioData& in, const RenderOptions& options, AudioData& out,
                         RenderReport& report, std::string& error) {
    auto module = ostrel::vst3host::VST3Module::load(options.plugin, error);
    if (!module) return false;
    auto plugin = std::make_unique<ostrel::vst3host::VST3Plugin>(*module);
    if (!plugin->create(error)) return false;
    const double rate = options.rate > 0 ? options.rate : static_cast<double>(in.rate);
    const int block = options.block;
    if (!plugin->start(rate, block, kSample32, SpeakerArr::kStereo)) {
        error = "the plug-in does not process stereo at " + std::to_string(rate) + " Hz in blocks of " +
                std::to_string(block);
        return false;
    }

    report = RenderReport{};
    report.engineRate = rate;
    const std::size_t frames = static_cast<std::size_t>(block);
    std::vector<float> inL(frames), inR(frames), outL(frames), outR(frames);
    float* inPair[2] = {inL.data(), inR.data()};

    if (options.warmUp) {
        float* outPair[2] = {outL.data(), outR.data()};
        const std::size_t leadIn = static_cast<std::size_t>(std::llround(rate * kLeadInSeconds));
        while (report.leadInFrames < leadIn) {
            plugin->process(inPair, outPair, 2, block);
            report.leadInFrames += frames;
        }
    }

    report.tailFrames = static_cast<std::size_t>(std::llround(options.tailSeconds * rate));
    const std::size_t total = in.frames() + report.tailFrames;
    out = AudioData{};
    out.rate = static_cast<int>(std::lround(rate));
    out.left.assign(total, 0.0f);
    out.right.assign(total, 0.0f);

    for (std::size_t at = 0; at < total; at += frames) {
        const std::size_t n = std::min(frames, total - at);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t k = at + i;
            inL[i] = k < in.frames() ? in.left[k] : 0.0f;
            inR[i] = k < in.frames() ? (in.isStereo() ? in.right[k] : in.left[k]) : 0.0f;
        }
        float* outPair[2] = {out.left.data() + at, out.right.data() + at};
        plugin->process(inPair, outPair, 2, static_cast<int>(n));
        ParamValue meter = 0.0;
        if (plugin->outputChanges().lastValue(kMeterId, meter)) report.peak = std::max(report.peak, meter);
    }
    plugin->stop();
    plugin.reset();
    return true;
}
