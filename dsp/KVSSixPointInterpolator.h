#pragma once
// Six-point, fifth-order polynomial interpolation on a ring of doubles. With pos the next write
// position, p0 is the oldest entry; the result lies between p2 (x = 0) and p3 (x = 1), and its
// first and second derivatives there equal the five-point central differences.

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
