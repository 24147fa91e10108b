#include "dsp/KVStessoryDSP.h"

#include "dsp/KVSDenormalGuard.h"
#include "dsp/KVSFloat4.h"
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

// Both resamplers cut at 20 kHz, below half of every host rate the engine runs at.
constexpr int kResamplerCutoffHz = 20000;

// The middle band starts as a flat peaking section; the product's defaults retune it.
constexpr double kMidStartFreq = 1500.0;
constexpr double kMidStartQ = 0.5;
// A boost is partly compensated, a cut partly made up: the make-up gain takes back this share
// of the gain in dB, with a broader band (lower Q) for a boost.
constexpr float kBoostCompensation = 0.5f, kCutMakeUp = 0.2f;
constexpr double kBoostQ = 0.5, kCutQ = 1.0;

// Crossfade: the wet path fades at kFadeStep per host frame (5000 frames from 1 to 0). The
// takeover comes once the counter has run down to kTakeoverCount less the block's frames, that
// is after the fade-out; the wet path then stays silent for kSilentFrames before it fades in.
constexpr double kFadeStep = 0.0002;
constexpr int kTakeoverCount = 15000;
constexpr int kSilentFrames = 5000;

// Mix, width and output gain follow their targets through a one-pole smoothing with a time
// constant of 100 ms / 2 pi, a 10 Hz smoothing at the host rate.
constexpr double kTwoPi = 6.2831853;
constexpr double kSmoothingMs = 100.0;
// Added and taken away again after each smoothing step: values too small to matter become zero.
constexpr float kFlushOffset = 1e-18f;

// Equal-power mix law: the mix fraction times a quarter turn gives sine (wet) and cosine (dry).
constexpr double kQuarterTurn = 1.570796326794897;
// The adding output weights the wet part more.
constexpr float kAddingWetWeight = 1.4f;
// The per-channel peaks decay by this factor on every meter read.
constexpr double kMeterDecay = 0.95;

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

inline float flushTiny(float v) {
    v = v + kFlushOffset;
    return v - kFlushOffset;
}

// One smoothing step of value towards target with the coefficient k, in double.
inline float smoothTowards(float target, float value, double k) {
    return flushTiny(static_cast<float>(static_cast<double>(target - value) * k + value));
}

// An output sample stored, or added for the adding output.
template <bool Adding>
inline void put(float& out, float v) {
    if (Adding)
        out += v;
    else
        out = v;
}
} // namespace

// Per-frame values of one segment of the output stage, handed from stage to stage.
struct KVStessoryDSP::OutputSegment {
    int start = 0;       // first host frame of the segment in the block
    int length = 0;      // at most kSegment frames; a takeover ends the segment
    int takeoverAt = -1; // frame of the takeover in the segment, -1 for none
    float fade[kSegment];
    float yl[kSegment], yr[kSegment]; // wet at the host rate
    float gains[kSegment], widths[kSegment], laws[kSegment][2];
    float ml[kSegment], mr[kSegment]; // wet after the equaliser and the fade
};

// The shelf memories while a segment runs, both channels side by side (lane 0 left, lane 1 right).
struct KVStessoryDSP::ShelfLanes {
    __m128 highLowPass, highOutput, lowHighPass;
};

