// Speed and memory of the reverb engine.
//
//   BM_Process/<rate>/<block>        stereo noise through process (32-bit)
//   BM_ProcessDouble/<rate>/<block>  the same through processDouble (64-bit)
//     ns_per_frame: CPU time per host frame; realtime_x: seconds of audio per CPU second (both
//     from this thread's CPU time, so other load on the machine does not count). Measured after
//     the first takeover and fade-in, so the reverb runs in full.
//   BM_TakeoverBlock/<rate>/<block>  the one block that contains a takeover (memories cleared):
//     worst_us is the slowest such block seen, normal_us an ordinary block for comparison.
//   BM_SilenceAfterBurst, BM_DenormalInput  the steady 48 kHz / 512 case on signals that tempt
//     denormal numbers; compare with BM_Process/48000/512.
//   BM_EngineMemory                  bytes one engine allocates (counter bytes_per_engine).
#include "RealtimeGuard.h"
#include "dsp/KVStessoryDSP.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

namespace {

template <typename T>
struct StereoBuffers {
    std::vector<T> inL, inR, outL, outR;
    explicit StereoBuffers(int frames, T amp = T(0.5), std::uint32_t seed = 99)
        : inL(frames), inR(frames), outL(frames), outR(frames) {
        std::uint32_t x = seed;
        for (int i = 0; i < frames; ++i) {
            x = x * 1664525u + 1013904223u;
            inL[i] = (static_cast<T>(x >> 8) / T(16777216) * 2 - 1) * amp;
            x = x * 1664525u + 1013904223u;
            inR[i] = (static_cast<T>(x >> 8) / T(16777216) * 2 - 1) * amp;
        }
    }
    void fill(T v) {
        std::fill(inL.begin(), inL.end(), v);
        std::fill(inR.begin(), inR.end(), v);
    }
};

void process(KVStessoryDSP& e, StereoBuffers<float>& b, int frames) {
    const float* in[2] = {b.inL.data(), b.inR.data()};
    float* out[2] = {b.outL.data(), b.outR.data()};
    e.process(in, out, frames);
}
void process(KVStessoryDSP& e, StereoBuffers<double>& b, int frames) {
    const double* in[2] = {b.inL.data(), b.inR.data()};
    double* out[2] = {b.outL.data(), b.outR.data()};
    e.processDouble(in, out, frames);
}

std::unique_ptr<KVStessoryDSP> makeEngine(double rate) {
    auto e = std::make_unique<KVStessoryDSP>();
    e->setAlgorithm(2);
    e->setDecay(80);
    e->setMix(50);
    e->setSampleRate(rate);
    return e;
}

// Past the first takeover and the fade-in: about 15000 host frames; two seconds is plenty.
template <typename T>
void warmUp(KVStessoryDSP& e, StereoBuffers<T>& b, int block, double rate) {
    for (double done = 0; done < 2.0 * rate; done += block)
        process(e, b, block);
}

// CPU time of this thread: other work on the machine does not count against the engine.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

void addRateCounters(benchmark::State& state, int block, double rate, double cpuSeconds) {
    const double frames = static_cast<double>(state.iterations()) * block;
    state.counters["ns_per_frame"] = cpuSeconds * 1e9 / frames;
    state.counters["realtime_x"] = frames / rate / cpuSeconds;
}

// The benchmark's loop of blocks, timed in this thread's CPU time.
template <typename T>
void timeBlocks(benchmark::State& state, KVStessoryDSP& e, StereoBuffers<T>& b, int block, double rate) {
    const double t0 = threadCpuSeconds();
    for (auto _ : state) {
        process(e, b, block);
        benchmark::DoNotOptimize(b.outL.data());
        benchmark::ClobberMemory();
    }
    addRateCounters(state, block, rate, threadCpuSeconds() - t0);
}

// An engine at the benchmark's rate and block size (its two arguments), past its fade-in.
template <typename T>
struct WarmEngine {
    explicit WarmEngine(const benchmark::State& state)
        : rate(static_cast<double>(state.range(0))), block(static_cast<int>(state.range(1))),
          e(makeEngine(rate)), b(block) {
        warmUp(*e, b, block, rate);
    }
    double rate;
    int block;
    std::unique_ptr<KVStessoryDSP> e;
    StereoBuffers<T> b;
};

template <typename T>
void runSteady(benchmark::State& state) {
    WarmEngine<T> w(state);
    timeBlocks(state, *w.e, w.b, w.block, w.rate);
}

void BM_Process(benchmark::State& state) {
    runSteady<float>(state);
}
void BM_ProcessDouble(benchmark::State& state) {
    runSteady<double>(state);
}

void rateAndBlockArgs(benchmark::internal::Benchmark* b) {
    for (int rate : {44100, 48000, 96000, 192000})
        for (int block : {64, 512, 4096})
            b->Args({rate, block});
}
BENCHMARK(BM_Process)->Apply(rateAndBlockArgs);
BENCHMARK(BM_ProcessDouble)->Apply(rateAndBlockArgs);

void BM_TakeoverBlock(benchmark::State& state) {
    WarmEngine<float> w(state);
    KVStessoryDSP* e = w.e.get();
    StereoBuffers<float>& b = w.b;
    const int block = w.block;
    double worst = 0.0, normal = 0.0;
    int size = 0;
    for (auto _ : state) {
        // Arm a crossfade and time the block in which its takeover happens.
        e->setSize(size++ % 2 ? 1.0 : 1.41);
        double seconds = 0.0;
        while (e->takeoverPending()) {
            const bool before = e->takeoverPending();
            const double t0 = threadCpuSeconds();
            process(*e, b, block);
            const double s = threadCpuSeconds() - t0;
            if (before && !e->takeoverPending())
                seconds = s;
            else
                normal = s;
        }
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["worst_us"] = worst * 1e6;
    state.counters["normal_us"] = normal * 1e6;
}
BENCHMARK(BM_TakeoverBlock)
    ->Args({48000, 512})
    ->Args({44100, 64})
    ->Args({192000, 4096})
    ->UseManualTime()
    ->Iterations(50);

void BM_SilenceAfterBurst(benchmark::State& state) {
    const double rate = 48000.0;
    const int block = 512;
    auto e = makeEngine(rate);
    e->setDecay(100);
    StereoBuffers<float> b(block, 1.0f);
    warmUp(*e, b, block, rate); // a loud burst with the longest decay
    b.fill(0.0f);
    for (double done = 0; done < 60.0 * rate; done += block)
        process(*e, b, block); // a minute of silence
    timeBlocks(state, *e, b, block, rate);
}
BENCHMARK(BM_SilenceAfterBurst);

void BM_DenormalInput(benchmark::State& state) {
    const double rate = 48000.0;
    const int block = 512;
    auto e = makeEngine(rate);
    e->setMix(0);
    StereoBuffers<float> b(block);
    warmUp(*e, b, block, rate);
    b.fill(1e-40f); // a host's own tail decaying through the denormal range
    timeBlocks(state, *e, b, block, rate);
}
BENCHMARK(BM_DenormalInput);

void BM_EngineMemory(benchmark::State& state) {
    std::int64_t bytes = 0;
    for (auto _ : state) {
        std::unique_ptr<KVStessoryDSP> engine;
        ostrel::test::RealtimeGuard guard;
        engine = std::make_unique<KVStessoryDSP>();
        bytes = guard.bytes();
    }
    state.counters["bytes_per_engine"] = static_cast<double>(bytes);
    state.counters["MiB_per_engine"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_EngineMemory)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
