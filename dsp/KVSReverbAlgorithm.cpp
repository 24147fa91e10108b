#include "dsp/KVSReverbAlgorithm.h"

#include "dsp/KVSFloat4.h"

#include <cmath>
#include <cstring>

namespace {
// Samples the run loop handles per pass, at most.
constexpr int kSubBlock = 64;

// The early reflections: level k is 2 * kReflectionLevels[k]^kReflectionExponent; a tap's base
// delay is counted in kReflectionSpacing milliseconds at size 1, its random depth is
// kReflectionDepth of that.
constexpr float kReflectionExponent = 0.3f;
constexpr double kReflectionSpacing = 50.0;
constexpr double kReflectionDepth = 0.04351;
// Every update seeds the taps' generator alike, so equal settings give equal taps.
constexpr std::uint32_t kTapSeed = 31767u;
// The units' all-pass delays are counted in units of kUnitAllPassScale milliseconds at size 1,
// the chains' all-pass delays in units of kChainMs milliseconds.
constexpr double kUnitAllPassScale = 3.9;
constexpr double kChainMs = 1.2;
// The chains' output level.
constexpr double kWetLevel = 0.09177;
// Anti-denormal noise: a 32-bit draw times kUnitScale (2^-32 as written) lies in 0..1; the
// noise spans +-kNoiseLevel.
constexpr double kUnitScale = 2.3283064365e-10;
constexpr double kNoiseLevel = 1e-9;
// Every buffer carries a copy of its first kMirror entries after its end (see mirrorHead) and
// some padding, so that the buffers written at the same position do not share a cache set.
constexpr int kMirror = kSubBlock;
constexpr int kPad = 16;
constexpr std::size_t kRingStride = KVSReverbAlgorithm::kRingSize + kMirror + kPad;
constexpr std::size_t kLineStride = KVSReverbAlgorithm::kLineSize + kMirror + kPad;
constexpr int kRings = 4;
constexpr int kLineBuffers = 2 * KVSReverbAlgorithm::kUnits + 6;

enum Factor {
    kOne,
    kA,
    kB
};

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
    {kB, 29, 0.8},      {kA, 34, 0.8},        {kB, 38, 0.8},      {kA, 44.6878, 0.8}, {kB, 47.8, 0.8},
    {kA, 50.99, 0.8},   {kB, 29, 1.213},      {kA, 34, 1.213},    {kB, 38, 1.213},    {kA, 44.6878, 1.213},
    {kB, 47.8, 1.213},  {kA, 50.99, 1.213},   {kB, 29.05, 0.8},   {kA, 33.95, 0.8},   {kB, 38.05, 0.8},
    {kA, 44.6378, 0.8}, {kB, 47.85, 0.8},     {kA, 51.94, 0.8},   {kB, 29.05, 1.213}, {kA, 33.95, 1.213},
    {kB, 38.05, 1.213}, {kA, 44.6378, 1.213}, {kB, 47.85, 1.213}, {kA, 50.94, 1.213},
};

constexpr double kBank1AllPass[KVSReverbAlgorithm::kBankUnits] = {
    0.92,
    1.08,
    1.21,
    1.202234994,
    1.370289348,
    1.577125476,
    1.4883208,
    2.25859777454736,
    2.5304660251873194,
    1.9449036391935597,
    2.21677188983352,
    2.55137896754424,
};
struct AllPassDelay {
    double c;
    Factor f;
};
constexpr AllPassDelay kBank2AllPass[KVSReverbAlgorithm::kBankUnits] = {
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
    {0, 0.1, kOne}, {0.2, 0.2, kOne}, {0.4, 0.4, kB}, {0.8, 0.5, kA}, {1, 0.7, kB}, {1, 0.8, kA},
    {1, 1.1, kOne}, {1, 1.2, kOne},   {1, 1.3, kB},   {1, 1.6, kB},   {1, 1.7, kA}, {1, 1.8, kA},
};

