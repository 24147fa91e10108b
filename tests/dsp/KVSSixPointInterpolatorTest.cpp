/*
 * Checks interpolateSixPoint. The function reads six consecutive points from a 16-entry ring,
 * starting at a position wrapped by the mask 15, and returns the value at fraction x between the
 * third and fourth points. A parameterized test feeds polynomials up to degree four at several
 * start positions, including positions where the six points wrap past the end. Two plain tests pin
 * the values at both ends of the interval and a constant signal.
 */
#include "dsp/KVSSixPointInterpolator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

struct Poly {
    const char* name;
    std::function<double(double)> f;
};

class SixPointPolynomials : public ::testing::TestWithParam<Poly> {};

// The five-point differences are exact up to quartic signals, so the interpolator must reproduce
// constants, lines, and quadratic, cubic and quartic curves between its third and fourth points,
// wherever the ring's write position stands. A wrong coefficient in any of K1..K5 breaks this.
TEST_P(SixPointPolynomials, ReproducedBetweenTheMiddlePoints) {
    const Poly& poly = GetParam();
    // Positions 11 and 13 carry part of the six points past index 15; for example, pos 13 puts
    // them at 13, 14, 15, 0, 1, 2.
    for (int pos : {0, 5, 11, 13}) {
        double ring[16];
        // p_k = f(k) for k = 0..5 at ring[(pos + k) & 15]; the rest holds junk.
        for (int i = 0; i < 16; ++i)
            ring[i] = 1e6;
        for (int k = 0; k < 6; ++k)
            ring[(pos + k) & 15] = poly.f(k);
        for (double x : {0.0, 0.125, 0.3, 0.5, 0.77, 1.0}) {
            // The third point sits at t = 2, so fraction x corresponds to f(2 + x).
            const double want = poly.f(2.0 + x);
            // The tolerance is an absolute 1e-5 for values below magnitude 1 and grows in
            // proportion above that.
            EXPECT_NEAR(interpolateSixPoint(ring, pos, x, 15), want, 1e-5 * (1.0 + std::fabs(want)))
                << poly.name << " pos " << pos << " x " << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Degrees, SixPointPolynomials,
                         ::testing::Values(Poly{"Constant",
                                                [](double) {
                                                    return 0.375;
                                                }},
                                           Poly{"Line",
                                                [](double t) {
                                                    return 0.5 - 0.25 * t;
                                                }},
                                           Poly{"Quadratic",
                                                [](double t) {
                                                    return 0.1 * t * t - 0.3 * t + 0.2;
                                                }},
                                           Poly{"Cubic",
                                                [](double t) {
                                                    return 0.02 * t * t * t - 0.1 * t * t + 0.05;
                                                }},
                                           Poly{"Quartic",
                                                [](double t) {
                                                    return 0.003 * t * t * t * t - 0.01 * t + 0.4;
                                                }}),
                         [](const ::testing::TestParamInfo<Poly>& info) { return info.param.name; });

TEST(SixPoint, EndsAreTheMiddlePoints) {
    double ring[16] = {0.1, -0.7, 0.33, 0.9, -0.2, 0.45, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // x = 0 must return the third point, ring[2] = 0.33, exactly; x = 1 must return the fourth,
    // 0.9, within float rounding.
    EXPECT_EQ(interpolateSixPoint(ring, 0, 0.0, 15), 0.33f);
    EXPECT_FLOAT_EQ(interpolateSixPoint(ring, 0, 1.0, 15), 0.9f);
}

TEST(SixPoint, ConstantIsExactForEveryFraction) {
    double ring[16];
    for (double& v : ring)
        v = -0.8125;
    // Steps of 1/64 are exact in binary, so the loop reaches exactly 1.0 and tests 65 fractions.
    for (double x = 0.0; x <= 1.0; x += 1.0 / 64)
        EXPECT_EQ(interpolateSixPoint(ring, 7, x, 15), -0.8125f);
}

} // namespace
