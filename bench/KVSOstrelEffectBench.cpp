// The product effect against the bare engine: stereo, 48 kHz, 512-frame blocks, default
// parameters and one automated parameter per block (LowFreq, whose mapping costs a pow). The
// effect's figure should stay within a few percent of the engine's.
#include "core/KVSOstrelEffect.h"
#include "core/KVSParameterTable.h"
#include "dsp/KVStessoryDSP.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kFrames = 512;
constexpr double kRate = 48000.0;
constexpr int kAutomationSteps = 64;

struct Signal {
    std::vector<float> l = std::vector<float>(kFrames), r = std::vector<float>(kFrames);
    std::vector<float> ol = std::vector<float>(kFrames), orr = std::vector<float>(kFrames);
    float* in[2] = {l.data(), r.data()};
    float* out[2] = {ol.data(), orr.data()};
    Signal() {
        unsigned seed = 7;
        for (int i = 0; i < kFrames; ++i) {
            seed = seed * 1664525u + 1013904223u;
            l[i] = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
            seed = seed * 1664525u + 1013904223u;
            r[i] = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
        }
    }
};

// Normalised automation values sweeping LowFreq up and down.
double automation(int step) {
    const int k = step % (2 * kAutomationSteps);
    return (k < kAutomationSteps ? k : 2 * kAutomationSteps - k) / double(kAutomationSteps);
}

void BM_BareEngine(benchmark::State& state) {
    Signal s;
    auto engine = std::make_unique<KVStessoryDSP>();
    engine->setAlgorithm(2);
    // The product's defaults, in engine units.
    engine->setPower(1);
    engine->setDecay(50.0);
    engine->setDamp(15.0);
    engine->setLowFreq(500.0);
    engine->setHighFreq(1000.0);
    engine->setMix(100.0);
    engine->setMidFreq(800.0);
    engine->setSampleRate(kRate);
    std::vector<double> hz(2 * kAutomationSteps);
    for (int i = 0; i < 2 * kAutomationSteps; ++i) hz[i] = 25.0 * std::pow(400.0, automation(i));
    for (int i = 0; i < 200; ++i) engine->process(s.in, s.out, kFrames);   // past the first fade-in

    int step = 0;
    for (auto _ : state) {
        engine->setLowFreq(hz[step++ % (2 * kAutomationSteps)]);
        engine->process(s.in, s.out, kFrames);
        benchmark::DoNotOptimize(s.ol.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_ProductEffect(benchmark::State& state) {
    Signal s;
    std::unique_ptr<KVSOstrelEffect> effect(createProductEffect());
    effect->setSampleRate(kRate);
    for (int i = 0; i < 200; ++i) effect->processFloat(s.in, s.out, kFrames);

    int step = 0;
    for (auto _ : state) {
        effect->setParameter(kParamLowFreq, automation(step++));
        effect->processFloat(s.in, s.out, kFrames);
        benchmark::DoNotOptimize(s.ol.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

} // namespace

BENCHMARK(BM_BareEngine);
BENCHMARK(BM_ProductEffect);
BENCHMARK_MAIN();