Factor swapped(Factor f) {
    return f == kA ? kB : (f == kB ? kA : kOne);
}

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
    return static_cast<int>(static_cast<double>(p) - delay + KVSReverbAlgorithm::kLineSize) &
           KVSReverbAlgorithm::kLineMask;
}
} // namespace

std::size_t KVSReverbAlgorithm::allocatedFloats() {
    return kRings * kRingStride + kLineBuffers * kLineStride;
}

KVSReverbAlgorithm::KVSReverbAlgorithm() : memory(allocateAlignedFloats(allocatedFloats())) {
    float* at = memory.get();
    for (auto& r : inRing) {
        r = at;
        at += kRingStride;
    }
    for (auto& r : reflRing) {
        r = at;
        at += kRingStride;
    }
    for (auto& b : line) {
        b = at;
        at += kLineStride;
    }
    for (auto& b : ap) {
        b = at;
        at += kLineStride;
    }
    for (auto& side : chain)
        for (auto& b : side) {
            b = at;
            at += kLineStride;
        }
}

KVSReverbAlgorithm::~KVSReverbAlgorithm() = default;

void KVSReverbAlgorithm::clear() {
    std::memset(memory.get(), 0, allocatedFloats() * sizeof(float));
    for (float& lp : unitLowPass)
        lp = 0.0f;
}

void KVSReverbAlgorithm::setPreDelay(float seconds, double internalRate) {
    const int r = static_cast<int>(static_cast<double>(ringWrite) -
                                   static_cast<double>(seconds) * internalRate + kRingSize) &
                  kRingMask;
    preDelay = (ringWrite - r) & kRingMask;
}

namespace {
// Update, step by step. Every delay is measured back from the current write position (p for the
// 16384-entry buffers, w for the rings).

// Line taps of the 24 units: the table's delays in units of the scale m.
void lineDelaysFor(int p, double m, const Variation& var, int (&delays)[KVSReverbAlgorithm::kUnits]) {
    for (int u = 0; u < KVSReverbAlgorithm::kUnits; ++u) {
        const LineDelay& d = kLineDelays[u];
        const int tap = lineTap(p, ((m * var.of(d.f)) * d.c) * d.k);
        delays[u] = (p - tap) & KVSReverbAlgorithm::kLineMask;
    }
}

// Reflection taps: a base delay in units of kReflectionSpacing * m, moved by a random depth.
// The taps are drawn in the order EL1..6, ER1..6, EL7..12, ER7..12.
void reflectionDelaysFor(int w, double m, const Variation& var,
                         int (&delays)[2][KVSReverbAlgorithm::kReflections]) {
    TapRandom rng{kTapSeed};
    for (int half = 0; half < 2; ++half) {
        for (int side = 0; side < 2; ++side) {
            for (int j = 0; j < 6; ++j) {
                const int k = half * 6 + j;
                const ReflectionTap& t = kReflectionTaps[k];
                const Factor f = side == 0 ? t.f : swapped(t.f);
                const double q = rng.draw();
                const double delay = (((2.0 * q / 32767.0) - 1.0) * kReflectionDepth * t.k1 + t.k2) *
                                     kReflectionSpacing * m * var.of(f);
                const int tap =
                    static_cast<int>(static_cast<double>(w) - delay + KVSReverbAlgorithm::kRingSize) &
                    KVSReverbAlgorithm::kRingMask;
                delays[side][k] = (w - tap) & KVSReverbAlgorithm::kRingMask;
            }
        }
    }
}

// All-pass taps of the units, in units of m2 = m * kUnitAllPassScale (a float).
void unitAllPassDelaysFor(int p, double m, const Variation& var, int (&delays)[KVSReverbAlgorithm::kUnits]) {
    const double m2 = static_cast<float>(m * kUnitAllPassScale);
    for (int u = 0; u < KVSReverbAlgorithm::kBankUnits; ++u) {
        delays[u] = (p - lineTap(p, m2 * kBank1AllPass[u])) & KVSReverbAlgorithm::kLineMask;
        const AllPassDelay& b = kBank2AllPass[u];
        delays[KVSReverbAlgorithm::kBankUnits + u] =
            (p - lineTap(p, (m2 * b.c) * var.of(b.f))) & KVSReverbAlgorithm::kLineMask;
    }
}

// Chain taps, in units of kChainMs milliseconds times the size (a float).
void chainDelaysFor(int p, double size, const Variation& var, int (&delays)[2][3]) {
    const double d = static_cast<float>(KVSReverbAlgorithm::kRate * size * kChainMs / 1000.0);
    for (int side = 0; side < 2; ++side)
        for (int st = 0; st < 3; ++st) {
            const AllPassDelay& c = kChainDelays[side][st];
            delays[side][st] = (p - lineTap(p, (d * c.c) * var.of(c.f))) & KVSReverbAlgorithm::kLineMask;
        }
}

// The run loop works in passes whose reads must not meet their own writes: shorter than every
// delay of a buffer written in the same pass, and than every distance the other way round.
int longestPass(const int (&lineDelays)[KVSReverbAlgorithm::kUnits],
                const int (&apDelays)[KVSReverbAlgorithm::kUnits], const int (&chainDelays)[2][3],
                const int (&reflDelays)[2][KVSReverbAlgorithm::kReflections]) {
    constexpr int kLineSize = KVSReverbAlgorithm::kLineSize, kRingSize = KVSReverbAlgorithm::kRingSize;
    int sub = kSubBlock;
    auto limit = [&sub](int delay, int size) {
        if (delay < sub)
            sub = delay;
        if (size - delay < sub)
            sub = size - delay;
    };
    for (int u = 0; u < KVSReverbAlgorithm::kUnits; ++u) {
        limit(lineDelays[u], kLineSize);
        limit(apDelays[u], kLineSize);
    }
    for (int side = 0; side < 2; ++side) {
        for (int st = 0; st < 3; ++st)
            limit(chainDelays[side][st], kLineSize);
        // The reflection rings are written before they are read, so only the far side counts.
        for (int k = 0; k < KVSReverbAlgorithm::kReflections; ++k)
            if (kRingSize - reflDelays[side][k] < sub)
                sub = kRingSize - reflDelays[side][k];
    }
    return sub < 1 ? 1 : sub;
}
} // namespace

