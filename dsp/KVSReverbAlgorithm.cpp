#include "dsp/KVSReverbAlgorithm.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {
constexpr std::size_t kAlign = 64;
// Every buffer is followed by one cache line of padding, so the buffers written at the same
// position do not all fall into the same cache set.
constexpr int kPad = 16;
constexpr std::size_t kRingStride = KVSReverbAlgorithm::kRingSize + kPad;
constexpr std::size_t kLineStride = KVSReverbAlgorithm::kLineSize + kPad;
constexpr int kRings = 4;
constexpr int kLineBuffers = 2 * KVSReverbAlgorithm::kUnits + 6;

// Samples the run loop handles per pass; the unit pass runs this far ahead of the chain pass.
constexpr int kSubBlock = 64;

enum Factor { kOne, kA, kB };

struct Variation {
    double a, b;
    double of(Factor f) const { return f == kA ? a : (f == kB ? b : 1.0); }
};

Variation variationFactors(int variation) {
    switch (variation) {
    case 1: return {1.0752688, 0.93};
    case 2: return {0.81, 1.2987};
    default: return {1.0, 1.0};
    }
}

struct LineDelay {
    Factor f;
    double c, k;
};
// Bank 1 units 0..11, then bank 2 units 0..11. Bank 2 unit 5 is 51.94 and unit 11 is 50.94.
constexpr LineDelay kLineDelays[KVSReverbAlgorithm::kUnits] = {
    {kB, 29, 0.8},       {kA, 34, 0.8},       {kB, 38, 0.8},      {kA, 44.6878, 0.8},
    {kB, 47.8, 0.8},     {kA, 50.99, 0.8},    {kB, 29, 1.213},    {kA, 34, 1.213},
    {kB, 38, 1.213},     {kA, 44.6878, 1.213}, {kB, 47.8, 1.213}, {kA, 50.99, 1.213},
    {kB, 29.05, 0.8},    {kA, 33.95, 0.8},    {kB, 38.05, 0.8},   {kA, 44.6378, 0.8},
    {kB, 47.85, 0.8},    {kA, 51.94, 0.8},    {kB, 29.05, 1.213}, {kA, 33.95, 1.213},
    {kB, 38.05, 1.213},  {kA, 44.6378, 1.213}, {kB, 47.85, 1.213}, {kA, 50.94, 1.213},
};

constexpr double kBank1AllPass[12] = {
    0.92,        1.08,        1.21,      1.202234994,        1.370289348,        1.577125476,
    1.4883208,   2.25859777454736, 2.5304660251873194, 1.9449036391935597, 2.21677188983352,
    2.55137896754424,
};
struct AllPassDelay {
    double c;
    Factor f;
};
constexpr AllPassDelay kBank2AllPass[12] = {
    {0.921, kA},
    {1.079, kB},
    {1.211, kA},
    {1.2009422682, kB},
    {1.3715820737999997, kB},
    {1.5887600082, kA},
    {1.48993854, kB},
    {1.7455414599999999, kA},
    {1.9590831400000002, kB},
    {1.9428123449578678, kA},
    {2.2188631840692117, kA},
    {2.553470261779932, kB},
};

constexpr AllPassDelay kChainDelays[2][3] = {
    {{12.735, kA}, {9.3075, kB}, {4.7713, kA}},
    {{12.765, kA}, {9.3375, kB}, {4.7913, kA}},
};

struct ReflectionTap {
    double k1, k2;
    Factor f;
};
// Left taps; the right taps swap A and B.
constexpr ReflectionTap kReflectionTaps[KVSReverbAlgorithm::kReflections] = {
    {0, 0.1, kOne}, {0.2, 0.2, kOne}, {0.4, 0.4, kB}, {0.8, 0.5, kA},
    {1, 0.7, kB},   {1, 0.8, kA},     {1, 1.1, kOne}, {1, 1.2, kOne},
    {1, 1.3, kB},   {1, 1.6, kB},     {1, 1.7, kA},   {1, 1.8, kA},
};

