#include "dsp/KVSReverbAlgorithm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

KVSReverbSettings settings(double size = 1.0, int variation = 0, float decay = 0.5f, float damp = 0.5f,
                           float diffusion = 1.0f) {
    KVSReverbSettings s;
    s.size = size;
    s.variation = variation;
    s.decay = decay;
    s.damp = damp;
    s.diffusion = diffusion;
    return s;
}

// Runs `frames` samples of a unit impulse (or silence) through the algorithm; returns the wet left.
std::vector<float> runImpulse(KVSReverbAlgorithm& a, int frames, bool impulse = true, int power = 1) {
    std::vector<float> inL(frames, 0.0f), inR(frames, 0.0f), wl(frames), wr(frames);
    if (impulse)
        inL[0] = inR[0] = 1.0f;
    const float* in[2] = {inL.data(), inR.data()};
    float* wet[2] = {wl.data(), wr.data()};
    a.run(in, wet, frames, power);
    return wl;
}

int firstAbove(const std::vector<float>& v, float threshold) {
    for (std::size_t i = 0; i < v.size(); ++i)
        if (std::fabs(v[i]) > threshold)
            return static_cast<int>(i);
    return -1;
}

TEST(ReverbAlgorithm, FeedbackFollowsDecay) {
    auto a = std::make_unique<KVSReverbAlgorithm>();
    struct Case {
        float decay;
        double size;
        double fb;
    } cases[] = {{0.0f, 1.0, 0.44721}, {1.0f, 1.0, 0.98995}, {0.5f, 1.0, 0.0}, {1.0f, 2.0, 0.0}};
    for (auto c : cases) {
        a->update(settings(c.size, 0, c.decay));
        if (c.fb > 0) {
            EXPECT_NEAR(a->feedback(), c.fb, 5e-6) << c.decay;
        }
        EXPECT_GT(a->feedback(), 0.0f);
        EXPECT_LT(a->feedback(), 1.0f);
    }
    // A larger room has longer loops and so loses more per pass: the exponent grows with sqrt(size).
    a->update(settings(0.5, 0, 0.5f));
    const float small = a->feedback();
    a->update(settings(2.0, 0, 0.5f));
    EXPECT_LT(a->feedback(), small);
}