void KVSReverbAlgorithm::update(const KVSReverbSettings& set) {
    const double s = set.size;
    const float sf = static_cast<float>(s);
    linePos &= kLineMask;
    const int p = linePos;
    const int w = ringWrite;
    const Variation var = variationFactors(set.variation);

    // Gains and loop coefficients.
    allPassGain = static_cast<float>(static_cast<double>(set.diffusion) * 0.68 * 0.7);
    const double exponent = static_cast<double>(kReflectionExponent);
    for (int k = 0; k < kReflections; ++k)
        e[k] = static_cast<float>(2.0 * std::pow(kReflectionLevels[k], exponent));
    dampCoef = static_cast<float>((1.0 - static_cast<double>(set.damp)) * 0.8 + 0.2);
    feedbackGain = static_cast<float>(std::pow(std::pow(4.9, std::sqrt(static_cast<double>(set.decay))) / 5.0,
                                               static_cast<double>(sf) * 0.5 / std::sqrt(s)));
    // Samples per millisecond at the internal rate, times the size.
    delayScale = static_cast<float>(static_cast<double>(sf) * kRate * 0.001);
    const double m = delayScale;

    lineDelaysFor(p, m, var, lineDelays);
    reflectionDelaysFor(w, m, var, reflDelay);
    unitAllPassDelaysFor(p, m, var, apDelay);
    chainDelaysFor(p, s, var, chainDelays);
    subBlock = longestPass(lineDelays, apDelay, chainDelays, reflDelay);
}