Factor swapped(Factor f) { return f == kA ? kB : (f == kB ? kA : kOne); }

constexpr double kReflectionLevels[KVSReverbAlgorithm::kReflections] = {
    1.0, 0.7071, 0.5, 0.3536, 0.25, 0.1768, 0.125, 0.0884, 0.0625, 0.04419, 0.03125, 0.02209,
};

// The taps' own linear congruential generator, so they do not depend on the platform's rand().
struct TapRandom {
    std::uint32_t state;
    int draw() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 32767u);
    }
};

inline int lineTap(int p, double delay) {
    return static_cast<int>(static_cast<double>(p) - delay + 16384.0) & KVSReverbAlgorithm::kLineMask;
}
} // namespace

void KVSReverbAlgorithm::FreeAligned::operator()(float* p) const {
    ::operator delete[](p, std::align_val_t(kAlign));
}

std::size_t KVSReverbAlgorithm::allocatedFloats() {
    return kRings * kRingStride + kLineBuffers * kLineStride;
}

KVSReverbAlgorithm::KVSReverbAlgorithm() {
    const std::size_t floats = allocatedFloats();
    mMemory.reset(static_cast<float*>(::operator new[](floats * sizeof(float), std::align_val_t(kAlign))));
    std::memset(mMemory.get(), 0, floats * sizeof(float));
    float* at = mMemory.get();
    for (auto& r : mInRing) { r = at; at += kRingStride; }
    for (auto& r : mReflRing) { r = at; at += kRingStride; }
    for (auto& b : mLine) { b = at; at += kLineStride; }
    for (auto& b : mAp) { b = at; at += kLineStride; }
    for (auto& side : mChain)
        for (auto& b : side) { b = at; at += kLineStride; }
}

KVSReverbAlgorithm::~KVSReverbAlgorithm() = default;

void KVSReverbAlgorithm::clear() {
    std::memset(mMemory.get(), 0, allocatedFloats() * sizeof(float));
    for (float& lp : mLp) lp = 0.0f;
}

void KVSReverbAlgorithm::setPreDelay(float seconds, double internalRate) {
    const int r = static_cast<int>(static_cast<double>(mW) - static_cast<double>(seconds) * internalRate + 65536.0) & kRingMask;
    mPreDelay = (mW - r) & kRingMask;
}

void KVSReverbAlgorithm::update(const KVSReverbSettings& set) {
    const double s = set.size;
    const float sf = static_cast<float>(s);
    mP &= kLineMask;
    const int p = mP;
    const int w = mW;
    const Variation var = variationFactors(set.variation);

    mG = static_cast<float>(static_cast<double>(set.diffusion) * 0.68 * 0.7);
    const double exponent = static_cast<double>(0.3f);
    for (int k = 0; k < kReflections; ++k)
        mE[k] = static_cast<float>(2.0 * std::pow(kReflectionLevels[k], exponent));
    mDc = static_cast<float>((1.0 - static_cast<double>(set.damp)) * 0.8 + 0.2);
    mFb = static_cast<float>(std::pow(std::pow(4.9, std::sqrt(static_cast<double>(set.decay))) / 5.0,
                                      static_cast<double>(sf) * 0.5 / std::sqrt(s)));
    mM = static_cast<float>(static_cast<double>(sf) * 44100.0 * 0.001);
    const double m = mM;

    for (int u = 0; u < kUnits; ++u) {
        const LineDelay& d = kLineDelays[u];
        const int tap = lineTap(p, ((m * var.of(d.f)) * d.c) * d.k);
        mLineDelay[u] = (p - tap) & kLineMask;
    }

    // Reflection taps, drawn in the order EL1..6, ER1..6, EL7..12, ER7..12.
    TapRandom rng{31767u};
    mMaxReflDelay = 0;
    for (int half = 0; half < 2; ++half) {
        for (int side = 0; side < 2; ++side) {
            for (int j = 0; j < 6; ++j) {
                const int k = half * 6 + j;
                const ReflectionTap& t = kReflectionTaps[k];
                const Factor f = side == 0 ? t.f : swapped(t.f);
                const double q = rng.draw();
                const double delay = (((2.0 * q / 32767.0) - 1.0) * 0.04351 * t.k1 + t.k2) * 50.0 * m * var.of(f);
                const int tap = static_cast<int>(static_cast<double>(w) - delay + 65536.0) & kRingMask;
                const int back = (w - tap) & kRingMask;
                mReflDelay[side][k] = back;
                if (back > mMaxReflDelay) mMaxReflDelay = back;
            }
        }
    }

    const double m2 = static_cast<float>(m * 3.9);
    for (int u = 0; u < 12; ++u) {
        mApDelay[u] = (p - lineTap(p, m2 * kBank1AllPass[u])) & kLineMask;
        const AllPassDelay& b = kBank2AllPass[u];
        mApDelay[12 + u] = (p - lineTap(p, (m2 * b.c) * var.of(b.f))) & kLineMask;
    }

    const double d = static_cast<float>(44100.0 * s * 1.2 / 1000.0);
    for (int side = 0; side < 2; ++side)
        for (int st = 0; st < 3; ++st) {
            const AllPassDelay& c = kChainDelays[side][st];
            mChainDelay[side][st] = (p - lineTap(p, (d * c.c) * var.of(c.f))) & kLineMask;
        }
}

