#pragma once
// Two filter sections run side by side in the two lanes of an SSE register: lane 0 is the first
// section, lane 1 the second. Each lane does exactly what KVSbiquadFilter::tick does, in the same
// order, so the numbers are the same as ticking the sections one by one. Construct it over two
// sections, tick, then store() to hand the state back.
#include "dsp/KVSbiquadFilter.h"

#include <emmintrin.h>

class KVSbiquadPair {
public:
    KVSbiquadPair(KVSbiquadFilter& firstSection, KVSbiquadFilter& secondSection)
        : first(firstSection), second(secondSection) {
        a1 = pair(firstSection.coeffs.a1, secondSection.coeffs.a1);
        a2 = pair(firstSection.coeffs.a2, secondSection.coeffs.a2);
        b0 = pair(firstSection.coeffs.b0, secondSection.coeffs.b0);
        b1 = pair(firstSection.coeffs.b1, secondSection.coeffs.b1);
        b2 = pair(firstSection.coeffs.b2, secondSection.coeffs.b2);
        bias = pair(firstSection.biasOffset, secondSection.biasOffset);
        x0 = pair(firstSection.filterState.x0, secondSection.filterState.x0);
        x1 = pair(firstSection.filterState.x1, secondSection.filterState.x1);
        x2 = pair(firstSection.filterState.x2, secondSection.filterState.x2);
        y0 = pair(firstSection.filterState.y0, secondSection.filterState.y0);
        y1 = pair(firstSection.filterState.y1, secondSection.filterState.y1);
        y2 = pair(firstSection.filterState.y2, secondSection.filterState.y2);
    }
    KVSbiquadPair(const KVSbiquadPair&) = delete;
    KVSbiquadPair& operator=(const KVSbiquadPair&) = delete;

    __m128d tick(__m128d x) {
        const __m128d o = _mm_xor_pd(bias, _mm_set1_pd(-0.0));
        bias = o;
        const __m128d in = _mm_add_pd(x, o);
        __m128d acc = _mm_add_pd(_mm_mul_pd(b1, x1), _mm_mul_pd(b0, in));
        acc = _mm_add_pd(acc, _mm_mul_pd(b2, x2));
        acc = _mm_sub_pd(acc, _mm_mul_pd(a1, y1));
        const __m128d y = _mm_sub_pd(acc, _mm_mul_pd(a2, y2));
        x0 = in;
        x2 = x1;
        x1 = in;
        y2 = y1;
        y0 = y;
        y1 = _mm_add_pd(y, o);
        return y;
    }

    void store() const {
        first.biasOffset = lane0(bias);
        second.biasOffset = lane1(bias);
        first.filterState =
            KVSbiquadFilter::State{lane0(x0), lane0(x1), lane0(x2), lane0(y0), lane0(y1), lane0(y2)};
        second.filterState =
            KVSbiquadFilter::State{lane1(x0), lane1(x1), lane1(x2), lane1(y0), lane1(y1), lane1(y2)};
    }

private:
    static __m128d pair(double a, double b) { return _mm_set_pd(b, a); }
    static double lane0(__m128d v) { return _mm_cvtsd_f64(v); }
    static double lane1(__m128d v) { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }

    KVSbiquadFilter& first;
    KVSbiquadFilter& second;
    __m128d a1, a2, b0, b1, b2, bias, x0, x1, x2, y0, y1, y2;
};