KVStessoryDSP::KVStessoryDSP() : buffers(allocateAlignedFloats(kBufferCount * kBufferStride)) {
    float* at = buffers.get();
    for (float** b : {&internalBuffers[0], &internalBuffers[1], &wetBuffers[0], &wetBuffers[1],
                      &dryBuffers[0], &dryBuffers[1], &convIn[0], &convIn[1], &convOut[0], &convOut[1]}) {
        *b = at;
        at += kBufferStride;
    }

    for (auto& m : midFilters)
        m.init(kInternalRate, KVSbiquadFilter::kPeaking, kMidStartFreq, kMidStartQ, 0.0);
    inputResampler.setCutoff(kResamplerCutoffHz);
    outputResampler.setCutoff(kResamplerCutoffHz);

    algorithmInUse = 0;
    armCrossfade();
    preDelaySeconds = 0.0f;
    updatePreDelay();
    clampedSettings = Settings{};
    setMidFreq(clampedSettings.midFreq);
    setMidGain(clampedSettings.midGain);

    resetAll();
    prepare();
    clampedSettings.hostRate = kInternalRate;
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
    smoothing = 1.0 - std::exp(-kTwoPi / (clampedSettings.hostRate * 0.001 * kSmoothingMs));
    smoothedMix = mixTargetF;
    smoothedGain = gainTargetF;
    sizeInUse = clampedSettings.sizeTarget;
    variationInUse = clampedSettings.variationTarget;
    dirty = true;
    zeroWorkBuffers();
    // Below the internal rate the engine runs as if the host ran at the internal rate.
    if (clampedSettings.hostRate < kInternalRate ||
        clampedSettings.hostRate > range(Setting::sampleRate).high)
        clampedSettings.hostRate = kInternalRate;
    const double rate = clampedSettings.hostRate;
    inputResampler.setSampleRate(rate);
    inputResampler.design();
    outputResampler.setSampleRate(rate);
    outputResampler.design();
    resampleStep = 1.0 / (rate / kInternalRate);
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
        m.setQ(g > 0.0 ? kBoostQ : kCutQ);
    }
    const float scaled = g > 0.0 ? midGainF * kBoostCompensation : midGainF * kCutMakeUp;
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
    highCoef = static_cast<float>(
        KVSbiquadFilter::onePoleCoefficient(static_cast<double>(highFreqF), clampedSettings.hostRate));
    lowCoef = static_cast<float>(
        KVSbiquadFilter::onePoleCoefficient(static_cast<double>(lowFreqF), clampedSettings.hostRate));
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
            pos = (pos + 1) & kRingMask;
            if (phase >= 1.0) {
                double d = 1.0 - old;
                do {
                    phase = phase - 1.0;
                    storePair(intL + n, intR + n, interpolateSixPointPair(inRing, pos, d / step, kRingMask));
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
            crossfadeGain = static_cast<float>(static_cast<double>(crossfadeGain) + kFadeStep);
        else
            crossfadeGain = 1.0f;
        return false;
    }
    const int before = counter;
    counter = before - 1;
    float f = static_cast<float>(static_cast<double>(crossfadeGain) - kFadeStep);
    if (f < 0.0f)
        f = 0.0f;
    crossfadeGain = f;
    // The takeover stays due until it happens, whatever the block sizes: it comes at the first
    // frame whose count before the step is at or below kTakeoverCount + 1 - frames (1 for blocks
    // longer than kTakeoverCount).
    int due = kTakeoverCount + 1 - frames;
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
    counter = kSilentFrames;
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

// The crossfade does not depend on the signal: it steps first, for the whole segment. A takeover
// ends the segment, because it clears the wet samples the following frames would read.
void KVStessoryDSP::crossfadeSegment(OutputSegment& seg, int frames) {
    seg.takeoverAt = -1;
    for (int f = 0; f < seg.length; ++f) {
        const bool tookOver = crossfadeStep(frames);
        seg.fade[f] = crossfadeGain;
        if (tookOver) {
            seg.takeoverAt = f;
            seg.length = f + 1;
            break;
        }
    }
}

// Output conversion: internal-rate wet samples back to host-rate frames. readIndex runs on over
// the block's count wet samples.
void KVStessoryDSP::convertOutput(OutputSegment& seg, const float* wetL, const float* wetR, int count,
                                  int& readIndex) {
    const double step = resampleStep;
    double phase = outPhase;
    int pos = outPos;
    int j = readIndex;
    for (int f = 0; f < seg.length; ++f) {
        phase = phase + step;
        while (phase >= 1.0) {
            phase = phase - 1.0;
            const bool due = j < count; // always, as both sides step alike; never read past
            outRing[2 * pos] = due ? wetL[j] : 0.0f;
            outRing[2 * pos + 1] = due ? wetR[j] : 0.0f;
            ++j;
            pos = (pos + 1) & kRingMask;
        }
        storePair(seg.yl + f, seg.yr + f, interpolateSixPointPair(outRing, pos, phase, kRingMask));
    }
    outPhase = phase;
    outPos = pos;
    readIndex = j;
}

// The equal-power law for the mix; its sine and cosine change only with the mix.
void KVStessoryDSP::followMixLaw(float mix) {
    if (bitsOf(mix) != bitsOf(lawMix)) {
        const double angle = static_cast<double>(mix) * kQuarterTurn;
        lawWet = static_cast<float>(std::sin(angle));
        lawDry = static_cast<float>(std::cos(angle));
        lawMix = mix;
    }
}

// Smoothing of gain, mix and width, and the mix law, per frame. Once a value maps onto itself it
// stays there for the rest of the block, so the steps are skipped from then on.
void KVStessoryDSP::smoothControls(OutputSegment& seg) {
    const double k = smoothing;
    float gain = smoothedGain, mix = smoothedMix, width = smoothedWidth;
    bool gainHeld = false, mixHeld = false, widthHeld = false;
    const float gainTarget = gainTargetF, mixTarget = mixTargetF;
    const double widthTarget = clampedSettings.widthTarget;
    for (int f = 0; f < seg.length; ++f) {
        if (!gainHeld) {
            const float g = smoothTowards(gainTarget, gain, k);
            gainHeld = bitsOf(g) == bitsOf(gain);
            gain = g;
        }
        if (!mixHeld) {
            const float m = smoothTowards(mixTarget, mix, k);
            mixHeld = bitsOf(m) == bitsOf(mix);
            mix = m;
        }
        if (!widthHeld) {
            const float w = flushTiny(static_cast<float>((widthTarget - static_cast<double>(width)) * k +
                                                         static_cast<double>(width)));
            widthHeld = bitsOf(w) == bitsOf(width);
            width = w;
        }
        followMixLaw(mix);
        seg.gains[f] = gain;
        seg.widths[f] = width;
        seg.laws[f][0] = lawWet;
        seg.laws[f][1] = lawDry;
    }
    smoothedGain = gain;
    smoothedMix = mix;
    smoothedWidth = width;
}

KVStessoryDSP::ShelfLanes KVStessoryDSP::loadShelves() const {
    return {_mm_setr_ps(highLp[0], highLp[1], 0.0f, 0.0f), _mm_setr_ps(highOut[0], highOut[1], 0.0f, 0.0f),
            _mm_setr_ps(lowHp[0], lowHp[1], 0.0f, 0.0f)};
}

void KVStessoryDSP::storeShelves(const ShelfLanes& shelves) {
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, shelves.highLowPass);
    highLp[0] = lanes[0];
    highLp[1] = lanes[1];
    _mm_store_ps(lanes, shelves.highOutput);
    highOut[0] = lanes[0];
    highOut[1] = lanes[1];
    _mm_store_ps(lanes, shelves.lowHighPass);
    lowHp[0] = lanes[0];
    lowHp[1] = lanes[1];
}