void KVSReverbAlgorithm::run(const float* const* in, float* const* wet, int count, int power) {
    if (count <= 0) return;
    const float g = mG, fb = mFb, dc = mDc;
    const float* const e = mE;
    float* const inL = mInRing[0];
    float* const inR = mInRing[1];
    float* const rl = mReflRing[0];
    float* const rr = mReflRing[1];
    float* lp = mLp;
    std::uint32_t s1 = mS1, s2 = mS2, s3 = mS3;
    float n = mNoise;
    int p = mP, w = mW;

    // The chain pass reads reflections up to the end of the unit pass's writes; a sub-block may
    // not run so far ahead that it wraps onto a reflection still to be read.
    int sub = kSubBlock;
    if (kRingSize - mMaxReflDelay < sub) sub = kRingSize - mMaxReflDelay;
    if (sub < 1) sub = 1;

    float sumL[kSubBlock], sumR[kSubBlock];
    const float* srcL = in[0];
    const float* srcR = in[1];
    float* outL = wet[0];
    float* outR = wet[1];

    for (int start = 0; start < count; start += sub) {
        const int len = count - start < sub ? count - start : sub;
        const int p0 = p, w0 = w;

        // Unit pass: noise, input, pre-delay, reflection rings and the 24 feedback units.
        for (int i = 0; i < len; ++i) {
            s1 = ((((s1 >> 9) ^ s1) >> 6) & 0x1fffu) ^ (s1 << 13);
            s2 = ((((s2 >> 2) ^ s2) >> 7) & 0xfffffu) ^ (s2 << 20);
            s3 = ((((s3 >> 6) ^ s3) >> 8) & 0x1ffffu) ^ (s3 << 17);
            const std::uint32_t u = s1 ^ s2 ^ s3;
            double t = static_cast<double>(u) * 2.3283064365e-10;
            t = t + t;
            t = t - 1.0;
            t = t * 1e-9;
            n = static_cast<float>(t);

            if (power) {
                inL[w] = (n + srcL[start + i]) + n;
                inR[w] = (n + srcR[start + i]) + n;
            } else {
                inL[w] = n;
                inR[w] = n;
            }
            const int r = (w - mPreDelay) & kRingMask;
            const float xL = inL[r];
            const float xR = inR[r];
            rl[w] = xL;
            rr[w] = xR;

            for (int unit = 0; unit < kUnits; ++unit) {
                // Bank 1 feeds its even units from the left, bank 2 its even units from the right.
                const bool even = (unit & 1) == 0;
                const float x = (unit < 12) == even ? xL : xR;
                float* const ap = mAp[unit];
                float* const line = mLine[unit];
                const int a = (p - mApDelay[unit]) & kLineMask;
                const int l = (p - mLineDelay[unit]) & kLineMask;
                const float t1 = ap[a] * g - line[l];
                ap[p] = t1;
                const float y = ap[a] - t1 * g;
                const float v = ((y - lp[unit]) * dc + n) + lp[unit];
                lp[unit] = v;
                line[p] = x - v * fb;
            }
            const float* lp1 = lp;
            const float* lp2 = lp + 12;
            sumL[i] = (lp1[1] + lp1[0] + lp2[2] + lp2[3]) + (lp1[5] + lp1[4] + lp2[6] + lp2[7]) +
                      (lp1[9] + lp1[8] + lp2[10] + lp2[11]);
            sumR[i] = (lp2[1] + lp2[0] + lp1[2] + lp1[3]) + (lp2[5] + lp2[4] + lp1[6] + lp1[7]) +
                      (lp2[8] + lp2[9] + lp1[10] + lp1[11]);

            p = (p + 1) & kLineMask;
            w = (w + 1) & kRingMask;
        }

        // Chain pass: three all-pass stages per side with the early reflections between the
        // second and the third.
        for (int side = 0; side < 2; ++side) {
            float* const d1 = mChain[side][0];
            float* const d2 = mChain[side][1];
            float* const d3 = mChain[side][2];
            const int c1 = mChainDelay[side][0], c2 = mChainDelay[side][1], c3 = mChainDelay[side][2];
            const int* const rd = mReflDelay[side];
            // Left taps read L, L, R, L, L, R, L, R, L, R, L, R; the right side mirrors them.
            const float* const same = side == 0 ? rl : rr;
            const float* const other = side == 0 ? rr : rl;
            const float* const sum = side == 0 ? sumL : sumR;
            float* const out = side == 0 ? outL : outR;
            for (int i = 0; i < len; ++i) {
                const int pi = (p0 + i) & kLineMask;
                const int wi = (w0 + i) & kRingMask;
                const int t1 = (pi - c1) & kLineMask;
                const int t2 = (pi - c2) & kLineMask;
                const int t3 = (pi - c3) & kLineMask;
                const float z1 = sum[i] - d1[t1] * g;
                d1[pi] = z1;
                const float z2 = (g * z1 + d1[t1]) + g * d2[t2];
                d2[pi] = z2;
                float z3 = d2[t2] - z2 * g;
                z3 = z3 + same[(wi - rd[0]) & kRingMask] * e[0];
                z3 = z3 - same[(wi - rd[1]) & kRingMask] * e[1];
                z3 = z3 + other[(wi - rd[2]) & kRingMask] * e[2];
                z3 = z3 - same[(wi - rd[3]) & kRingMask] * e[3];
                z3 = z3 + same[(wi - rd[4]) & kRingMask] * e[4];
                z3 = z3 - other[(wi - rd[5]) & kRingMask] * e[5];
                z3 = z3 + same[(wi - rd[6]) & kRingMask] * e[6];
                z3 = z3 - other[(wi - rd[7]) & kRingMask] * e[7];
                z3 = z3 + same[(wi - rd[8]) & kRingMask] * e[8];
                z3 = z3 - other[(wi - rd[9]) & kRingMask] * e[9];
                z3 = z3 + same[(wi - rd[10]) & kRingMask] * e[10];
                z3 = z3 - other[(wi - rd[11]) & kRingMask] * e[11];
                z3 = z3 - g * d3[t3];
                d3[pi] = z3;
                out[start + i] = static_cast<float>(static_cast<double>(g * z3 + d3[t3]) * 0.09177);
            }
        }
    }

    mS1 = s1;
    mS2 = s2;
    mS3 = s3;
    mNoise = n;
    mP = p;
    mW = w;
}
