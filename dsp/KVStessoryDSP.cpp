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

using Setting = KVStessoryDSP::Setting;

constexpr bool settingRowsInOrder() {
    int row = 0;
    for (const auto& r : KVStessoryDSP::kSettingRanges)
        if (static_cast<int>(r.setting) != row++)
            return false;
    return true;
}
static_assert(settingRowsInOrder(), "range() finds a setting's row by its number");

// min(max(v, low), high) with the setting's range, NaN taken as the low bound.
inline double clampSetting(Setting setting, double v) {
    const KVStessoryDSP::SettingRange& r = KVStessoryDSP::range(setting);
    if (!(v >= r.low))
        v = r.low;
    if (v > r.high)
        v = r.high;
    return v;
}
inline int clampSetting(Setting setting, int v) {
    const KVStessoryDSP::SettingRange& r = KVStessoryDSP::range(setting);
    const int lo = static_cast<int>(r.low), hi = static_cast<int>(r.high);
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

KVStessoryDSP::KVStessoryDSP() : buffers(allocateAlignedFloats(kBufferCount * kBufferStride)) {
    float* at = buffers.get();
    for (float** b : {&internalBuffers[0], &internalBuffers[1], &wetBuffers[0], &wetBuffers[1],
                      &dryBuffers[0], &dryBuffers[1], &convIn[0], &convIn[1], &convOut[0], &convOut[1]}) {
        *b = at;
        at += kBufferStride;
    }

    for (auto& m : midFilters)
        m.init(44100.0, KVSbiquadFilter::kPeaking, 1500.0, 0.5, 0.0);
    inputResampler.setCutoff(20000);
    outputResampler.setCutoff(20000);

    algorithmInUse = 0;
    armCrossfade();
    preDelaySeconds = 0.0f;
    updatePreDelay();
    clampedSettings = Settings{};
    setMidFreq(clampedSettings.midFreq);
    setMidGain(clampedSettings.midGain);

    resetAll();
    prepare();
    clampedSettings.hostRate = 44100.0;
    resetAll();
    prepare();
}

KVStessoryDSP::~KVStessoryDSP() = default;

// ---------------------------------------------------------------------------------------------
// Life cycle

void KVStessoryDSP::setSampleRate(double hz) {
    clampedSettings.hostRate = clampSetting(Setting::sampleRate, hz);
    resetAll();
    prepare();
}

void KVStessoryDSP::prepare() {
    smoothing = 1.0 - std::exp(-6.2831853 / (clampedSettings.hostRate * 0.001 * 100.0));
    smoothedMix = mixTargetF;
    smoothedGain = gainTargetF;
    sizeInUse = clampedSettings.sizeTarget;
    variationInUse = clampedSettings.variationTarget;
    dirty = true;
    zeroWorkBuffers();
    // Below 44100 Hz the engine runs as if the host ran at 44100 Hz.
    if (clampedSettings.hostRate < 44100.0 || clampedSettings.hostRate > range(Setting::sampleRate).high)
        clampedSettings.hostRate = 44100.0;
    const double rate = clampedSettings.hostRate;
    inputResampler.setSampleRate(rate);
    inputResampler.design();
    outputResampler.setSampleRate(rate);
    outputResampler.design();
    resampleStep = 1.0 / (rate / 44100.0);
    inPhase = outPhase = 0.0;
    inPos = outPos = 0;
    std::memset(inRing, 0, sizeof inRing);
    std::memset(outRing, 0, sizeof outRing);
    for (auto& m : midFilters) {
        m.setSampleRate(rate);
        m.design();
    }
    dirty = true;
}

void KVStessoryDSP::resetAll() {
    clearState();
    updatePreDelay();
    inputResampler.reset();
    outputResampler.reset();
    algorithm.zeroNoiseValue();
    peak[0] = peak[1] = 0.0f;
    meterLevel = 0.0;
    crossfadeGain = 0.0f;
    dirty = true;
    for (auto& m : midFilters)
        m.reset();
    zeroWorkBuffers();
    algorithm.clear();
}

void KVStessoryDSP::clearState() {
    algorithm.clear();
    for (int c = 0; c < 2; ++c)
        highLp[c] = highOut[c] = lowHp[c] = 0.0f;
    for (float* b : {internalBuffers[0], internalBuffers[1], wetBuffers[0], wetBuffers[1]})
        std::memset(b, 0, kBlockSize * sizeof(float));
    dirty = true;
}

void KVStessoryDSP::zeroWorkBuffers() {
    for (float* b :
         {internalBuffers[0], internalBuffers[1], wetBuffers[0], wetBuffers[1], dryBuffers[0], dryBuffers[1]})
        std::memset(b, 0, kBlockSize * sizeof(float));
}

void KVStessoryDSP::updatePreDelay() {
    algorithm.setPreDelay(preDelaySeconds, kInternalRate);
}

// ---------------------------------------------------------------------------------------------
// Setters

void KVStessoryDSP::setPower(int on) {
    clampedSettings.power = clampSetting(Setting::power, on);
}

void KVStessoryDSP::setAlgorithm(int) {
    clampedSettings.requestedAlgorithm = 2;
    armCrossfade();
}

void KVStessoryDSP::setPreDelay(double ms) {
    clampedSettings.preDelayMs = clampSetting(Setting::preDelay, ms);
    preDelaySeconds = static_cast<float>(clampedSettings.preDelayMs * 0.001);
    updatePreDelay();
}

void KVStessoryDSP::setDecay(double percent) {
    clampedSettings.decay = clampSetting(Setting::decay, percent);
    decayF = static_cast<float>(clampedSettings.decay * 0.01);
    dirty = true;
}

void KVStessoryDSP::setDiffusion(double percent) {
    clampedSettings.diffusion = clampSetting(Setting::diffusion, percent);
    diffusionF = static_cast<float>(clampedSettings.diffusion * 0.01);
    dirty = true;
}

void KVStessoryDSP::setDamp(double percent) {
    clampedSettings.damp = clampSetting(Setting::damp, percent);
    dampF = static_cast<float>(clampedSettings.damp * 0.01);
    dirty = true;
}

void KVStessoryDSP::setBlend(double value) {
    clampedSettings.blend = clampSetting(Setting::blend, value);
}

void KVStessoryDSP::setLowFreq(double hz) {
    clampedSettings.lowFreq = clampSetting(Setting::lowFreq, hz);
    lowFreqF = static_cast<float>(clampedSettings.lowFreq);
    dirty = true;
}

void KVStessoryDSP::setLowGain(double linear) {
    clampedSettings.lowGain = clampSetting(Setting::lowGain, linear);
    lowGainF = static_cast<float>(clampedSettings.lowGain);
    dirty = true;
}

void KVStessoryDSP::setHighFreq(double hz) {
    clampedSettings.highFreq = clampSetting(Setting::highFreq, hz);
    highFreqF = static_cast<float>(clampedSettings.highFreq);
    dirty = true;
}

void KVStessoryDSP::setHighGain(double linear) {
    clampedSettings.highGain = clampSetting(Setting::highGain, linear);
    highGainF = static_cast<float>(clampedSettings.highGain);
    dirty = true;
}

void KVStessoryDSP::setMidFreq(double hz) {
    clampedSettings.midFreq = clampSetting(Setting::midFreq, hz);
    midFreqF = static_cast<float>(clampedSettings.midFreq);
    for (auto& m : midFilters)
        m.setFrequency(static_cast<double>(midFreqF));
}

void KVStessoryDSP::setMidGain(double db) {
    const double g = clampSetting(Setting::midGain, db);
    clampedSettings.midGain = g;
    midGainF = static_cast<float>(g);
    for (auto& m : midFilters) {
        m.setGain(g);
        m.setQ(g > 0.0 ? 0.5 : 1.0);
    }
    // A boost is partly compensated, a cut partly made up.
    const float scaled = g > 0.0 ? midGainF * 0.5f : midGainF * 0.2f;
    midMakeup = static_cast<float>(std::pow(10.0, -static_cast<double>(scaled) * 0.05));
}

void KVStessoryDSP::setAuxLevelA(double percent) {
    clampedSettings.auxLevelA = clampSetting(Setting::auxLevelA, percent);
    dirty = true;
}

void KVStessoryDSP::setAuxLevelB(double percent) {
    clampedSettings.auxLevelB = clampSetting(Setting::auxLevelB, percent);
    dirty = true;
}

void KVStessoryDSP::setAuxBlend(double percent) {
    clampedSettings.auxBlend = clampSetting(Setting::auxBlend, percent);
}

void KVStessoryDSP::setAuxTime(double ms) {
    clampedSettings.auxTime = clampSetting(Setting::auxTime, ms);
    dirty = true;
}

void KVStessoryDSP::setAuxValue(double value) {
    clampedSettings.auxValue = clampSetting(Setting::auxValue, value);
}

void KVStessoryDSP::setFilterFreq(double hz) {
    clampedSettings.filterFreq = clampSetting(Setting::filterFreq, hz);
    dirty = true;
}

void KVStessoryDSP::setBalance(double percent) {
    clampedSettings.balance = clampSetting(Setting::balance, percent);
    dirty = true;
}

void KVStessoryDSP::setMix(double percent) {
    clampedSettings.mix = clampSetting(Setting::mix, percent);
    mixTargetF = static_cast<float>(clampedSettings.mix * 0.01);
}

void KVStessoryDSP::setOutputGain(double linear) {
    clampedSettings.outputGain = clampSetting(Setting::outputGain, linear);
    gainTargetF = static_cast<float>(clampedSettings.outputGain);
}

void KVStessoryDSP::setSize(double size) {
    clampedSettings.sizeTarget = clampSetting(Setting::size, size);
    armCrossfade();
}

void KVStessoryDSP::setWidth(double width) {
    clampedSettings.widthTarget = clampSetting(Setting::width, width);
}

void KVStessoryDSP::setVariation(int variation) {
    armCrossfade();
    clampedSettings.variationTarget = clampSetting(Setting::variation, variation);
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
    if (!dirty)
        return;
    dirty = false;
    KVSReverbSettings s;
    s.size = sizeInUse;
    s.variation = variationInUse;
    s.diffusion = diffusionF;
    s.decay = decayF;
    s.damp = dampF;
    algorithm.update(s);
    highCoef = static_cast<float>(std::pow(0.005, static_cast<double>(highFreqF) / clampedSettings.hostRate));
    lowCoef = static_cast<float>(std::pow(0.005, static_cast<double>(lowFreqF) / clampedSettings.hostRate));
}

void KVStessoryDSP::runAlgorithm2(const float* const* in, float* const* wet, int count) {
    algorithm.run(in, wet, count, clampedSettings.power);
}

void KVStessoryDSP::runSwitch(int n) {
    const float* const in[2] = {internalBuffers[0], internalBuffers[1]};
    switch (algorithmInUse) {
        case 0:
            updateAlgorithm0();
            runAlgorithm0(in, wetBuffers, n);
            break;
        case 1:
            updateAlgorithm1();
            runAlgorithm1(in, wetBuffers, n);
            break;
        case 2:
            updateAlgorithm2();
            runAlgorithm2(in, wetBuffers, n);
            break;
        case 3:
            updateAlgorithm3();
            runAlgorithm3(in, wetBuffers, n);
            break;
        case 4:
            updateAlgorithm4();
            runAlgorithm4(in, wetBuffers, n);
            break;
        case 5:
            updateAlgorithm5();
            runAlgorithm5(in, wetBuffers, n);
            break;
        case 6:
            updateAlgorithm6();
            runAlgorithm6(in, wetBuffers, n);
            break;
        case 7:
            updateAlgorithm7();
            runAlgorithm7(in, wetBuffers, n);
            break;
        case 8:
            updateAlgorithm8();
            runAlgorithm8(in, wetBuffers, n);
            break;
        case 9:
            updateAlgorithm9();
            runAlgorithm9(in, wetBuffers, n);
            break;
        default:
            if (n > 0) {
                std::memset(wetBuffers[0], 0, n * sizeof(float));
                std::memset(wetBuffers[1], 0, n * sizeof(float));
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
    const int n = resampleInput(inputs, internalBuffers, dryBuffers, frames);
    runSwitch(n);
    renderOutput(dryBuffers, wetBuffers, outputs, n, frames);
}

void KVStessoryDSP::processDouble(const double* const* inputs, double* const* outputs, int frames) {
    KVSDenormalGuard denormals;
    for (int c = 0; c < frames;) {
        const int chunk = frames - c < kBlockSize ? frames - c : kBlockSize;
        const double* inL = inputs[0] + c;
        for (int j = 0; j < chunk; ++j) {
            const float v = static_cast<float>(inL[j]);
            convIn[0][j] = v;
            convIn[1][j] = v;
        }
        if (inputs[1]) {
            const double* inR = inputs[1] + c;
            for (int j = 0; j < chunk; ++j)
                convIn[1][j] = static_cast<float>(inR[j]);
        }
        process(convIn, convOut, chunk);
        double* outL = outputs[0] + c;
        for (int j = 0; j < chunk; ++j)
            outL[j] = static_cast<double>(convOut[0][j]);
        if (outputs[1]) {
            double* outR = outputs[1] + c;
            for (int j = 0; j < chunk; ++j)
                outR[j] = static_cast<double>(convOut[1][j]);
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
    const double step = resampleStep;
    double phase = inPhase;
    int pos = inPos;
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
        inputResampler.processFrames(xl, xr, len);
        for (int f = 0; f < len; ++f) {
            inRing[2 * pos] = xl[f];
            inRing[2 * pos + 1] = xr[f];
            const double old = phase;
            phase = old + step;
            pos = (pos + 1) & 15;
            if (phase >= 1.0) {
                double d = 1.0 - old;
                do {
                    phase = phase - 1.0;
                    const __m128 y = interpolateSixPointPair(inRing, pos, d / step, 15);
                    _mm_store_ss(intL + n, y);
                    _mm_store_ss(intR + n, _mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
                    ++n;
                    d = d + 1.0;
                } while (phase >= 1.0);
            }
        }
    }
    inPhase = phase;
    inPos = pos;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Crossfade

bool KVStessoryDSP::crossfadeStep(int frames) {
    if (counter == 0) {
        if (crossfadeGain < 1.0f)
            crossfadeGain = static_cast<float>(static_cast<double>(crossfadeGain) + 0.0002);
        else
            crossfadeGain = 1.0f;
        return false;
    }
    const int before = counter;
    counter = before - 1;
    float f = static_cast<float>(static_cast<double>(crossfadeGain) - 0.0002);
    if (f < 0.0f)
        f = 0.0f;
    crossfadeGain = f;
    // The takeover stays due until it happens, whatever the block sizes: it comes at the first
    // frame whose count is at or below 15001 - frames (1 for blocks above 15000 frames).
    int due = 15001 - frames;
    if (due < 1)
        due = 1;
    if (takeoverArmed && before <= due) {
        takeOver();
        return true;
    }
    return false;
}

void KVStessoryDSP::armCrossfade() {
    counter = kCrossfadeFrames;
    takeoverArmed = true;
    dirty = true;
}

// Everything of the takeover except clearing the memories, which the caller does once the frame's
// wet samples have been read.
void KVStessoryDSP::takeOver() {
    algorithmInUse = clampedSettings.requestedAlgorithm;
    sizeInUse = clampedSettings.sizeTarget;
    variationInUse = clampedSettings.variationTarget;
    crossfadeGain = 0.0f;
    dirty = true;
    takeoverArmed = false;
    counter = 5000;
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
    const double k = smoothing;
    const double step = resampleStep;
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
            fade[f] = crossfadeGain;
            if (tookOver) {
                takeoverAt = f;
                len = f + 1;
                break;
            }
        }

        // Output conversion: internal-rate wet samples back to host-rate frames.
        double phase = outPhase;
        int pos = outPos;
        for (int f = 0; f < len; ++f) {
            phase = phase + step;
            while (phase >= 1.0) {
                phase = phase - 1.0;
                const bool due = j < count; // always, as both sides step alike; never read past
                outRing[2 * pos] = due ? wetL[j] : 0.0f;
                outRing[2 * pos + 1] = due ? wetR[j] : 0.0f;
                ++j;
                pos = (pos + 1) & 15;
            }
            const __m128 y = interpolateSixPointPair(outRing, pos, phase, 15);
            _mm_store_ss(yl + f, y);
            _mm_store_ss(yr + f, _mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
        }
        outPhase = phase;
        outPos = pos;

        // The shelf memories of the frames before a takeover are the old ones.
        __m128 h = _mm_setr_ps(highLp[0], highLp[1], 0.0f, 0.0f);
        __m128 sPrev = _mm_setr_ps(highOut[0], highOut[1], 0.0f, 0.0f);
        __m128 hp = _mm_setr_ps(lowHp[0], lowHp[1], 0.0f, 0.0f);
        if (takeoverAt >= 0)
            clearState();

        outputResampler.processFrames(yl, yr, len);

        // Smoothing of gain, mix and width. Once a value maps onto itself it stays there for the
        // rest of the block, so the steps are skipped from then on.
        {
            float gain = smoothedGain, mix = smoothedMix, width = smoothedWidth;
            bool gainHeld = false, mixHeld = false, widthHeld = false;
            const float gainTarget = gainTargetF, mixTarget = mixTargetF;
            const double widthTarget = clampedSettings.widthTarget;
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
                if (bitsOf(mix) != bitsOf(lawMix)) {
                    const double angle = static_cast<double>(mix) * 1.570796326794897;
                    lawWet = static_cast<float>(std::sin(angle));
                    lawDry = static_cast<float>(std::cos(angle));
                    lawMix = mix;
                }
                gains[f] = gain;
                widths[f] = width;
                laws[f][0] = lawWet;
                laws[f][1] = lawDry;
            }
            smoothedGain = gain;
            smoothedMix = mix;
            smoothedWidth = width;
        }

        // Equaliser and crossfade, both channels side by side (lane 0 left, lane 1 right).
        {
            const __m128 n = _mm_set1_ps(algorithm.noiseValue());
            const __m128 hc = _mm_set1_ps(highCoef), hg = _mm_set1_ps(highGainF);
            const __m128 lc = _mm_set1_ps(lowCoef), lg = _mm_set1_ps(lowGainF);
            const __m128d lcPlusOne = _mm_set1_pd(static_cast<double>(lowCoef) + 1.0);
            const __m128d half = _mm_set1_pd(0.5);
            const __m128 makeup = _mm_set1_ps(midMakeup);
            KVSbiquadPair mid(midFilters[0], midFilters[1]);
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
        float peakL = peak[0], peakR = peak[1];
        double meter = meterLevel;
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
        peak[0] = peakL;
        peak[1] = peakR;
        meterLevel = meter;
        alignas(16) float lanes[4];
        _mm_store_ps(lanes, h);
        highLp[0] = lanes[0];
        highLp[1] = lanes[1];
        _mm_store_ps(lanes, sPrev);
        highOut[0] = lanes[0];
        highOut[1] = lanes[1];
        _mm_store_ps(lanes, hp);
        lowHp[0] = lanes[0];
        lowHp[1] = lanes[1];
        start += len;
    }
}

double KVStessoryDSP::readMeter() {
    const double value = meterLevel;
    meterLevel = 0.0;
    peak[0] = static_cast<float>(static_cast<double>(peak[0]) * 0.95);
    peak[1] = static_cast<float>(static_cast<double>(peak[1]) * 0.95);
    return value;
}