// Equaliser (high shelf, low shelf, middle band) and crossfade, both channels side by side. The
// fade weighs the wet path only; the dry path is never faded.
void KVStessoryDSP::equaliseAndFade(OutputSegment& seg, ShelfLanes& shelves) {
    __m128 h = shelves.highLowPass, sPrev = shelves.highOutput, hp = shelves.lowHighPass;
    const __m128 n = _mm_set1_ps(algorithm.noiseValue());
    const __m128 hc = _mm_set1_ps(highCoef), hg = _mm_set1_ps(highGainF);
    const __m128 lc = _mm_set1_ps(lowCoef), lg = _mm_set1_ps(lowGainF);
    const __m128d lcPlusOne = _mm_set1_pd(static_cast<double>(lowCoef) + 1.0);
    const __m128d half = _mm_set1_pd(0.5);
    const __m128 makeup = _mm_set1_ps(midMakeup);
    KVSbiquadPair mid(midFilters[0], midFilters[1]);
    for (int f = 0; f < seg.length; ++f) {
        // From the takeover on the shelves start from cleared memories.
        if (f == seg.takeoverAt)
            h = sPrev = hp = _mm_setzero_ps();
        const __m128 y = loadPair(seg.yl + f, seg.yr + f);
        // High shelf: the part above the one-pole low-pass is scaled by the high gain.
        h = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(h, y), hc), y);
        const __m128 s = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(y, h), hg), h), n);
        // Low shelf: the part below the one-pole high-pass is scaled by the low gain.
        const __m128d diff = _mm_cvtps_pd(_mm_sub_ps(s, sPrev));
        hp = _mm_cvtpd_ps(
            _mm_add_pd(_mm_mul_pd(_mm_mul_pd(diff, lcPlusOne), half), _mm_cvtps_pd(_mm_mul_ps(hp, lc))));
        sPrev = s;
        __m128 e = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(s, hp), lg), hp), n);
        // Middle band, after the make-up gain and the fade.
        e = _mm_mul_ps(_mm_mul_ps(e, makeup), _mm_set1_ps(seg.fade[f]));
        storePair(seg.ml + f, seg.mr + f, _mm_cvtpd_ps(mid.tick(_mm_cvtps_pd(e))));
    }
    mid.store();
    shelves = {h, sPrev, hp};
}

