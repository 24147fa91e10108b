#pragma once
// The reverberator the engine runs at kRate (its algorithm 2): a pre-delay, 24 damped feedback
// units in two banks of 12, twelve early-reflection taps per side and a chain of three all-pass
// stages per side. All memory is allocated by the constructor; update and run never allocate.
#include "dsp/KVSAlignedFloats.h"

#include <cstddef>
#include <cstdint>

// What update reads from the engine.
struct KVSReverbSettings {
    double size = 1.0;      // 0.5..2
    int variation = 0;      // 0..2
    float diffusion = 1.0f; // fractions 0..1
    float decay = 0.5f;
    float damp = 0.5f;
};

class KVSReverbAlgorithm {
public:
    static constexpr double kRate = 44100.0; // Hz; every delay is counted in its samples
    static constexpr int kRingSize = 65536;
    static constexpr int kRingMask = kRingSize - 1;
    static constexpr int kLineSize = 16384;
    static constexpr int kLineMask = kLineSize - 1;
    static constexpr int kBankUnits = 12;
    static constexpr int kUnits = 2 * kBankUnits; // bank 1 units 0..11, then bank 2 units 0..11
    static constexpr int kReflections = 12;

    KVSReverbAlgorithm();
    ~KVSReverbAlgorithm();
    KVSReverbAlgorithm(const KVSReverbAlgorithm&) = delete;
    KVSReverbAlgorithm& operator=(const KVSReverbAlgorithm&) = delete;

    // Recomputes gains, loop coefficients and every delay from the settings. Delays are measured
    // back from the current write positions, so an unchanged size and variation keep them.
    void update(const KVSReverbSettings& s);
    // count internal samples from the in pair to the wet pair (both pairs non-null, no overlap).
    // With power off the input is ignored and the tail decays.
    void run(const float* const* in, float* const* wet, int count, int power);
    // Zeroes every ring, line, all-pass buffer and low-pass state; positions and taps stay.
    void clear();
    // Pre-delay read position from the write position.
    void setPreDelay(float seconds, double internalRate);

    float noiseValue() const { return lastNoise; }
    void zeroNoiseValue() { lastNoise = 0.0f; }

    // Derived values and delays (samples behind the write position), for tests and tools.
    float allPassCoefficient() const { return allPassGain; }
    float feedback() const { return feedbackGain; }
    float damping() const { return dampCoef; }
    float scale() const { return delayScale; }
    float reflectionGain(int k) const { return e[k]; }
    int lineDelay(int unit) const { return lineDelays[unit]; }
    int unitAllPassDelay(int unit) const { return apDelay[unit]; }
    int chainDelay(int side, int stage) const { return chainDelays[side][stage]; }
    int reflectionDelay(int side, int tap) const { return reflDelay[side][tap]; }
    int preDelaySamples() const { return preDelay; }
    int writeIndex() const { return ringWrite; }
    int linePosition() const { return linePos; }
    float lowPassState(int unit) const { return unitLowPass[unit]; }
    static std::size_t allocatedFloats();

private:
    // The steps of run, for one pass of its loop. Inline: they are defined beside run and run
    // there.
    struct Pass;
    inline int passLength(int left) const;
    inline void drawNoise(Pass& pass);
    inline void writeInput(Pass& pass, const float* const* in, int start, int power);
    inline void runUnits(Pass& pass);
    inline void runChains(const Pass& pass, float* const* wet, int start);

    KVSAlignedFloats memory;
    float* inRing[2];
    float* reflRing[2];
    float* line[kUnits];
    float* ap[kUnits];
    float* chain[2][3];

    int ringWrite = 0; // ring write index
    int preDelay = 0;  // ring write index minus pre-delay read index
    int linePos = 0;   // common write position of the 16384-entry buffers
    int lineDelays[kUnits] = {};
    int apDelay[kUnits] = {};
    int chainDelays[2][3] = {};
    int reflDelay[2][kReflections] = {}; // [0] left taps EL1..12, [1] right taps ER1..12
    int subBlock = 1;                    // samples per pass of the run loop, from the delays
    float unitLowPass[kUnits] = {};

    float e[kReflections] = {};
    float allPassGain = 0.0f, feedbackGain = 0.0f, dampCoef = 0.0f, delayScale = 0.0f;

    std::uint32_t noiseSeed1 = 592, noiseSeed2 = 153768,
                  noiseSeed3 = 1526; // anti-denormal noise, never reseeded
    float lastNoise = 0.0f;
};
