#include "dsp/KVSiirResamplerFilter.h"

#include <emmintrin.h>

KVSiirResamplerFilter::KVSiirResamplerFilter() {
    for (auto& s : mSections) s.init(44100.0, KVSbiquadFilter::kPeaking, 1000.0, 1.0, 0.0);
    mSampleRate = 44100.0;
    for (auto& s : mSections) s.setSampleRate(44100.0);
    mCutoff = 1000.0;
    for (auto& s : mSections) s.setFrequency(1000.0);
    mEnabled = 1;
    for (auto& s : mSections) s.reset();
    design();
}

void KVSiirResamplerFilter::setSampleRate(double hz) {
    if (!(hz >= 100.0)) hz = 100.0;
    if (hz > 1000000.0) hz = 1000000.0;
    mSampleRate = hz;
    for (auto& s : mSections) s.setSampleRate(hz);
}

void KVSiirResamplerFilter::reset() {
    for (auto& s : mSections) s.reset();
}

void KVSiirResamplerFilter::design() {
    for (auto& s : mSections) {
        s.setType(KVSbiquadFilter::kLowPass);
        s.setFrequency(mCutoff);
    }
    for (int i = 0; i < kStages; ++i) {
        mSections[2 * i].setQ(mStageQ[i]);
        mSections[2 * i + 1].setQ(mStageQ[i]);
    }
    for (auto& s : mSections) s.design();
}

void KVSiirResamplerFilter::setEnabled(int enabled) {
    mEnabled = enabled < 0 ? 0 : (enabled > 1 ? 1 : enabled);
}

void KVSiirResamplerFilter::setCutoff(int hz) {
    if (hz < 100) hz = 100;
    if (hz > 100000) hz = 100000;
    mCutoff = static_cast<double>(hz);
    for (auto& s : mSections) s.setFrequency(mCutoff);
}

namespace {
// One section pair (the left and the right section of a stage) in the two lanes of SSE2 doubles.
// Each lane does exactly the scalar tick's operations, in the same order.
struct PackedSection {
    __m128d a1, a2, b0, b1, b2, bias, x0, x1, x2, y0, y1, y2;
};

inline __m128d pair(double l, double r) { return _mm_set_pd(r, l); }
inline double lane0(__m128d v) { return _mm_cvtsd_f64(v); }
inline double lane1(__m128d v) { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }
} // namespace

void KVSiirResamplerFilter::processFrames(float* left, float* right, int frames) {
    if (!isActive() || frames <= 0) return;

    PackedSection st[kStages];
    for (int i = 0; i < kStages; ++i) {
        const KVSbiquadFilter& l = mSections[2 * i];
        const KVSbiquadFilter& r = mSections[2 * i + 1];
        PackedSection& p = st[i];
        p.a1 = pair(l.mC.a1, r.mC.a1);
        p.a2 = pair(l.mC.a2, r.mC.a2);
        p.b0 = pair(l.mC.b0, r.mC.b0);
        p.b1 = pair(l.mC.b1, r.mC.b1);
        p.b2 = pair(l.mC.b2, r.mC.b2);
        p.bias = pair(l.mBias, r.mBias);
        p.x0 = pair(l.mState.x0, r.mState.x0);
        p.x1 = pair(l.mState.x1, r.mState.x1);
        p.x2 = pair(l.mState.x2, r.mState.x2);
        p.y0 = pair(l.mState.y0, r.mState.y0);
        p.y1 = pair(l.mState.y1, r.mState.y1);
        p.y2 = pair(l.mState.y2, r.mState.y2);
    }
    const __m128d signBit = _mm_set1_pd(-0.0);

    for (int f = 0; f < frames; ++f) {
        __m128d v = _mm_cvtps_pd(_mm_unpacklo_ps(_mm_load_ss(left + f), _mm_load_ss(right + f)));
        for (int i = 0; i < kStages; ++i) {
            PackedSection& s = st[i];
            const __m128d o = _mm_xor_pd(s.bias, signBit);
            s.bias = o;
            const __m128d x0 = _mm_add_pd(v, o);
            __m128d acc = _mm_add_pd(_mm_mul_pd(s.b1, s.x1), _mm_mul_pd(s.b0, x0));
            acc = _mm_add_pd(acc, _mm_mul_pd(s.b2, s.x2));
            acc = _mm_sub_pd(acc, _mm_mul_pd(s.a1, s.y1));
            const __m128d y = _mm_sub_pd(acc, _mm_mul_pd(s.a2, s.y2));
            s.x0 = x0;
            s.x2 = s.x1;
            s.x1 = x0;
            s.y2 = s.y1;
            s.y0 = y;
            s.y1 = _mm_add_pd(y, o);
            // Each stage hands its result on as a 32-bit float.
            v = _mm_cvtps_pd(_mm_cvtpd_ps(y));
        }
        const __m128 out = _mm_cvtpd_ps(v);
        _mm_store_ss(left + f, out);
        _mm_store_ss(right + f, _mm_shuffle_ps(out, out, _MM_SHUFFLE(1, 1, 1, 1)));
    }

    for (int i = 0; i < kStages; ++i) {
        const PackedSection& p = st[i];
        KVSbiquadFilter& l = mSections[2 * i];
        KVSbiquadFilter& r = mSections[2 * i + 1];
        l.mBias = lane0(p.bias);
        r.mBias = lane1(p.bias);
        l.mState = KVSbiquadFilter::State{lane0(p.x0), lane0(p.x1), lane0(p.x2),
                                          lane0(p.y0), lane0(p.y1), lane0(p.y2)};
        r.mState = KVSbiquadFilter::State{lane1(p.x0), lane1(p.x1), lane1(p.x2),
                                          lane1(p.y0), lane1(p.y1), lane1(p.y2)};
    }
}