namespace {
// Writes at positions below kMirror are repeated after the end of the buffer, so a run of up to
// kMirror samples can be read contiguously from any position.
inline void mirrorHead(float* buffer, int size, int pos, int len) {
    if (pos >= kMirror)
        return;
    const int end = pos + len < kMirror ? pos + len : kMirror;
    std::memcpy(buffer + size + pos, buffer + pos, static_cast<std::size_t>(end - pos) * sizeof(float));
}

// Three all-pass stages with the early reflections between the second and the third, for the
// samples i..i+lanes-1.
struct ChainPass {
    const float* sum;
    float *d1w, *d2w, *d3w;       // write position p
    const float *d1r, *d2r, *d3r; // read taps
    const float* refl[KVSReverbAlgorithm::kReflections];
    float g;
    const float* e;
    float* out;

    template <typename V>
    void step(int i) const {
        const V G = splat<V>(g);
        const V z1 = loadFloats<V>(sum + i) - loadFloats<V>(d1r + i) * G;
        storeFloats(d1w + i, z1);
        const V z2 = (G * z1 + loadFloats<V>(d1r + i)) + G * loadFloats<V>(d2r + i);
        storeFloats(d2w + i, z2);
        V z3 = loadFloats<V>(d2r + i) - z2 * G;
        // Signs alternate, starting with +.
        z3 = z3 + loadFloats<V>(refl[0] + i) * splat<V>(e[0]);
        z3 = z3 - loadFloats<V>(refl[1] + i) * splat<V>(e[1]);
        z3 = z3 + loadFloats<V>(refl[2] + i) * splat<V>(e[2]);
        z3 = z3 - loadFloats<V>(refl[3] + i) * splat<V>(e[3]);
        z3 = z3 + loadFloats<V>(refl[4] + i) * splat<V>(e[4]);
        z3 = z3 - loadFloats<V>(refl[5] + i) * splat<V>(e[5]);
        z3 = z3 + loadFloats<V>(refl[6] + i) * splat<V>(e[6]);
        z3 = z3 - loadFloats<V>(refl[7] + i) * splat<V>(e[7]);
        z3 = z3 + loadFloats<V>(refl[8] + i) * splat<V>(e[8]);
        z3 = z3 - loadFloats<V>(refl[9] + i) * splat<V>(e[9]);
        z3 = z3 + loadFloats<V>(refl[10] + i) * splat<V>(e[10]);
        z3 = z3 - loadFloats<V>(refl[11] + i) * splat<V>(e[11]);
        z3 = z3 - G * loadFloats<V>(d3r + i);
        storeFloats(d3w + i, z3);
        storeFloats(out + i, scaleInDouble(G * z3 + loadFloats<V>(d3r + i), kWetLevel));
    }
};

// The low-pass states summed for each side's chain, in their fixed order.
template <typename V>
void sumUnits(const float (*lp)[kSubBlock], float* sumL, float* sumR, int i) {
    auto at = [&](int unit) {
        return loadFloats<V>(lp[unit] + i);
    };
    // lp1[k] is unit k, lp2[k] is unit 12 + k.
    storeFloats(sumL + i, (at(1) + at(0) + at(14) + at(15)) + (at(5) + at(4) + at(18) + at(19)) +
                              (at(9) + at(8) + at(22) + at(23)));
    storeFloats(sumR + i, (at(13) + at(12) + at(2) + at(3)) + (at(17) + at(16) + at(6) + at(7)) +
                              (at(20) + at(21) + at(10) + at(11)));
}
} // namespace

// Per-sample values of one pass of the run loop, handed from step to step.
struct KVSReverbAlgorithm::Pass {
    int length = 0;            // samples, at most kSubBlock
    int length4 = 0;           // the first samples, in groups of four
    const float* xL = nullptr; // the pre-delayed input
    const float* xR = nullptr;
    float noise[kSubBlock];
    float lpT[kUnits][kSubBlock]; // every unit's low-pass state after each sample
    float sumL[kSubBlock], sumR[kSubBlock];
};

// A pass never wraps a write position, and stays shorter than every delay so that its reads
// never meet its own writes.
int KVSReverbAlgorithm::passLength(int left) const {
    int len = left;
    if (len > subBlock)
        len = subBlock;
    if (len > kLineSize - linePos)
        len = kLineSize - linePos;
    if (len > kRingSize - ringWrite)
        len = kRingSize - ringWrite;
    return len;
}

