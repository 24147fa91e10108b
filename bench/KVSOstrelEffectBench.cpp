// The product effect against the bare engine: stereo, 48 kHz, 512-frame blocks, default
// parameters and one automated parameter per block (LowFreq, whose mapping costs a pow). The
// effect's figure should stay within a few percent of the engine's.
#include "bench/ProductEffectBench.h"
#include "dsp/KVStessoryDSP.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace ostrel::bench;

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
    for (int i = 0; i < 2 * kAutomationSteps; ++i)
        hz[i] = 25.0 * std::pow(400.0, automation(i));
    for (int i = 0; i < kWarmUpBlocks; ++i)
        engine->process(s.in, s.out, kFrames);

    int step = 0;
    for (auto _ : state) {
        engine->setLowFreq(hz[step++ % (2 * kAutomationSteps)]);
        engine->process(s.in, s.out, kFrames);
        benchmark::DoNotOptimize(s.ol.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_ProductEffect(benchmark::State& state) {
    runProductEffect(state);
}

} // namespace

BENCHMARK(BM_BareEngine);
BENCHMARK(BM_ProductEffect);
BENCHMARK_MAIN();
