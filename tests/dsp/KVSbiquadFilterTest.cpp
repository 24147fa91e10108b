/*
 * Checks KVSbiquadFilter. A parameterized table evaluates each design type's magnitude response at
 * a probe frequency, computed from the published coefficients. Plain tests pin the coefficients of
 * special cases: peaking at zero gain, unknown types and the one-pole types. Further tests cover
 * the alternating bias inside tick, the low-pass gain at DC, and which setters keep or clear the
 * filter history.
 */
#include "dsp/KVSbiquadFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace {

// Magnitude of the section's transfer function at f Hz, from its coefficients.
double magnitude(const KVSbiquadFilter& s, double f) {
    const auto& c = s.coefficients();
    // Angular frequency in radians per sample: probe 0 gives z = 1 (DC), and 24000 Hz at 48 kHz
    // gives z = -1 (Nyquist).
    const double w = 2.0 * M_PI * f / s.sampleRate();
    const std::complex<double> z1 = std::polar(1.0, -w), z2 = std::polar(1.0, -2.0 * w);
    // Uses 1.0 as the leading denominator term, so the magnitude is right only when a1 and a2 are
    // already divided by a0.
    return std::abs((c.b0 + c.b1 * z1 + c.b2 * z2) / (1.0 + c.a1 * z1 + c.a2 * z2));
}

double db(double v) {
    // Converts decibels to linear gain: db(6) is about 1.995 and db(-6) about 0.501.
    return std::pow(10.0, v / 20.0);
}

struct Response {
    const char* name;
    int type;
    double freq, q, gainDb;
    double probe;    // Hz
    double expected; // linear magnitude
    double tol;
};

class BiquadResponse : public ::testing::TestWithParam<Response> {};

// Each design type has the textbook response at a probe frequency; a sign or factor slip in a
// formula shows up here.
TEST_P(BiquadResponse, MagnitudeAtProbe) {
    const Response& r = GetParam();
    KVSbiquadFilter s;
    s.init(48000.0, r.type, r.freq, r.q, r.gainDb);
    EXPECT_NEAR(magnitude(s, r.probe), r.expected, r.tol) << r.name;
}

INSTANTIATE_TEST_SUITE_P(
    Types, BiquadResponse,
    ::testing::Values(Response{"HighPassDc", 1, 1000, 0.707, 0, 0.0, 0.0, 1e-12},
                      Response{"HighPassNyquist", 1, 1000, 0.707, 0, 24000, 1.0, 1e-9},
                      Response{"HighPassCorner", 1, 1000, 0.70710678, 0, 1000, std::sqrt(0.5), 1e-6},
                      Response{"LowShelfDc", 3, 300, 0.707, 6, 0.0, db(6), 1e-9},
                      Response{"LowShelfNyquist", 3, 300, 0.707, 6, 24000, 1.0, 1e-9},
                      Response{"PeakingCentre", 4, 2000, 1.0, -9, 2000, db(-9), 1e-9},
                      Response{"PeakingFarAway", 4, 2000, 1.0, -9, 0.0, 1.0, 1e-9},
                      Response{"BandPassCentre", 5, 3000, 2.0, 0, 3000, 1.0, 1e-9},
                      Response{"BandPassDc", 5, 3000, 2.0, 0, 0.0, 0.0, 1e-12},
                      Response{"NotchCentre", 6, 5000, 1.0, 0, 5000, 0.0, 1e-9},
                      Response{"HighShelfNyquist", 7, 4000, 0.707, -6, 24000, db(-6), 1e-9},
                      Response{"HighShelfDc", 7, 4000, 0.707, -6, 0.0, 1.0, 1e-9},
                      Response{"LowPassDc", 8, 20000, 0.6, 0, 0.0, 1.0, 1e-12},
                      Response{"LowPassNyquist", 8, 1000, 0.707, 0, 24000, 0.0, 1e-12},
                      Response{"AllPassAnywhere", 10, 1500, 0.8, 0, 7000, 1.0, 1e-12},
                      Response{"UnknownTypePassesThrough", 42, 1500, 0.8, 0, 7000, 1.0, 1e-12}),
    [](const ::testing::TestParamInfo<Response>& info) { return info.param.name; });

TEST(Biquad, PeakingAtZeroDbIsTheIdentityNumerator) {
    KVSbiquadFilter s;
    s.init(44100.0, KVSbiquadFilter::kPeaking, 1500.0, 0.5, 0.0);
    const auto& c = s.coefficients();
    // At 0 dB the numerator must equal the denominator, so the section is the identity.
    EXPECT_EQ(c.b0, 1.0);
    EXPECT_EQ(c.b1, c.a1);
    EXPECT_EQ(c.b2, c.a2);
}

