// The VST 3 bundle as a host drives it: stereo, 48 kHz, 512-frame blocks, default parameters
// and one automated parameter per block (LowFreq), through the test host's process call with
// parameter changes, output values and a process context. The product effect driven directly in
// the same way is the reference; the bundle's figure should stay within 5 % of it.
#include "core/KVSOstrelEffect.h"
#include "core/KVSParameterTable.h"
#include "tools/vst3host/VST3Plugin.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 512;
constexpr double kRate = 48000.0;
constexpr int kAutomationSteps = 64;
constexpr int kWarmUpBlocks = 200;   // past the engine's first fade-in

struct Signal {
    std::vector<float> l = std::vector<float>(kFrames), r = std::vector<float>(kFrames);
    std::vector<float> ol = std::vector<float>(kFrames), orr = std::vector<float>(kFrames);
    float* in[2] = {l.data(), r.data()};
    float* out[2] = {ol.data(), orr.data()};
    Signal()
    {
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
double automation(int step)
{
    const int k = step % (2 * kAutomationSteps);
    return (k < kAutomationSteps ? k : 2 * kAutomationSteps - k) / double(kAutomationSteps);
}

void BM_ProductEffectDirect(benchmark::State& state)
{
    Signal s;
    std::unique_ptr<KVSOstrelEffect> effect(createProductEffect());
    effect->setSampleRate(kRate);
    for (int i = 0; i < kWarmUpBlocks; ++i)
        effect->processFloat(s.in, s.out, kFrames);

    int step = 0;
    for (auto _ : state) {
        effect->setParameter(kParamLowFreq, automation(step++));
        effect->processFloat(s.in, s.out, kFrames);
        benchmark::DoNotOptimize(s.ol.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_VST3Bundle(benchmark::State& state)
{
    std::string error;
    auto module = ostrel::vst3host::VST3Module::load(OSTREL_VST3_BUNDLE, error);
    if (!module) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto plugin = std::make_unique<ostrel::vst3host::VST3Plugin>(*module);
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

// The plug-in reads and writes per-user settings: keep them in a temporary home.
int main(int argc, char** argv)
{
    std::string pattern = std::filesystem::temp_directory_path().string() + "/ostrel-bench-XXXXXX";
    std::vector<char> home(pattern.begin(), pattern.end());
    home.push_back('\0');
    const bool haveHome = ::mkdtemp(home.data()) != nullptr;
    if (haveHome) {
        ::setenv("HOME", home.data(), 1);
        ::setenv("XDG_CONFIG_HOME", (std::string(home.data()) + "/.config").c_str(), 1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (haveHome) {
        std::error_code ignored;
        std::filesystem::remove_all(home.data(), ignored);
    }
    return 0;
}
