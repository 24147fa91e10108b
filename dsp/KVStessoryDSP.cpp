#include "dsp/KVStessoryDSP.h"

#include "dsp/KVSDenormalGuard.h"
#include "dsp/KVSSixPointInterpolator.h"
#include "dsp/KVSbiquadPair.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace {
constexpr std::size_t kBufferStride = KVStessoryDSP::kBlockSize + 16; // one cache line apart
constexpr int kBufferCount = 10;
constexpr int kSegment = 64; // frames the output stage handles per pass

// min(max(v, lo), hi), with NaN taken as the low bound.
inline double clampValue(double v, double lo, double hi) {
    if (!(v >= lo))
        v = lo;
    if (v > hi)
        v = hi;
    return v;
}
inline int clampValue(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

inline std::uint32_t bitsOf(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Adds and removes a tiny constant: values too small to matter become exactly zero.
inline float flushTiny(float v) {
    v = v + 1e-18f;
    return v - 1e-18f;
}
} // namespace

KVStessoryDSP::KVStessoryDSP() : mBuffers(allocateAlignedFloats(kBufferCount * kBufferStride)) {
    float* at = mBuffers.get();
    for (float** b : {&mInternal[0], &mInternal[1], &mWet[0], &mWet[1], &mDry[0], &mDry[1], &mConvIn[0],
                      &mConvIn[1], &mConvOut[0], &mConvOut[1]}) {
        *b = at;
        at += kBufferStride;
    }

    for (auto& m : mMid)
        m.init(44100.0, KVSbiquadFilter::kPeaking, 1500.0, 0.5, 0.0);
    mInputResampler.setCutoff(20000);
    mOutputResampler.setCutoff(20000);

    mCurrentAlgorithm = 0;
    armCrossfade();
    mPreDelaySeconds = 0.0f;
    updatePreDelay();
    mSettings = Settings{};
    setMidFreq(mSettings.midFreq);
    setMidGain(mSettings.midGain);

    resetAll();
    prepare();
    mSettings.hostRate = 44100.0;
    resetAll();
    prepare();
}

KVStessoryDSP::~KVStessoryDSP() = default;

// ---------------------------------------------------------------------------------------------
// Life cycle

void KVStessoryDSP::setSampleRate(double hz) {
    mSettings.hostRate = clampValue(hz, 10000.0, 800000.0);
    resetAll();
    prepare();
}

void KVStessoryDSP::prepare() {
    mSmoothing = 1.0 - std::exp(-6.2831853 / (mSettings.hostRate * 0.001 * 100.0));
    mMix = mMixTarget;
    mGain = mGainTarget;
    mCurrentSize = mSettings.sizeTarget;
    mCurrentVariation = mSettings.variationTarget;
    mDirty = true;
    zeroWorkBuffers();
    // Below 44100 Hz the engine runs as if the host ran at 44100 Hz.
    if (mSettings.hostRate < 44100.0 || mSettings.hostRate > 800000.0)
        mSettings.hostRate = 44100.0;
    const double rate = mSettings.hostRate;
    mInputResampler.setSampleRate(rate);
    mInputResampler.design();
    mOutputResampler.setSampleRate(rate);
    mOutputResampler.design();
    mStep = 1.0 / (rate / 44100.0);
    mInPhase = mOutPhase = 0.0;
    mInPos = mOutPos = 0;
    std::memset(mInRing, 0, sizeof mInRing);
    std::memset(mOutRing, 0, sizeof mOutRing);
    for (auto& m : mMid) {
        m.setSampleRate(rate);
        m.design();
    }
    mDirty = true;
}

void KVStessoryDSP::resetAll() {
    clearState();
    updatePreDelay();
    mInputResampler.reset();
    mOutputResampler.reset();
    mAlgorithm.zeroNoiseValue();
    mPeak[0] = mPeak[1] = 0.0f;
    mMeter = 0.0;
    mFade = 0.0f;
    mDirty = true;
    for (auto& m : mMid)
        m.reset();
    zeroWorkBuffers();
    mAlgorithm.clear();
}

void KVStessoryDSP::clearState() {
    mAlgorithm.clear();
    for (int c = 0; c < 2; ++c)
        mHighLp[c] = mHighOut[c] = mLowHp[c] = 0.0f;
    for (float* b : {mInternal[0], mInternal[1], mWet[0], mWet[1]})
        std::memset(b, 0, kBlockSize * sizeof(float));
    mDirty = true;
}

void KVStessoryDSP::zeroWorkBuffers() {
    for (float* b : {mInternal[0], mInternal[1], mWet[0], mWet[1], mDry[0], mDry[1]})
        std::memset(b, 0, kBlockSize * sizeof(float));
}

void KVStessoryDSP::updatePreDelay() {
    mAlgorithm.setPreDelay(mPreDelaySeconds, kInternalRate);
}

// ---------------------------------------------------------------------------------------------
// Setters

void KVStessoryDSP::setPower(int on) {
    mSettings.power = clampValue(on, 0, 1);
}

void KVStessoryDSP::setAlgorithm(int) {
    mSettings.requestedAlgorithm = 2;
    armCrossfade();
}

void KVStessoryDSP::setPreDelay(double ms) {
    mSettings.preDelayMs = clampValue(ms, 0.0, 1000.0);
    mPreDelaySeconds = static_cast<float>(mSettings.preDelayMs * 0.001);
    updatePreDelay();
}

void KVStessoryDSP::setDecay(double percent) {
    mSettings.decay = clampValue(percent, 0.0, 100.0);
    mDecayF = static_cast<float>(mSettings.decay * 0.01);
    mDirty = true;
}

void KVStessoryDSP::setDiffusion(double percent) {
    mSettings.diffusion = clampValue(percent, 0.0, 100.0);
    mDiffusionF = static_cast<float>(mSettings.diffusion * 0.01);
    mDirty = true;
}

void KVStessoryDSP::setDamp(double percent) {
    mSettings.damp = clampValue(percent, 0.0, 100.0);
    mDampF = static_cast<float>(mSettings.damp * 0.01);
    mDirty = true;
}

void KVStessoryDSP::setBlend(double value) {
    mSettings.blend = clampValue(value, 0.0, 1.0);
}

void KVStessoryDSP::setLowFreq(double hz) {
    mSettings.lowFreq = clampValue(hz, 25.0, 10000.0);
    mLowFreqF = static_cast<float>(mSettings.lowFreq);
    mDirty = true;
}

void KVStessoryDSP::setLowGain(double linear) {
    mSettings.lowGain = clampValue(linear, 0.0, 2.0);
    mLowGainF = static_cast<float>(mSettings.lowGain);
    mDirty = true;
}

void KVStessoryDSP::setHighFreq(double hz) {
    mSettings.highFreq = clampValue(hz, 50.0, 20000.0);
    mHighFreqF = static_cast<float>(mSettings.highFreq);
    mDirty = true;
}

void KVStessoryDSP::setHighGain(double linear) {
    mSettings.highGain = clampValue(linear, 0.0, 2.0);
    mHighGainF = static_cast<float>(mSettings.highGain);
    mDirty = true;
}

void KVStessoryDSP::setMidFreq(double hz) {
    mSettings.midFreq = clampValue(hz, 100.0, 10000.0);
    mMidFreqF = static_cast<float>(mSettings.midFreq);
    for (auto& m : mMid)
        m.setFrequency(static_cast<double>(mMidFreqF));
}

void KVStessoryDSP::setMidGain(double db) {
    const double g = clampValue(db, -15.0, 15.0);
    mSettings.midGain = g;
    mMidGainF = static_cast<float>(g);
    for (auto& m : mMid) {
        m.setGain(g);
        m.setQ(g > 0.0 ? 0.5 : 1.0);
    }
    // A boost is partly compensated, a cut partly made up.
    const float scaled = g > 0.0 ? mMidGainF * 0.5f : mMidGainF * 0.2f;
    mMidMakeup = static_cast<float>(std::pow(10.0, -static_cast<double>(scaled) * 0.05));
}

void KVStessoryDSP::setAuxLevelA(double percent) {
    mSettings.auxLevelA = clampValue(percent, 0.0, 100.0);
    mDirty = true;
}

void KVStessoryDSP::setAuxLevelB(double percent) {
    mSettings.auxLevelB = clampValue(percent, 0.0, 100.0);
    mDirty = true;
}

void KVStessoryDSP::setAuxBlend(double percent) {
    mSettings.auxBlend = clampValue(percent, 0.0, 100.0);
}

void KVStessoryDSP::setAuxTime(double ms) {
    mSettings.auxTime = clampValue(ms, 0.1, 10000.0);
    mDirty = true;
}

void KVStessoryDSP::setAuxValue(double value) {
    mSettings.auxValue = clampValue(value, 0.1, 10000.0);
}

void KVStessoryDSP::setFilterFreq(double hz) {
    mSettings.filterFreq = clampValue(hz, 50.0, 10000.0);
    mDirty = true;
}

void KVStessoryDSP::setBalance(double percent) {
    mSettings.balance = clampValue(percent, 0.0, 100.0);
    mDirty = true;
}

void KVStessoryDSP::setMix(double percent) {
    mSettings.mix = clampValue(percent, 0.0, 100.0);
    mMixTarget = static_cast<float>(mSettings.mix * 0.01);
}

void KVStessoryDSP::setOutputGain(double linear) {
    mSettings.outputGain = clampValue(linear, 0.0, 4.0);
    mGainTarget = static_cast<float>(mSettings.outputGain);
}

void KVStessoryDSP::setSize(double size) {
    mSettings.sizeTarget = clampValue(size, 0.5, 2.0);
    armCrossfade();
}

void KVStessoryDSP::setWidth(double width) {
    mSettings.widthTarget = clampValue(width, 0.0, 1.0);
}

void KVStessoryDSP::setVariation(int variation) {
    armCrossfade();
    mSettings.variationTarget = clampValue(variation, 0, 2);
}

// ---------------------------------------------------------------------------------------------
// Algorithms. Only number 2 has a body; the others keep their numbers meaningful.

void KVStessoryDSP::updateAlgorithm0() {}
void KVStessoryDSP::updateAlgorithm1() {}
void KVStessoryDSP::updateAlgorithm3() {}
void KVStessoryDSP::updateAlgorithm4() {}
void KVStessoryDSP::updateAlgorithm5() {}
void KVStessoryDSP::updateAlgorithm6() {}
void KVStessoryDSP::updateAlgorithm7() {}
void KVStessoryDSP::updateAlgorithm8() {}
void KVStessoryDSP::updateAlgorithm9() {}
void KVStessoryDSP::runAlgorithm0(const float* const*, float* const*, int) {}
void KVStessoryDSP::runAlgorithm1(const float* const*, float* const*, int) {}
void KVStessoryDSP::runAlgorithm3(const float* const*, float* const*, int) {}
void KVStessoryDSP::runAlgorithm4(const float* const*, float* const*, int) {}
void KVStessoryDSP::runAlgorithm5(const float* const*, float* const*, int) {}
void KVStessoryDSP::runAlgorithm6(const float* const*, float* const*, int) {}
void KVStessoryDSP::runAlgorithm7(const float* const*, float* const*, int) {}
void KVStessoryDSP::runAlgorithm8(const float* const*, float* const*, int) {}
void KVStessoryDSP::runAlgorithm9(const float* const*, float* const*, int) {}

void KVStessoryDSP::updateAlgorithm2() {
    if (!mDirty)
        return;
    mDirty = false;
    KVSReverbSettings s;
    s.size = mCurrentSize;
    s.variation = mCurrentVariation;
    s.diffusion = mDiffusionF;
    s.decay = mDecayF;
    s.damp = mDampF;
    mAlgorithm.update(s);
    mHighCoef = static_cast<float>(std::pow(0.005, static_cast<double>(mHighFreqF) / mSettings.hostRate));
    mLowCoef = static_cast<float>(std::pow(0.005, static_cast<double>(mLowFreqF) / mSettings.hostRate));
}

void KVStessoryDSP::runAlgorithm2(const float* const* in, float* const* wet, int count) {
    mAlgorithm.run(in, wet, count, mSettings.power);
}

void KVStessoryDSP::runSwitch(int n) {
    const float* const in[2] = {mInternal[0], mInternal[1]};
    switch (mCurrentAlgorithm) {
        case 0:
            updateAlgorithm0();
            runAlgorithm0(in, mWet, n);
            break;
        case 1:
            updateAlgorithm1();
            runAlgorithm1(in, mWet, n);
            break;
        case 2:
            updateAlgorithm2();
            runAlgorithm2(in, mWet, n);
            break;
        case 3:
            updateAlgorithm3();
            runAlgorithm3(in, mWet, n);
            break;
        case 4:
            updateAlgorithm4();
            runAlgorithm4(in, mWet, n);
            break;
        case 5:
            updateAlgorithm5();
            runAlgorithm5(in, mWet, n);
            break;
        case 6:
            updateAlgorithm6();
            runAlgorithm6(in, mWet, n);
            break;
        case 7:
            updateAlgorithm7();
            runAlgorithm7(in, mWet, n);
            break;
        case 8:
            updateAlgorithm8();
            runAlgorithm8(in, mWet, n);
            break;
        case 9:
            updateAlgorithm9();
            runAlgorithm9(in, mWet, n);
            break;
        default:
            if (n > 0) {
                std::memset(mWet[0], 0, n * sizeof(float));
                std::memset(mWet[1], 0, n * sizeof(float));
            }
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Blocks

void KVStessoryDSP::process(const float* const* inputs, float* const* outputs, int frames) {
    KVSDenormalGuard denormals;
    if (frames <= 0) {
        // No frames: the buffers are not touched (hosts may pass none), only a pending
        // recomputation of the algorithm is taken care of, as an empty block would.
        runSwitch(0);
        return;
    }
    // Blocks larger than the work buffers go through in pieces.
    for (int c = 0; c < frames; c += kBlockSize) {
        const int chunk = frames - c < kBlockSize ? frames - c : kBlockSize;
        const float* const in[2] = {inputs[0] + c, inputs[1] ? inputs[1] + c : nullptr};
        float* const out[2] = {outputs[0] + c, outputs[1] ? outputs[1] + c : nullptr};
        processBlock(in, out, chunk);
    }
}

void KVStessoryDSP::processBlock(const float* const* inputs, float* const* outputs, int frames) {
    const int n = resampleInput(inputs, mInternal, mDry, frames);
    runSwitch(n);
    renderOutput(mDry, mWet, outputs, n, frames);
}

void KVStessoryDSP::processDouble(const double* const* inputs, double* const* outputs, int frames) {
    KVSDenormalGuard denormals;
    for (int c = 0; c < frames;) {
        const int chunk = frames - c < kBlockSize ? frames - c : kBlockSize;
        const double* inL = inputs[0] + c;
        for (int j = 0; j < chunk; ++j) {
            const float v = static_cast<float>(inL[j]);
            mConvIn[0][j] = v;
            mConvIn[1][j] = v;
        }
        if (inputs[1]) {
            const double* inR = inputs[1] + c;
            for (int j = 0; j < chunk; ++j)
                mConvIn[1][j] = static_cast<float>(inR[j]);
        }
        process(mConvIn, mConvOut, chunk);
        double* outL = outputs[0] + c;
        for (int j = 0; j < chunk; ++j)
            outL[j] = static_cast<double>(mConvOut[0][j]);
        if (outputs[1]) {
            double* outR = outputs[1] + c;
            for (int j = 0; j < chunk; ++j)
                outR[j] = static_cast<double>(mConvOut[1][j]);
        }
        c += chunk;
    }
}

int KVStessoryDSP::resampleInput(const float* const* inputs, float* const* internal, float* const* dry,
                                 int frames) {
    const float* inL = inputs[0];
    const float* inR = inputs[1] ? inputs[1] : inL;
    float* intL = internal[0];
    float* intR = internal[1] ? internal[1] : intL;
    float* dryL = dry[0];
    float* dryR = dry[1] ? dry[1] : dryL;
    const double step = mStep;
    double phase = mInPhase;
    int pos = mInPos;
    int n = 0;
    float xl[kSegment], xr[kSegment];

    for (int start = 0; start < frames; start += kSegment) {
        const int len = frames - start < kSegment ? frames - start : kSegment;
        for (int f = 0; f < len; ++f) {
            const float l = inL[start + f];
            const float r = inR[start + f];
            // The dry copy keeps the unfiltered host-rate input for the mix.
            dryR[start + f] = r;
            dryL[start + f] = l;
            xl[f] = l;
            xr[f] = r;
        }
        mInputResampler.processFrames(xl, xr, len);
        for (int f = 0; f < len; ++f) {
            mInRing[2 * pos] = xl[f];
            mInRing[2 * pos + 1] = xr[f];
            const double old = phase;
            phase = old + step;
            pos = (pos + 1) & 15;
            if (phase >= 1.0) {
                double d = 1.0 - old;
                do {
                    phase = phase - 1.0;
                    const __m128 y = interpolateSixPointPair(mInRing, pos, d / step, 15);
                    _mm_store_ss(intL + n, y);
                    _mm_store_ss(intR + n, _mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
                    ++n;
                    d = d + 1.0;
                } while (phase >= 1.0);
            }
        }
    }
    mInPhase = phase;
    mInPos = pos;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Crossfade

bool KVStessoryDSP::crossfadeStep(int frames) {
    if (mCounter == 0) {
        if (mFade < 1.0f)
            mFade = static_cast<float>(static_cast<double>(mFade) + 0.0002);
        else
            mFade = 1.0f;
        return false;
    }
    const int before = mCounter;
    mCounter = before - 1;
    float f = static_cast<float>(static_cast<double>(mFade) - 0.0002);
    if (f < 0.0f)
        f = 0.0f;
    mFade = f;
    // The takeover stays due until it happens, whatever the block sizes: it comes at the first
    // frame whose count is at or below 15001 - frames (1 for blocks above 15000 frames).
    int due = 15001 - frames;
    if (due < 1)
        due = 1;
    if (mTakeoverPending && before <= due) {
        takeOver();
        return true;
    }
    return false;
}

void KVStessoryDSP::armCrossfade() {
    mCounter = kCrossfadeFrames;
    mTakeoverPending = true;
    mDirty = true;
}

// Everything of the takeover except clearing the memories, which the caller does once the frame's
// wet samples have been read.
void KVStessoryDSP::takeOver() {
    mCurrentAlgorithm = mSettings.requestedAlgorithm;
    mCurrentSize = mSettings.sizeTarget;
    mCurrentVariation = mSettings.variationTarget;
    mFade = 0.0f;
    mDirty = true;
    mTakeoverPending = false;
    mCounter = 5000;
}

// ---------------------------------------------------------------------------------------------
// Output stage

void KVStessoryDSP::renderOutput(const float* const* dry, const float* const* wet, float* const* outputs,
                                 int count, int frames) {
    renderOutputImpl<false>(dry, wet, outputs, count, frames);
}

void KVStessoryDSP::renderOutputAdding(const float* const* dry, const float* const* wet,
                                       float* const* outputs, int count, int frames) {
    renderOutputImpl<true>(dry, wet, outputs, count, frames);
}

template <bool Adding>
void KVStessoryDSP::renderOutputImpl(const float* const* dry, const float* const* wet, float* const* outputs,
                                     int count, int frames) {
    const float* dryL = dry[0];
    const float* dryR = dry[1] ? dry[1] : dryL;
    const float* wetL = wet[0];
    const float* wetR = wet[1] ? wet[1] : wetL;
    float* outL = outputs[0];
    float* outR = outputs[1];
    const bool sameOut = outL == outR;
    const double k = mSmoothing;
    const double step = mStep;
    int j = 0;

    // Per-frame values of one segment, handed from pass to pass.
    float yl[kSegment], yr[kSegment], fade[kSegment];
    float gains[kSegment], widths[kSegment], laws[kSegment][2];
    float ml[kSegment], mr[kSegment];

    for (int start = 0; start < frames;) {
        int len = frames - start < kSegment ? frames - start : kSegment;
        // The crossfade does not depend on the signal: step it first. A segment ends at a takeover,
        // because the takeover clears the wet samples the following frames would read.
        int takeoverAt = -1;
        for (int f = 0; f < len; ++f) {
            const bool tookOver = crossfadeStep(frames);
            fade[f] = mFade;
            if (tookOver) {
                takeoverAt = f;
                len = f + 1;
                break;
            }
        }

        // Output conversion: internal-rate wet samples back to host-rate frames.
        double phase = mOutPhase;
        int pos = mOutPos;
        for (int f = 0; f < len; ++f) {
            phase = phase + step;
            while (phase >= 1.0) {
                phase = phase - 1.0;
                const bool due = j < count; // always, as both sides step alike; never read past
                mOutRing[2 * pos] = due ? wetL[j] : 0.0f;
                mOutRing[2 * pos + 1] = due ? wetR[j] : 0.0f;
                ++j;
                pos = (pos + 1) & 15;
            }
            const __m128 y = interpolateSixPointPair(mOutRing, pos, phase, 15);
            _mm_store_ss(yl + f, y);
            _mm_store_ss(yr + f, _mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
        }
        mOutPhase = phase;
        mOutPos = pos;

        // The shelf memories of the frames before a takeover are the old ones.
        __m128 h = _mm_setr_ps(mHighLp[0], mHighLp[1], 0.0f, 0.0f);
        __m128 sPrev = _mm_setr_ps(mHighOut[0], mHighOut[1], 0.0f, 0.0f);
        __m128 hp = _mm_setr_ps(mLowHp[0], mLowHp[1], 0.0f, 0.0f);
        if (takeoverAt >= 0)
            clearState();

        mOutputResampler.processFrames(yl, yr, len);

        // Smoothing of gain, mix and width. Once a value maps onto itself it stays there for the
        // rest of the block, so the steps are skipped from then on.
        {
            float gain = mGain, mix = mMix, width = mWidth;
            bool gainHeld = false, mixHeld = false, widthHeld = false;
            const float gainTarget = mGainTarget, mixTarget = mMixTarget;
            const double widthTarget = mSettings.widthTarget;
            for (int f = 0; f < len; ++f) {
                if (!gainHeld) {
                    const float g =
                        flushTiny(static_cast<float>(static_cast<double>(gainTarget - gain) * k + gain));
                    gainHeld = bitsOf(g) == bitsOf(gain);
                    gain = g;
                }
                if (!mixHeld) {
                    const float m =
                        flushTiny(static_cast<float>(static_cast<double>(mixTarget - mix) * k + mix));
                    mixHeld = bitsOf(m) == bitsOf(mix);
                    mix = m;
                }
                if (!widthHeld) {
                    const float w = flushTiny(static_cast<float>(
                        (widthTarget - static_cast<double>(width)) * k + static_cast<double>(width)));
                    widthHeld = bitsOf(w) == bitsOf(width);
                    width = w;
                }
                // Equal-power law; its sine and cosine change only with the mix.
                if (bitsOf(mix) != bitsOf(mLawMix)) {
                    const double angle = static_cast<double>(mix) * 1.570796326794897;
                    mLawWet = static_cast<float>(std::sin(angle));
                    mLawDry = static_cast<float>(std::cos(angle));
                    mLawMix = mix;
                }
                gains[f] = gain;
                widths[f] = width;
                laws[f][0] = mLawWet;
                laws[f][1] = mLawDry;
            }
            mGain = gain;
            mMix = mix;
            mWidth = width;
        }

        // Equaliser and crossfade, both channels side by side (lane 0 left, lane 1 right).
        {
            const __m128 n = _mm_set1_ps(mAlgorithm.noiseValue());
            const __m128 hc = _mm_set1_ps(mHighCoef), hg = _mm_set1_ps(mHighGainF);
            const __m128 lc = _mm_set1_ps(mLowCoef), lg = _mm_set1_ps(mLowGainF);
            const __m128d lcPlusOne = _mm_set1_pd(static_cast<double>(mLowCoef) + 1.0);
            const __m128d half = _mm_set1_pd(0.5);
            const __m128 makeup = _mm_set1_ps(mMidMakeup);
            KVSbiquadPair mid(mMid[0], mMid[1]);
            for (int f = 0; f < len; ++f) {
                if (f == takeoverAt)
                    h = sPrev = hp = _mm_setzero_ps();
                const __m128 y = _mm_unpacklo_ps(_mm_load_ss(yl + f), _mm_load_ss(yr + f));
                // High shelf: the part above the one-pole low-pass is scaled by the high gain.
                h = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(h, y), hc), y);
                const __m128 s = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(y, h), hg), h), n);
                // Low shelf: the part below the one-pole high-pass is scaled by the low gain.
                const __m128d diff = _mm_cvtps_pd(_mm_sub_ps(s, sPrev));
                hp = _mm_cvtpd_ps(_mm_add_pd(_mm_mul_pd(_mm_mul_pd(diff, lcPlusOne), half),
                                             _mm_cvtps_pd(_mm_mul_ps(hp, lc))));
                sPrev = s;
                __m128 e = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(s, hp), lg), hp), n);
                // Middle band; the crossfade fades the wet path only.
                e = _mm_mul_ps(_mm_mul_ps(e, makeup), _mm_set1_ps(fade[f]));
                const __m128 m = _mm_cvtpd_ps(mid.tick(_mm_cvtps_pd(e)));
                _mm_store_ss(ml + f, m);
                _mm_store_ss(mr + f, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 1, 1, 1)));
            }
            mid.store();
        }

        // Width, equal-power mix, output gain, meter and write.
        float peakL = mPeak[0], peakR = mPeak[1];
        double meter = mMeter;
        for (int f = 0; f < len; ++f) {
            const int i = start + f;
            const float mL = ml[f], mR = mr[f];
            const float sum = mR + mL;
            const float diff = mL - mR;
            const double mid = static_cast<double>(sum) * 0.5;
            const double side = static_cast<double>(diff) * 0.5 * static_cast<double>(widths[f]);
            const float wL = static_cast<float>(side + mid);
            const float wR = static_cast<float>(mid - side);
            const float sw = laws[f][0], sd = laws[f][1], gain = gains[f];
            float oL, oR;
            if (Adding) {
                oL = (wL * sw * 1.4f + dryL[i] * sd) * gain;
                oR = (wR * sw * 1.4f + dryR[i] * sd) * gain;
            } else {
                oL = (wL * sw + dryL[i] * sd) * gain;
                oR = (wR * sw + dryR[i] * sd) * gain;
            }
            const float aL = std::fabs(oL), aR = std::fabs(oR);
            if (aL > peakL)
                peakL = aL;
            if (aR > peakR)
                peakR = aR;
            if (static_cast<double>(peakL) > meter)
                meter = peakL;
            if (static_cast<double>(peakR) > meter)
                meter = peakR;
            // Equal output pointers get the average of both channels.
            if (sameOut) {
                const float avg = static_cast<float>(static_cast<double>(oR + oL) * 0.5);
                if (Adding)
                    outL[i] += avg;
                else
                    outL[i] = avg;
            } else {
                if (outR) {
                    if (Adding)
                        outR[i] += oR;
                    else
                        outR[i] = oR;
                }
                if (Adding)
                    outL[i] += oL;
                else
                    outL[i] = oL;
            }
        }
        mPeak[0] = peakL;
        mPeak[1] = peakR;
        mMeter = meter;
        alignas(16) float lanes[4];
        _mm_store_ps(lanes, h);
        mHighLp[0] = lanes[0];
        mHighLp[1] = lanes[1];
        _mm_store_ps(lanes, sPrev);
        mHighOut[0] = lanes[0];
        mHighOut[1] = lanes[1];
        _mm_store_ps(lanes, hp);
        mLowHp[0] = lanes[0];
        mLowHp[1] = lanes[1];
        start += len;
    }
}

double KVStessoryDSP::readMeter() {
    const double value = mMeter;
    mMeter = 0.0;
    mPeak[0] = static_cast<float>(static_cast<double>(mPeak[0]) * 0.95);
    mPeak[1] = static_cast<float>(static_cast<double>(mPeak[1]) * 0.95);
    return value;
}