// Width, equal-power mix, output gain, meter and write.
template <bool Adding>
void KVStessoryDSP::mixAndWrite(const OutputSegment& seg, const float* dryL, const float* dryR, float* outL,
                                float* outR) {
    const bool sameOut = outL == outR;
    float peakL = peak[0], peakR = peak[1];
    double meter = meterLevel;
    for (int f = 0; f < seg.length; ++f) {
        const int i = seg.start + f;
        // Width: the side signal is scaled, the mid signal kept.
        const float mL = seg.ml[f], mR = seg.mr[f];
        const float sum = mR + mL;
        const float diff = mL - mR;
        const double mid = static_cast<double>(sum) * 0.5;
        const double side = static_cast<double>(diff) * 0.5 * static_cast<double>(seg.widths[f]);
        const float wL = static_cast<float>(side + mid);
        const float wR = static_cast<float>(mid - side);
        // Mix and gain.
        const float sw = seg.laws[f][0], sd = seg.laws[f][1], gain = seg.gains[f];
        float oL, oR;
        if (Adding) {
            oL = (wL * sw * kAddingWetWeight + dryL[i] * sd) * gain;
            oR = (wR * sw * kAddingWetWeight + dryR[i] * sd) * gain;
        } else {
            oL = (wL * sw + dryL[i] * sd) * gain;
            oR = (wR * sw + dryR[i] * sd) * gain;
        }
        // Meter: the per-channel peaks, and the largest of them since the last read.
        const float aL = std::fabs(oL), aR = std::fabs(oR);
        if (aL > peakL)
            peakL = aL;
        if (aR > peakR)
            peakR = aR;
        if (static_cast<double>(peakL) > meter)
            meter = peakL;
        if (static_cast<double>(peakR) > meter)
            meter = peakR;
        // Write; equal output pointers get the average of both channels.
        if (sameOut) {
            put<Adding>(outL[i], static_cast<float>(static_cast<double>(oR + oL) * 0.5));
        } else {
            if (outR)
                put<Adding>(outR[i], oR);
            put<Adding>(outL[i], oL);
        }
    }
    peak[0] = peakL;
    peak[1] = peakR;
    meterLevel = meter;
}

template <bool Adding>
void KVStessoryDSP::renderOutputImpl(const float* const* dry, const float* const* wet, float* const* outputs,
                                     int count, int frames) {
    const float* dryL = dry[0];
    const float* dryR = dry[1] ? dry[1] : dryL;
    const float* wetL = wet[0];
    const float* wetR = wet[1] ? wet[1] : wetL;
    int wetRead = 0;
    OutputSegment seg;
    for (seg.start = 0; seg.start < frames; seg.start += seg.length) {
        seg.length = frames - seg.start < kSegment ? frames - seg.start : kSegment;
        crossfadeSegment(seg, frames);
        convertOutput(seg, wetL, wetR, count, wetRead);
        // The frames before a takeover still run on the old shelf memories.
        ShelfLanes shelves = loadShelves();
        if (seg.takeoverAt >= 0)
            clearState();
        // Anti-image filter.
        outputResampler.processFrames(seg.yl, seg.yr, seg.length);
        smoothControls(seg);
        equaliseAndFade(seg, shelves);
        mixAndWrite<Adding>(seg, dryL, dryR, outputs[0], outputs[1]);
        storeShelves(shelves);
    }
}

double KVStessoryDSP::readMeter() {
    const double value = meterLevel;
    meterLevel = 0.0;
    peak[0] = static_cast<float>(static_cast<double>(peak[0]) * kMeterDecay);
    peak[1] = static_cast<float>(static_cast<double>(peak[1]) * kMeterDecay);
    return value;
}