// Anti-denormal noise: three shift-register generators, scaled to within +-kNoiseLevel.
void KVSReverbAlgorithm::drawNoise(Pass& pass) {
    std::uint32_t s1 = noiseSeed1, s2 = noiseSeed2, s3 = noiseSeed3;
    for (int i = 0; i < pass.length; ++i) {
        s1 = ((((s1 >> 9) ^ s1) >> 6) & 0x1fffu) ^ (s1 << 13);
        s2 = ((((s2 >> 2) ^ s2) >> 7) & 0xfffffu) ^ (s2 << 20);
        s3 = ((((s3 >> 6) ^ s3) >> 8) & 0x1ffffu) ^ (s3 << 17);
        const std::uint32_t u = s1 ^ s2 ^ s3;
        double t = static_cast<double>(u) * kUnitScale;
        t = t + t;
        t = t - 1.0;
        t = t * kNoiseLevel;
        pass.noise[i] = static_cast<float>(t);
    }
    noiseSeed1 = s1;
    noiseSeed2 = s2;
    noiseSeed3 = s3;
    lastNoise = pass.noise[pass.length - 1];
}

// Input rings (noise-protected input, or the noise alone with power off), then the pre-delayed
// read, which may reach samples written just now, copied into the reflection rings.
void KVSReverbAlgorithm::writeInput(Pass& pass, const float* const* in, int start, int power) {
    const int w = ringWrite, len = pass.length;
    for (int c = 0; c < 2; ++c) {
        float* ring = inRing[c] + w;
        const float* src = in[c] + start;
        if (power) {
            for (int i = 0; i < len; ++i)
                ring[i] = (pass.noise[i] + src[i]) + pass.noise[i];
        } else {
            for (int i = 0; i < len; ++i)
                ring[i] = pass.noise[i];
        }
        mirrorHead(inRing[c], kRingSize, w, len);
    }
    const int r = (w - preDelay) & kRingMask;
    pass.xL = inRing[0] + r;
    pass.xR = inRing[1] + r;
    std::memcpy(reflRing[0] + w, pass.xL, static_cast<std::size_t>(len) * sizeof(float));
    std::memcpy(reflRing[1] + w, pass.xR, static_cast<std::size_t>(len) * sizeof(float));
    mirrorHead(reflRing[0], kRingSize, w, len);
    mirrorHead(reflRing[1], kRingSize, w, len);
}

