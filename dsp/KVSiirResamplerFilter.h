#pragma once
// Stereo eighth-order low-pass at the host rate: four cascaded low-pass stages per channel. One
// instance cleans the input before it is decimated to the internal rate, a second one cleans the
// output after it is interpolated back to the host rate.
#include "dsp/KVSbiquadFilter.h"

class KVSiirResamplerFilter final {
public:
    static constexpr int kStages = 4;
    // What setSampleRate and setCutoff clamp to.
    static constexpr double kLowestRate = 100.0, kHighestRate = 1000000.0;
    static constexpr int kLowestCutoff = 100, kHighestCutoff = 100000;

    KVSiirResamplerFilter();
    KVSiirResamplerFilter(const KVSiirResamplerFilter&) = delete;
    KVSiirResamplerFilter& operator=(const KVSiirResamplerFilter&) = delete;

    // Operation table, in slot order.
    virtual void setSampleRate(double hz); // clamped to kLowestRate..kHighestRate; clears the state
    virtual void reset();
    virtual void design();
    virtual void setEnabled(int enabled); // clamped to 0..1
    virtual void setCutoff(int hz);       // clamped to kLowestCutoff..kHighestCutoff; state kept
    virtual void processFrame(float* left, float* right) {
        if (!isActive())
            return;
        for (int i = 0; i < kStages; ++i) {
            *left = static_cast<float>(sections[2 * i].tick(*left));
            *right = static_cast<float>(sections[2 * i + 1].tick(*right));
        }
    }

    // Filters a run of frames in place; the same result as processFrame on each frame in turn.
    void processFrames(float* left, float* right, int frames);

    // False when disabled, or when the cutoff is so close to half the rate that filtering is moot.
    bool isActive() const { return enabledFlag >= 1 && !(cutoffHz > rateHz * 0.454); }

    double sampleRate() const { return rateHz; }
    int enabled() const { return enabledFlag; }
    double cutoff() const { return cutoffHz; }
    // Sections 0, 2, 4, 6 filter the left channel, 1, 3, 5, 7 the right one.
    const KVSbiquadFilter& section(int index) const { return sections[index]; }

private:
    double rateHz = 44100.0;
    int enabledFlag = 1;
    double cutoffHz = 1000.0;
    KVSbiquadFilter sections[2 * kStages];
    double stageQ[kStages] = {0.6, 1.1, 0.63, 1.2414};
};
