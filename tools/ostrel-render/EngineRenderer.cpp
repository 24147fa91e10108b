/*
 * Renders audio straight through a new KVStessoryDSP, without the product effect. Algorithm 2 is
 * set first, then each --setting in the order given, and then the rate, matching how the product
 * sets up its engine. The optional lead-in and the block loop are shared with the effect path, and
 * the engine's meter feeds report.peak after every block.
 */
#include "tools/ostrel-render/EngineRenderer.h"

#include "tools/ostrel-render/EngineSettings.h"
#include "tools/ostrel-render/RenderLoop.h"

#include <algorithm>
#include <memory>

namespace ostrel::render {

bool renderThroughEngine(const AudioData& in, const RenderOptions& options, AudioData& out,
                         RenderReport& report, std::string& error) {
    auto engine = std::make_unique<KVStessoryDSP>();
    engine->setAlgorithm(2);
    // The first setting applyEngineSetting refuses stops the render, and its message is returned
    // as is.
    for (const auto& [name, value] : options.settings)
        if (!applyEngineSetting(*engine, name, value, error))
            return false;
    const double rate = options.rate > 0 ? options.rate : static_cast<double>(in.rate);
    engine->setSampleRate(rate);

    report = RenderReport{};
    report.engineRate = engine->settings().hostRate;
    const auto processBlock = [&engine](float** inputs, float** outputs, int frames) {
        engine->process(inputs, outputs, frames);
    };
    if (options.warmUp) {
        leadInUntilWetOpen(*engine, rate, options.block, report, processBlock);
        // Reading the meter here throws away its value, so the lead-in's level never reaches
        // report.peak.
        engine->readMeter();
    }

    // The input followed by silence; mono input goes in on the left only (the engine takes it for
    // both channels).
    renderInBlocks(in, options, rate, out, report, [&](float** inputs, float** outputs, int frames) {
        float* inPair[2] = {inputs[0], in.isStereo() ? inputs[1] : nullptr};
        processBlock(inPair, outputs, frames);
        report.peak = std::max(report.peak, engine->readMeter());
    });
    return true;
}

} // namespace ostrel::render
