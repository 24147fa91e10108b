#pragma once
// What the effect and the bundle benchmarks share: stereo, 48 kHz, 512-frame blocks of noise,
// one automated parameter per block (LowFreq, whose mapping costs a pow), and the product effect
// driven directly, the reference both compare with.
#include "core/KVSOstrelEffect.h"
#include "core/KVSParameterTable.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace ostrel::bench {

constexpr int kFrames = 512;
constexpr double kRate = 48000.0;
constexpr int kAutomationSteps = 64;
constexpr int kWarmUpBlocks = 200; // past the engine's first fade-in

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
inline double automation(int step) {
    const int k = step % (2 * kAutomationSteps);
    return (k < kAutomationSteps ? k : 2 * kAutomationSteps - k) / double(kAutomationSteps);
}

// The product effect as an adapter drives it: the parameter, then the block.
inline void runProductEffect(benchmark::State& state) {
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

} // namespace ostrel::bench
