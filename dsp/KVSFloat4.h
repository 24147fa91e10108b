#pragma once
// Four 32-bit floats in one SSE register, with the same operators as a plain float. Each lane does
// exactly what the scalar operation does (IEEE single precision, no fused multiply-add), so code
// written once as a template gives the same numbers on one sample (float) or four (KVSFloat4).
#include <emmintrin.h>

struct KVSFloat4 {
    __m128 v;
};

inline KVSFloat4 operator+(KVSFloat4 a, KVSFloat4 b) {
    return {_mm_add_ps(a.v, b.v)};
}
inline KVSFloat4 operator-(KVSFloat4 a, KVSFloat4 b) {
    return {_mm_sub_ps(a.v, b.v)};
}
inline KVSFloat4 operator*(KVSFloat4 a, KVSFloat4 b) {
    return {_mm_mul_ps(a.v, b.v)};
}

template <typename V>
V loadFloats(const float* p);
template <>
inline float loadFloats<float>(const float* p) {
    return *p;
}
template <>
inline KVSFloat4 loadFloats<KVSFloat4>(const float* p) {
    return {_mm_loadu_ps(p)};
}

inline void storeFloats(float* p, float v) {
    *p = v;
}
inline void storeFloats(float* p, KVSFloat4 v) {
    _mm_storeu_ps(p, v.v);
}

template <typename V>
V splat(float f);
template <>
inline float splat<float>(float f) {
    return f;
}
template <>
inline KVSFloat4 splat<KVSFloat4>(float f) {
    return {_mm_set1_ps(f)};
}

// float(double(v) * k), lane by lane.
inline float scaleInDouble(float v, double k) {
    return static_cast<float>(static_cast<double>(v) * k);
}
inline KVSFloat4 scaleInDouble(KVSFloat4 v, double k) {
    const __m128d kk = _mm_set1_pd(k);
    const __m128 lo = _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtps_pd(v.v), kk));
    const __m128 hi = _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(v.v, v.v)), kk));
    return {_mm_movelh_ps(lo, hi)};
}

// A stereo frame in lanes 0 (left) and 1 (right), as the engine's two-channel stages take it.
inline __m128 loadPair(const float* left, const float* right) {
    return _mm_unpacklo_ps(_mm_load_ss(left), _mm_load_ss(right));
}
inline void storePair(float* left, float* right, __m128 pair) {
    _mm_store_ss(left, pair);
    _mm_store_ss(right, _mm_shuffle_ps(pair, pair, _MM_SHUFFLE(1, 1, 1, 1)));
}

// Rows become columns: on return a[k] lane j holds what a[j] lane k held.
inline void transpose(KVSFloat4 (&a)[4]) {
    _MM_TRANSPOSE4_PS(a[0].v, a[1].v, a[2].v, a[3].v);
}