// The 24 feedback units, four at a time. Reads and writes run along time; the low-pass recursion
// runs across the four units, one sample after the other.
void KVSReverbAlgorithm::runUnits(Pass& pass) {
    const int p = linePos, len = pass.length, len4 = pass.length4;
    const float g = allPassGain, fb = feedbackGain, dc = dampCoef;
    const float* const noise = pass.noise;
    const KVSFloat4 G = splat<KVSFloat4>(g), FB = splat<KVSFloat4>(fb), DC = splat<KVSFloat4>(dc);
    for (int u0 = 0; u0 < kUnits; u0 += 4) {
        float* apW[4];
        float* lineW[4];
        const float* apR[4];
        const float* lineR[4];
        const float* x[4];
        for (int k = 0; k < 4; ++k) {
            const int unit = u0 + k;
            apW[k] = ap[unit] + p;
            lineW[k] = line[unit] + p;
            apR[k] = ap[unit] + ((p - apDelay[unit]) & kLineMask);
            lineR[k] = line[unit] + ((p - lineDelays[unit]) & kLineMask);
            // Bank 1 feeds its even units from the left, bank 2 its even units from the right.
            const bool even = (unit & 1) == 0;
            x[k] = (unit < kBankUnits) == even ? pass.xL : pass.xR;
        }
        KVSFloat4 lp{_mm_loadu_ps(unitLowPass + u0)};
        for (int i = 0; i < len4; i += 4) {
            KVSFloat4 y[4];
            for (int k = 0; k < 4; ++k) {
                const KVSFloat4 t =
                    loadFloats<KVSFloat4>(apR[k] + i) * G - loadFloats<KVSFloat4>(lineR[k] + i);
                storeFloats(apW[k] + i, t);
                y[k] = loadFloats<KVSFloat4>(apR[k] + i) - t * G;
            }
            transpose(y);
            KVSFloat4 lps[4];
            for (int j = 0; j < 4; ++j) {
                lp = ((y[j] - lp) * DC + splat<KVSFloat4>(noise[i + j])) + lp;
                lps[j] = lp;
            }
            transpose(lps);
            for (int k = 0; k < 4; ++k) {
                storeFloats(lineW[k] + i, loadFloats<KVSFloat4>(x[k] + i) - lps[k] * FB);
                storeFloats(pass.lpT[u0 + k] + i, lps[k]);
            }
        }
        _mm_storeu_ps(unitLowPass + u0, lp.v);
        for (int k = 0; k < 4; ++k) {
            float l = unitLowPass[u0 + k];
            for (int i = len4; i < len; ++i) {
                const float t = apR[k][i] * g - lineR[k][i];
                apW[k][i] = t;
                const float y = apR[k][i] - t * g;
                l = ((y - l) * dc + noise[i]) + l;
                lineW[k][i] = x[k][i] - l * fb;
                pass.lpT[u0 + k][i] = l;
            }
            unitLowPass[u0 + k] = l;
            mirrorHead(ap[u0 + k], kLineSize, p, len);
            mirrorHead(line[u0 + k], kLineSize, p, len);
        }
    }
    for (int i = 0; i < len4; i += 4)
        sumUnits<KVSFloat4>(pass.lpT, pass.sumL, pass.sumR, i);
    for (int i = len4; i < len; ++i)
        sumUnits<float>(pass.lpT, pass.sumL, pass.sumR, i);
}

// Output chains. Left taps read the rings L, L, R, L, L, R, L, R, L, R, L, R; the right side
// mirrors them.
void KVSReverbAlgorithm::runChains(const Pass& pass, float* const* wet, int start) {
    static constexpr bool kOtherSide[kReflections] = {false, false, true,  false, false, true,
                                                      false, true,  false, true,  false, true};
    const int p = linePos, w = ringWrite;
    for (int side = 0; side < 2; ++side) {
        ChainPass c;
        c.sum = side == 0 ? pass.sumL : pass.sumR;
        float* const* d = chain[side];
        c.d1w = d[0] + p;
        c.d2w = d[1] + p;
        c.d3w = d[2] + p;
        c.d1r = d[0] + ((p - chainDelays[side][0]) & kLineMask);
        c.d2r = d[1] + ((p - chainDelays[side][1]) & kLineMask);
        c.d3r = d[2] + ((p - chainDelays[side][2]) & kLineMask);
        for (int k = 0; k < kReflections; ++k) {
            const float* ring = reflRing[kOtherSide[k] ? 1 - side : side];
            c.refl[k] = ring + ((w - reflDelay[side][k]) & kRingMask);
        }
        c.g = allPassGain;
        c.e = e;
        c.out = wet[side] + start;
        for (int i = 0; i < pass.length4; i += 4)
            c.step<KVSFloat4>(i);
        for (int i = pass.length4; i < pass.length; ++i)
            c.step<float>(i);
        for (int k = 0; k < 3; ++k)
            mirrorHead(d[k], kLineSize, p, pass.length);
    }
}

void KVSReverbAlgorithm::run(const float* const* in, float* const* wet, int count, int power) {
    Pass pass;
    for (int start = 0; start < count; start += pass.length) {
        pass.length = passLength(count - start);
        pass.length4 = pass.length & ~3;
        drawNoise(pass);
        writeInput(pass, in, start, power);
        runUnits(pass);
        runChains(pass, wet, start);
        // Advance every write position; the taps follow, as they are measured back from them.
        linePos = (linePos + pass.length) & kLineMask;
        ringWrite = (ringWrite + pass.length) & kRingMask;
    }
}
