#include "dsp/KVSiirResamplerFilter.h"

#include "dsp/KVSFloat4.h"
#include "dsp/KVSbiquadPair.h"

#include <emmintrin.h>

KVSiirResamplerFilter::KVSiirResamplerFilter() {
    for (auto& s : sections)
        s.init(44100.0, KVSbiquadFilter::kPeaking, 1000.0, 1.0, 0.0);
    rateHz = 44100.0;
    for (auto& s : sections)
        s.setSampleRate(44100.0);
    cutoffHz = 1000.0;
    for (auto& s : sections)
        s.setFrequency(1000.0);
    enabledFlag = 1;
    for (auto& s : sections)
        s.reset();
    design();
}

void KVSiirResamplerFilter::setSampleRate(double hz) {
    if (!(hz >= kLowestRate))
        hz = kLowestRate;
    if (hz > kHighestRate)
        hz = kHighestRate;
    rateHz = hz;
    for (auto& s : sections)
        s.setSampleRate(hz);
}

void KVSiirResamplerFilter::reset() {
    for (auto& s : sections)
        s.reset();
}

void KVSiirResamplerFilter::design() {
    for (auto& s : sections) {
        s.setType(KVSbiquadFilter::kLowPass);
        s.setFrequency(cutoffHz);
    }
    for (int i = 0; i < kStages; ++i) {
        sections[2 * i].setQ(stageQ[i]);
        sections[2 * i + 1].setQ(stageQ[i]);
    }
    for (auto& s : sections)
        s.design();
}

void KVSiirResamplerFilter::setEnabled(int enabled) {
    enabledFlag = enabled < 0 ? 0 : (enabled > 1 ? 1 : enabled);
}

void KVSiirResamplerFilter::setCutoff(int hz) {
    if (hz < kLowestCutoff)
        hz = kLowestCutoff;
    if (hz > kHighestCutoff)
        hz = kHighestCutoff;
    cutoffHz = static_cast<double>(hz);
    for (auto& s : sections)
        s.setFrequency(cutoffHz);
}

void KVSiirResamplerFilter::processFrames(float* left, float* right, int frames) {
    if (!isActive() || frames <= 0)
        return;

    // Left and right section of each stage side by side.
    KVSbiquadPair st[kStages] = {{sections[0], sections[1]},
                                 {sections[2], sections[3]},
                                 {sections[4], sections[5]},
                                 {sections[6], sections[7]}};

    // The stages run as a pipeline: in step t, stage i filters frame t - i. Within a step the four
    // stages are independent, which keeps the processor busy; each stage still sees its frames in
    // order, and each hands its result on as a 32-bit float.
    __m128d pending[kStages] = {};
    auto stageAt = [&](int i, int f) {
        const __m128d v = i == 0 ? _mm_cvtps_pd(loadPair(left + f, right + f)) : pending[i];
        const __m128 out = _mm_cvtpd_ps(st[i].tick(v));
        if (i == kStages - 1) {
            storePair(left + f, right + f, out);
        } else {
            pending[i + 1] = _mm_cvtps_pd(out);
        }
    };
    static_assert(kStages == 4, "the pipeline below is written out for four stages");
    const int steps = frames + kStages - 1;
    for (int t = 0; t < steps; ++t) {
        if (t >= kStages - 1 && t < frames) {
            // Last stage first: each stage takes its input before the stage ahead replaces it.
            stageAt(3, t - 3);
            stageAt(2, t - 2);
            stageAt(1, t - 1);
            stageAt(0, t);
        } else {
            for (int i = kStages - 1; i >= 0; --i) {
                const int f = t - i;
                if (f >= 0 && f < frames)
                    stageAt(i, f);
            }
        }
    }
    for (const auto& s : st)
        s.store();
}