TEST(ReverbAlgorithm, DerivedCoefficients) {
    auto a = std::make_unique<KVSReverbAlgorithm>();
    a->update(settings(1.0, 0, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(a->allPassCoefficient(), static_cast<float>(0.476));
    EXPECT_EQ(a->damping(), 1.0f);
    EXPECT_EQ(a->scale(), 44.1f);
    EXPECT_EQ(a->reflectionGain(0), 2.0f);
    EXPECT_NEAR(a->reflectionGain(2), 2.0 * std::pow(0.5, 0.3), 1e-6);
    a->update(settings(1.0, 0, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(a->damping(), 0.2f);
    EXPECT_EQ(a->allPassCoefficient(), static_cast<float>(0.5 * 0.68 * 0.7));
}

// Size 1, variation 0: bank 1 unit 0 reads 29 x 0.8 x 44.1 = 1023.12 samples back, which the
// truncated position rounds up to 1024; unit 11 reads 2728 back.
TEST(ReverbAlgorithm, DelaysAtUnitSize) {
    auto a = std::make_unique<KVSReverbAlgorithm>();
    a->update(settings());
    EXPECT_EQ(a->lineDelay(0), 1024);
    EXPECT_EQ(a->lineDelay(11), 2728);
    EXPECT_EQ(a->lineDelay(12), static_cast<int>(std::ceil(29.05 * 0.8 * 44.1f)));
    // Bank 2 unit 5 is longer than unit 11 (51.94 against 50.94 times 0.8 vs 1.213 differ anyway).
    EXPECT_EQ(a->lineDelay(17), static_cast<int>(std::ceil(51.94 * 0.8 * 44.1f)));
    EXPECT_EQ(a->lineDelay(23), static_cast<int>(std::ceil(50.94 * 1.213 * 44.1f)));
    // The first reflection has no random depth: 0.1 x 50 x m = 220.5 samples.
    EXPECT_EQ(a->reflectionDelay(0, 0), 221);
    EXPECT_EQ(a->reflectionDelay(1, 0), 221);
}

// Delays are kept as distances behind the write position: recomputing with the same size and
// variation after any amount of running must not move them.
TEST(ReverbAlgorithm, UpdateIsRepeatable) {
    auto a = std::make_unique<KVSReverbAlgorithm>();
    a->update(settings(1.3, 1));
    auto snapshot = [&] {
        std::vector<int> d;
        for (int u = 0; u < 24; ++u) {
            d.push_back(a->lineDelay(u));
            d.push_back(a->unitAllPassDelay(u));
        }
        for (int s = 0; s < 2; ++s) {
            for (int k = 0; k < 3; ++k)
                d.push_back(a->chainDelay(s, k));
            for (int k = 0; k < 12; ++k)
                d.push_back(a->reflectionDelay(s, k));
        }
        return d;
    };
    const auto first = snapshot();
    runImpulse(*a, 12345);
    EXPECT_NE(a->linePosition(), 0);
    a->update(settings(1.3, 1, 0.9f, 0.1f));
    EXPECT_EQ(snapshot(), first);
}

TEST(ReverbAlgorithm, VariationsMoveDelaysBothWays) {
    auto a = std::make_unique<KVSReverbAlgorithm>();
    a->update(settings(1.0, 0));
    std::vector<int> base;
    for (int u = 0; u < 24; ++u)
        base.push_back(a->lineDelay(u));
    for (int v : {1, 2}) {
        a->update(settings(1.0, v));
        int longer = 0, shorter = 0;
        for (int u = 0; u < 24; ++u) {
            longer += a->lineDelay(u) > base[u];
            shorter += a->lineDelay(u) < base[u];
        }
        EXPECT_EQ(longer, 12) << "variation " << v;
        EXPECT_EQ(shorter, 12) << "variation " << v;
    }
}

// At size 2 with the largest factors every delay stays well inside its buffer.
TEST(ReverbAlgorithm, LargestDelaysFitTheirBuffers) {
    auto a = std::make_unique<KVSReverbAlgorithm>();
    int line = 0, ap = 0, chain = 0, refl = 0;
    for (int v : {0, 1, 2}) {
        a->update(settings(2.0, v));
        for (int u = 0; u < 24; ++u) {
            line = std::max(line, a->lineDelay(u));
            ap = std::max(ap, a->unitAllPassDelay(u));
        }
        for (int s = 0; s < 2; ++s) {
            for (int k = 0; k < 3; ++k)
                chain = std::max(chain, a->chainDelay(s, k));
            for (int k = 0; k < 12; ++k)
                refl = std::max(refl, a->reflectionDelay(s, k));
        }
    }
    // Largest factor 1.2987 on the longest lines, 1.84351 x 50 x m x 1.2987 for the reflections.
    EXPECT_NEAR(line, 47.85 * 1.213 * 88.2 * 1.2987, 1.0);
    EXPECT_NEAR(ap, 1141, 1);
    EXPECT_NEAR(chain, 1453, 1);
    EXPECT_LE(refl, 10559);
    EXPECT_LT(line, KVSReverbAlgorithm::kLineSize / 2);
    EXPECT_LT(refl, KVSReverbAlgorithm::kRingSize / 4);
}

// The first wet sample is the first early reflection; the pre-delay shifts it.
TEST(ReverbAlgorithm, PreDelayShiftsTheFirstReflection) {
    struct Case {
        float seconds;
        int first;
    } cases[] = {{0.0f, 221}, {0.01f, 221 + 441}, {1.0f, 221 + 44100}};
    for (auto c : cases) {
        auto a = std::make_unique<KVSReverbAlgorithm>();
        a->setPreDelay(c.seconds, 44100.0);
        a->update(settings());
        const auto wet = runImpulse(*a, c.first + 100);
        EXPECT_EQ(firstAbove(wet, 1e-6f), c.first) << c.seconds;
        EXPECT_EQ(a->preDelaySamples(), c.first - 221);
    }
}

// With power off the input is ignored: the wet signal is only the anti-denormal noise.
TEST(ReverbAlgorithm, PowerOffIgnoresTheInput) {
    auto a = std::make_unique<KVSReverbAlgorithm>();
    a->update(settings());
    const auto wet = runImpulse(*a, 20000, true, 0);
    for (float v : wet)
        ASSERT_LT(std::fabs(v), 1e-8f);
    EXPECT_NE(a->noiseValue(), 0.0f);
    EXPECT_LT(std::fabs(a->noiseValue()), 1e-9f);
}

TEST(ReverbAlgorithm, ClearSilencesTheTail) {
    auto a = std::make_unique<KVSReverbAlgorithm>();
    a->update(settings(1.0, 0, 0.9f));
    runImpulse(*a, 3000);
    EXPECT_NE(a->lowPassState(0), 0.0f);
    a->clear();
    for (int u = 0; u < 24; ++u)
        EXPECT_EQ(a->lowPassState(u), 0.0f);
    const auto wet = runImpulse(*a, 20000, false);
    for (float v : wet)
        ASSERT_LT(std::fabs(v), 1e-8f);
}

} // namespace
