#include "tools/ostrel-render/EngineRenderer.h"

#include "tools/ostrel-render/EngineSettings.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

bool renderThroughEngine(const AudioData& in, const RenderOptions& options, AudioData& out,
                         RenderReport& report, std::string& error) {
    auto engine = std::make_unique<KVStessoryDSP>();
    engine->setAlgorithm(2);
    for (const auto& [name, value] : options.settings)
        if (!applyEngineSetting(*engine, name, value, error)) return false;
    const double rate = options.rate > 0 ? options.rate : static_cast<double>(in.rate);
    engine->setSampleRate(rate);

    report = RenderReport{};
    report.engineRate = engine->settings().hostRate;
    const int block = options.block;
    std::vector<float> silence(static_cast<std::size_t>(block), 0.0f), scratchL(silence.size()),
        scratchR(silence.size());

    // A new engine holds the reverb back during its first crossfade; a host has long finished it
    // before playback starts. Feed silence until the wet path is fully open (a few hundred ms).
    if (options.warmUp) {
        const float* inPair[2] = {silence.data(), silence.data()};
        float* outPair[2] = {scratchL.data(), scratchR.data()};
        const std::size_t limit = static_cast<std::size_t>(rate) * 10;
        while ((engine->takeoverPending() || engine->crossfadeCounter() > 0 || engine->fadeGain() < 1.0f) &&
               report.leadInFrames < limit) {
            engine->process(inPair, outPair, block);
            report.leadInFrames += static_cast<std::size_t>(block);
        }
        engine->readMeter();
    }

    report.tailFrames = static_cast<std::size_t>(std::llround(options.tailSeconds * rate));
    const std::size_t total = in.frames() + report.tailFrames;
    out = AudioData{};
    out.rate = static_cast<int>(std::lround(rate));
    out.left.assign(total, 0.0f);
    out.right.assign(total, 0.0f);

    // The input followed by silence; mono input goes in on the left only (the engine takes it for
    // both channels).
    std::vector<float> inL(silence.size()), inR(silence.size());
    for (std::size_t at = 0; at < total; at += static_cast<std::size_t>(block)) {
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(block), total - at);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t k = at + i;
            inL[i] = k < in.frames() ? in.left[k] : 0.0f;
            inR[i] = k < in.frames() && in.isStereo() ? in.right[k] : 0.0f;
        }
        const float* inPair[2] = {inL.data(), in.isStereo() ? inR.data() : nullptr};
        float* outPair[2] = {out.left.data() + at, out.right.data() + at};
        engine->process(inPair, outPair, static_cast<int>(n));
        report.peak = std::max(report.peak, engine->readMeter());
    }
    return true;
}
