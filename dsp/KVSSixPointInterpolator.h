#pragma once
// Six-point, fifth-order polynomial interpolation on a ring of doubles. With pos the next write
// position, p0 is the oldest entry; the result lies between p2 (x = 0) and p3 (x = 1), and its
// first and second derivatives there equal the five-point central differences.
#include <emmintrin.h>

inline float interpolateSixPoint(const double* ring, int pos, double x, int mask) {
    const double p0 = ring[(pos + 0) & mask];
    const double p1 = ring[(pos + 1) & mask];
    const double p2 = ring[(pos + 2) & mask];
    const double p3 = ring[(pos + 3) & mask];
    const double p4 = ring[(pos + 4) & mask];
    const double p5 = ring[(pos + 5) & mask];
    const double k1 = 16.0 * (p3 - p1) + 2.0 * (p0 - p4);
    const double k2 = 16.0 * (p3 + p1) - p0 - 30.0 * p2 - p4;
    const double k3 = 66.0 * p3 - 70.0 * p2 - 33.0 * p4 + 39.0 * p1 + 7.0 * p5 - 9.0 * p0;
    const double k4 = 126.0 * p2 - 124.0 * p3 + 61.0 * p4 - 64.0 * p1 - 12.0 * p5 + 13.0 * p0;
    const double k5 = 25.0 * (p1 - p4) + 50.0 * (p3 - p2) + 5.0 * (p5 - p0);
    // 1/24 as thirteen decimals, not the exact fraction.
    return static_cast<float>(p2 + (x * 0.0416666666666) * (k1 + x * (k2 + x * (k3 + x * (k4 + x * k5)))));
}

// The same on a ring of left/right pairs (ring[2 * index + channel], 16-byte aligned), both
// channels at once; each lane does exactly the operations above.
inline __m128 interpolateSixPointPair(const double* ring, int pos, double x, int mask) {
    const __m128d p0 = _mm_load_pd(ring + 2 * ((pos + 0) & mask));
    const __m128d p1 = _mm_load_pd(ring + 2 * ((pos + 1) & mask));
    const __m128d p2 = _mm_load_pd(ring + 2 * ((pos + 2) & mask));
    const __m128d p3 = _mm_load_pd(ring + 2 * ((pos + 3) & mask));
    const __m128d p4 = _mm_load_pd(ring + 2 * ((pos + 4) & mask));
    const __m128d p5 = _mm_load_pd(ring + 2 * ((pos + 5) & mask));
    auto c = [](double v) {
        return _mm_set1_pd(v);
    };
    auto add = [](__m128d a, __m128d b) {
        return _mm_add_pd(a, b);
    };
    auto sub = [](__m128d a, __m128d b) {
        return _mm_sub_pd(a, b);
    };
    auto mul = [](__m128d a, __m128d b) {
        return _mm_mul_pd(a, b);
    };
    const __m128d k1 = add(mul(c(16.0), sub(p3, p1)), mul(c(2.0), sub(p0, p4)));
    const __m128d k2 = sub(sub(sub(mul(c(16.0), add(p3, p1)), p0), mul(c(30.0), p2)), p4);
    const __m128d k3 =
        sub(add(add(sub(sub(mul(c(66.0), p3), mul(c(70.0), p2)), mul(c(33.0), p4)), mul(c(39.0), p1)),
                mul(c(7.0), p5)),
            mul(c(9.0), p0));
    const __m128d k4 =
        add(sub(sub(add(sub(mul(c(126.0), p2), mul(c(124.0), p3)), mul(c(61.0), p4)), mul(c(64.0), p1)),
                mul(c(12.0), p5)),
            mul(c(13.0), p0));
    const __m128d k5 =
        add(add(mul(c(25.0), sub(p1, p4)), mul(c(50.0), sub(p3, p2))), mul(c(5.0), sub(p5, p0)));
    const __m128d xx = c(x);
    const __m128d poly = add(k1, mul(xx, add(k2, mul(xx, add(k3, mul(xx, add(k4, mul(xx, k5))))))));
    return _mm_cvtpd_ps(add(p2, mul(c(x * 0.0416666666666), poly)));
}