TEST(Biquad, UnknownTypeHasAllCoefficientsOne) {
    for (int type : {0, 11, -3}) {
        KVSbiquadFilter s;
        s.init(44100.0, type, 1000.0, 1.0, 3.0);
        const auto& c = s.coefficients();
        for (double v : {c.a0, c.a1, c.a2, c.b0, c.b1, c.b2})
            EXPECT_EQ(v, 1.0) << "type " << type;
    }
}

TEST(Biquad, OnePoleTypesPublishTheirCoefficient) {
    KVSbiquadFilter s;
    s.init(44100.0, KVSbiquadFilter::kOnePoleCoefficient, 4410.0, 1.0, 0.0);
    // The expected pole is 0.005 raised to 0.1, where 0.1 is 4410 / 44100 in this setup.
    const double p = std::pow(0.005, 0.1);
    EXPECT_EQ(s.coefficients().a0, p);
    EXPECT_EQ(s.coefficients().a1, 1.0);
    s.setType(KVSbiquadFilter::kOnePolePair);
    EXPECT_EQ(s.coefficients().a0, p);
    // The pair type keeps the pole in a0 and puts the mean of the pole and 1 into a1.
    EXPECT_EQ(s.coefficients().a1, (p + 1.0) * 0.5);
    EXPECT_EQ(s.coefficients().b0, 1.0);
}

// The bias flips before its first use and is never part of the returned value; a low-pass design
// raises it to 1e-12.
TEST(Biquad, BiasAlternatesAndLowPassRaisesIt) {
    KVSbiquadFilter s;
    s.init(44100.0, 99, 1000.0, 1.0, 0.0); // pass-through coefficients
    // The bias flips sign before it is used, so the first tick stores -1e-14 in x0 and the second
    // stores +1e-14.
    s.tick(0.0);
    EXPECT_EQ(s.state().x0, -1e-14);
    s.tick(0.0);
    EXPECT_EQ(s.state().x0, 1e-14);
    s.setType(KVSbiquadFilter::kLowPass);
    EXPECT_EQ(s.bias(), 1e-12);
    s.tick(0.25);
    // After the flip, x0 holds the input minus the raised bias: 0.25 - 1e-12.
    EXPECT_EQ(s.state().x0, 0.25 - 1e-12);
    // A pass-through section returns its input apart from the bias of the input.
    KVSbiquadFilter p;
    p.init(44100.0, KVSbiquadFilter::kPeaking, 1000.0, 1.0, 0.0);
    // The output may differ from 0.5 only by an amount on the order of the bias, well inside
    // 1e-13.
    EXPECT_NEAR(p.tick(0.5), 0.5, 1e-13);
}

TEST(Biquad, LowPassHasUnityGainAtDc) {
    KVSbiquadFilter s;
    s.init(48000.0, KVSbiquadFilter::kLowPass, 20000.0, 0.6, 0.0);
    double y = 0.0;
    // 2000 samples let the transient settle before the steady DC output is read.
    for (int i = 0; i < 2000; ++i)
        y = s.tick(1.0);
    EXPECT_NEAR(y, 1.0, 1e-9);
}

TEST(Biquad, RetuningKeepsTheStateAndRateOrTypeChangeClearsIt) {
    KVSbiquadFilter s;
    s.init(44100.0, KVSbiquadFilter::kPeaking, 1000.0, 1.0, 6.0);
    for (int i = 0; i < 10; ++i)
        s.tick(i * 0.1);
    const auto before = s.state();
    // Q, frequency and gain changes recompute the coefficients but keep x1, x2, y1 and y2, so a
    // running signal continues from its history.
    s.setQ(2.0);
    s.setFrequency(3000.0);
    s.setGain(-3.0);
    EXPECT_EQ(s.state().x1, before.x1);
    EXPECT_EQ(s.state().x2, before.x2);
    EXPECT_EQ(s.state().y1, before.y1);
    EXPECT_EQ(s.state().y2, before.y2);
    // A sample-rate change clears the history.
    s.setSampleRate(48000.0);
    EXPECT_EQ(s.state().x1, 0.0);
    EXPECT_EQ(s.state().y1, 0.0);
    for (int i = 0; i < 10; ++i)
        s.tick(1.0);
    // The ten ticks above refill the history, so the zeros after setType show that a type change
    // clears it too.
    s.setType(KVSbiquadFilter::kLowPass);
    EXPECT_EQ(s.state().y2, 0.0);
    EXPECT_EQ(s.state().x2, 0.0);
}

} // namespace
