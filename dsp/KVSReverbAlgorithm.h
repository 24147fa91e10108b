#pragma once
// The reverberator the engine runs at 44100 Hz (its algorithm 2): a pre-delay, 24 damped feedback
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
    static constexpr int kRingSize = 65536;
    static constexpr int kRingMask = kRingSize - 1;
    static constexpr int kLineSize = 16384;
    static constexpr int kLineMask = kLineSize - 1;
    static constexpr int kUnits = 24; // bank 1 units 0..11, then bank 2 units 0..11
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

    float noiseValue() const { return mNoise; }
    void zeroNoiseValue() { mNoise = 0.0f; }

    // Derived values and delays (samples behind the write position), for tests and tools.
    float allPassCoefficient() const { return mG; }
    float feedback() const { return mFb; }
    float damping() const { return mDc; }
    float scale() const { return mM; }
    float reflectionGain(int k) const { return mE[k]; }
    int lineDelay(int unit) const { return mLineDelay[unit]; }
    int unitAllPassDelay(int unit) const { return mApDelay[unit]; }
    int chainDelay(int side, int stage) const { return mChainDelay[side][stage]; }
    int reflectionDelay(int side, int tap) const { return mReflDelay[side][tap]; }
    int preDelaySamples() const { return mPreDelay; }
    int writeIndex() const { return mW; }
    int linePosition() const { return mP; }
    float lowPassState(int unit) const { return mLp[unit]; }
    static std::size_t allocatedFloats();

private:
    KVSAlignedFloats mMemory;
    float* mInRing[2];
    float* mReflRing[2];
    float* mLine[kUnits];
    float* mAp[kUnits];
    float* mChain[2][3];

    int mW = 0;        // ring write index
    int mPreDelay = 0; // ring write index minus pre-delay read index
    int mP = 0;        // common write position of the 16384-entry buffers
    int mLineDelay[kUnits] = {};
    int mApDelay[kUnits] = {};
    int mChainDelay[2][3] = {};
    int mReflDelay[2][kReflections] = {}; // [0] left taps EL1..12, [1] right taps ER1..12
    int mSubBlock = 1;                    // samples per pass of the run loop, from the delays
    float mLp[kUnits] = {};

    float mE[kReflections] = {};
    float mG = 0.0f, mFb = 0.0f, mDc = 0.0f, mM = 0.0f;

    std::uint32_t mS1 = 592, mS2 = 153768, mS3 = 1526; // anti-denormal noise, never reseeded
    float mNoise = 0.0f;
};
