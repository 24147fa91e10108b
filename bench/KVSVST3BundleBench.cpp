// The VST 3 bundle as a host drives it: stereo, 48 kHz, 512-frame blocks, default parameters
// and one automated parameter per block (LowFreq), through the test host's process call with
// parameter changes, output values and a process context. The product effect driven directly in
// the same way is the reference; the bundle's figure should stay within 5 % of it.
#include "TempHome.h"
#include "bench/ProductEffectBench.h"
#include "tools/vst3host/VST3Plugin.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace ostrel::bench;

void BM_ProductEffectDirect(benchmark::State& state) {
    runProductEffect(state);
}

void BM_VST3Bundle(benchmark::State& state) {
    std::string error;
    auto module = ostrel::vst::VST3Module::load(OSTREL_VST3_BUNDLE, error);
    if (!module) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto plugin = std::make_unique<ostrel::vst::VST3Plugin>(*module);
    if (!plugin->create(error) || !plugin->start(kRate, kFrames)) {
        state.SkipWithError("the bundle does not start");
        return;
    }
    Signal s;
    for (int i = 0; i < kWarmUpBlocks; ++i)
        plugin->process(s.in, s.out, 2, kFrames);

    int step = 0;
    for (auto _ : state) {
        plugin->queueParameter(kParamLowFreq, automation(step++));
        plugin->process(s.in, s.out, 2, kFrames);
        benchmark::DoNotOptimize(s.ol.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    plugin.reset();
}

} // namespace

BENCHMARK(BM_ProductEffectDirect);
BENCHMARK(BM_VST3Bundle);

int main(int argc, char** argv) {
    // Settings and preset lists go to a temporary home, never the user's own.
    ostrel::test::TempHome home;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
