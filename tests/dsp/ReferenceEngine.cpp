/*
 * Runs a stereo reverb whose core always works at a fixed 44100 Hz internal rate, whatever the
 * host rate. block() lowpasses each host frame through inRs, resamples it into internal[] with a
 * quintic interpolator, and runs the delay network in run() using taps computed by update().
 * render() then resamples wet back to the host rate and applies tone shaping, width, dry/wet mix,
 * gain, metering and a crossfade. Setters only store clamped targets and raise dirty or pending;
 * the real recomputation happens lazily in update() or at the crossfade switch in render().
 * prepare() must follow any rate change, because step, the resampler filters and the mid filters
 * all depend on hostRate.
 */
#include "ReferenceEngine.h"

#include <algorithm>
#include <cmath>

namespace ostrel::test::ref {

// ---- filter section ----

void Biquad::init(double r, int t, double f, double qq, double g) {
    rate = r;
    type = t;
    freq = f;
    q = qq;
    gain = g;
    // The bias starts at 1e-14, and design() raises it to 1e-12 for type 8.
    bias = 1e-14;
    reset();
    design();
}

void Biquad::design() {
    a1 = a2 = b0 = b1 = b2 = 1;
    // w is the normalized angular frequency; for example, 1000 Hz at 44100 gives w ≈ 0.1425 rad.
    const double w = 2 * M_PI * freq / rate;
    const double s = std::sin(w), c = std::cos(w);
    const double alpha = s / (2 * q);
    // A is the linear amplitude of half the gain in dB; gain 0 gives A = 1, which makes type 4's
    // numerator equal its denominator, a flat response.
    const double A = std::pow(10.0, gain / 40);
    const double beta = std::sqrt(A) * s / q;
    switch (type) {
        // Peaking-EQ form: boost or cut of gain dB around freq, with bandwidth set by q. Every
        // coefficient is divided by a0 so tick() can treat a0 as 1.
        case 4:
            a0 = 1 + alpha / A;
            a1 = -2 * c / a0;
            a2 = (1 - alpha / A) / a0;
            b0 = (1 + alpha * A) / a0;
            b1 = -2 * c / a0;
            b2 = (1 - alpha * A) / a0;
            break;
        // Two-pole lowpass with unity gain at DC: b0+b1+b2 and 1+a1+a2 both equal 2(1-c)/a0.
        case 8:
            a0 = 1 + alpha;
            a1 = -2 * c / a0;
            a2 = (1 - alpha) / a0;
            b0 = (1 - c) / 2 / a0;
            b1 = (1 - c) / a0;
            b2 = (1 - c) / 2 / a0;
            bias = 1e-12;
            break;
        default:
            // The engine uses only types 4 and 8.
            (void)beta;
            a0 = 1;
            break;
    }
}

double Biquad::tick(double x) {
    // Direct form I. The sign of bias flips on every call, so the tiny offset added to the input
    // alternates and averages out while keeping the state from decaying into denormal range.
    bias = -bias;
    const double o = bias;
    x0 = x + o;
    const double ox1 = x1, ox2 = x2, oy1 = y1, oy2 = y2;
    const double y = (b1 * ox1 + b0 * x0) + b2 * ox2 - a1 * oy1 - a2 * oy2;
    x2 = ox1;
    x1 = x0;
    y2 = oy1;
    y0 = y;
    // The fed-back y1 carries the same offset as the input; y0 and the return value stay free of
    // it.
    y1 = y + o;
    return y;
}

// ---- resampler ----

const double kStageQ[4] = {0.6, 1.1, 0.63, 1.2414};

// Eight sections form four stages, with even indices used for left and odd for right. Only the
// final design() call decides the coefficients used by processFrame: type 8 at cutoff, with the
// per-stage Q from kStageQ.
Resampler::Resampler() {
    for (auto& b : s)
        b.init(44100, 4, 1000, 1.0, 0);
    for (auto& b : s) {
        b.rate = 44100;
        b.design();
        b.reset();
    }
    for (auto& b : s) {
        b.freq = 1000;
        b.design();
    }
    enabled = 1;
    for (auto& b : s)
        b.reset();
    design();
}

void Resampler::setSampleRate(double hz) {
    // Clamped to 100..1000000 Hz; every section is redesigned at the new rate and its state reset.
    rate = std::min(std::max(hz, 100.0), 1000000.0);
    for (auto& b : s) {
        b.rate = rate;
        b.design();
        b.reset();
    }
}

void Resampler::design() {
    for (auto& b : s) {
        b.type = 8;
        b.design();
        b.reset();
        b.freq = cutoff;
        b.design();
    }
    // Stage i uses sections 2i and 2i+1 with Q kStageQ[i], so both channels get identical cascades
    // of four lowpasses.
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 2; ++k) {
            s[2 * i + k].q = kStageQ[i];
            s[2 * i + k].design();
        }
    for (auto& b : s)
        b.design();
}

void Resampler::reset() {
    for (auto& b : s)
        b.reset();
}

void Resampler::setCutoff(int hz) {
    // Clamped to 100..100000; only freq changes here, while the type and Q set by design() remain.
    cutoff = std::min(std::max(hz, 100), 100000);
    for (auto& b : s) {
        b.freq = cutoff;
        b.design();
    }
}

void Resampler::processFrame(float* l, float* r) {
    if (enabled < 1)
        return;
    // Filtering is skipped when cutoff exceeds 0.454 of the rate. With cutoff 20000, a rate of
    // 44100 gives a limit of about 20021 and the filter runs; a rate of 40000 gives 18160 and the
    // frame passes unchanged.
    if (cutoff > rate * 0.454)
        return;
    for (int i = 0; i < 4; ++i) {
        *l = (float)s[2 * i].tick(*l);
        *r = (float)s[2 * i + 1].tick(*r);
    }
}

// Reads six consecutive samples from a 16-slot ring starting at pos and evaluates a quintic in x
// that hits p[2] at x = 0 and p[3] at x = 1. For p[3], the weights 16+16+66-124+50 sum to 24,
// which the 1/24 factor cancels. Callers pass the slot after the newest write, so p[0] is the
// oldest sample and the read lags by a fixed delay.
float interpolate(const double* ring, int pos, double x) {
    double p[6];
    for (int k = 0; k < 6; ++k)
        p[k] = ring[(pos + k) & 15];
    const double K1 = 16 * (p[3] - p[1]) + 2 * (p[0] - p[4]);
    const double K2 = 16 * (p[3] + p[1]) - p[0] - 30 * p[2] - p[4];
    const double K3 = 66 * p[3] - 70 * p[2] - 33 * p[4] + 39 * p[1] + 7 * p[5] - 9 * p[0];
    const double K4 = 126 * p[2] - 124 * p[3] + 61 * p[4] - 64 * p[1] - 12 * p[5] + 13 * p[0];
    const double K5 = 25 * (p[1] - p[4]) + 50 * (p[3] - p[2]) + 5 * (p[5] - p[0]);
    return (float)(p[2] + (x * 0.0416666666666) * (K1 + x * (K2 + x * (K3 + x * (K4 + x * K5)))));
}

// ---- engine frame ----

double Engine::clampd(double v, double lo, double hi) {
    // A NaN fails v >= lo and is therefore mapped to lo.
    if (!(v >= lo))
        v = lo;
    return v > hi ? hi : v;
}

Engine::Engine() {
    // Buffer sizes are powers of two (65536 for per-channel rings, 16384 for units and chains), so
    // indices wrap with a mask.
    for (int c = 0; c < 2; ++c) {
        internal[c].assign(65536, 0);
        wet[c].assign(65536, 0);
        dry[c].assign(65536, 0);
        inRingBuf[c].assign(65536, 0);
        refl[c].assign(65536, 0);
        for (int k = 0; k < 3; ++k)
            chain[c][k].assign(16384, 0);
    }
    for (int u = 0; u < 24; ++u) {
        line[u].assign(16384, 0);
        ap[u].assign(16384, 0);
    }
    for (auto& b : mid)
        b.init(44100, 4, 1500, 0.5, 0);
    inRs.setCutoff(20000);
    outRs.setCutoff(20000);
    updatePreDelay();
    setMidFreq(800);
    setMidGain(0);
    resetAll();
    prepare();
    // hostRate is set to 44100 only after the first pass, so the second resetAll/prepare rebuilds
    // the rate-dependent state at that rate.
    hostRate = 44100;
    resetAll();
    prepare();
}

void Engine::setSampleRate(double hz) {
    // Clamped to 10000..800000 here, but prepare() then replaces anything below 44100 with 44100.
    hostRate = clampd(hz, 10000, 800000);
    resetAll();
    prepare();
}

void Engine::prepare() {
    // One-pole smoothing coefficient for a 100 ms time constant (10 Hz). At 44100 it equals 1 -
    // exp(-2π/4410) ≈ 0.00142 per frame.
    smoothing = 1 - std::exp(-6.2831853 / (hostRate * 0.001 * 100));
    // Smoothed parameters jump straight to their targets, so no glide follows a reset.
    mix = mixTarget;
    gain = gainTarget;
    size = sizeTarget;
    variation = variationTarget;
    dirty = true;
    for (int c = 0; c < 2; ++c) {
        std::fill(internal[c].begin(), internal[c].end(), 0.0f);
        std::fill(wet[c].begin(), wet[c].end(), 0.0f);
        std::fill(dry[c].begin(), dry[c].end(), 0.0f);
    }
    // Keeping hostRate at 44100 or above keeps step at or below 1. As a result, block() emits at
    // most one internal sample per host frame, and internal[] never needs more than frames
    // entries.
    if (hostRate < 44100 || hostRate > 800000)
        hostRate = 44100;
    inRs.setSampleRate(hostRate);
    inRs.design();
    outRs.setSampleRate(hostRate);
    outRs.design();
    // step is the number of internal samples per host frame: 48000 gives 0.91875 and 88200 gives
    // 0.5.
    step = 1 / (hostRate / 44100);
    inPhase = outPhase = 0;
    inPos = outPos = 0;
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 16; ++k)
            inRing[c][k] = outRing[c][k] = 0;
    for (auto& b : mid) {
        b.rate = hostRate;
        b.design();
        b.reset();
        b.design();
    }
    dirty = true;
}

// Clears delay memories, tone-filter state, internal and wet, but leaves dry and the resampler
// rings alone. render() calls it at the crossfade switch, while fade is 0.
void Engine::clearState() {
    for (int c = 0; c < 2; ++c) {
        std::fill(inRingBuf[c].begin(), inRingBuf[c].end(), 0.0f);
        std::fill(refl[c].begin(), refl[c].end(), 0.0f);
        for (int k = 0; k < 3; ++k)
            std::fill(chain[c][k].begin(), chain[c][k].end(), 0.0f);
        h[c] = sprev[c] = hp[c] = 0;
        std::fill(internal[c].begin(), internal[c].end(), 0.0f);
        std::fill(wet[c].begin(), wet[c].end(), 0.0f);
    }
    for (int u = 0; u < 24; ++u) {
        std::fill(line[u].begin(), line[u].end(), 0.0f);
        std::fill(ap[u].begin(), ap[u].end(), 0.0f);
        lp[u] = 0;
    }
    dirty = true;
}

// Full reset: also clears the resamplers, meters, mid filters and dry. It sets fade to 0, so
// output starts silent.
void Engine::resetAll() {
    clearState();
    updatePreDelay();
    inRs.reset();
    outRs.reset();
    noise = 0;
    peak[0] = peak[1] = 0;
    meter = 0;
    fade = 0;
    dirty = true;
    for (auto& b : mid)
        b.reset();
    for (int c = 0; c < 2; ++c)
        std::fill(dry[c].begin(), dry[c].end(), 0.0f);
}

void Engine::updatePreDelay() {
    // r trails the write index w by the pre-delay in internal samples inside the 65536 ring. For
    // example, 250 ms gives 11025 samples, and the 1000 ms maximum gives 44100, which still fits.
    r = (int)(w - preDelaySec * 44100.0 + 65536) & 65535;
}

void Engine::setPower(int v) {
    power = std::min(std::max(v, 0), 1);
}
void Engine::setAlgorithm(int) {
    // The argument is ignored; the request is always algorithm 2, applied through the same
    // crossfade as size and variation.
    requested = 2;
    counter = 20000;
    pending = true;
    dirty = true;
}
void Engine::setPreDelay(double ms) {
    preDelaySec = (float)(clampd(ms, 0, 1000) * 0.001);
    updatePreDelay();
}
void Engine::setDecay(double v) {
    decayF = (float)(clampd(v, 0, 100) * 0.01);
    dirty = true;
}
void Engine::setDiffusion(double v) {
    diffusionF = (float)(clampd(v, 0, 100) * 0.01);
    dirty = true;
}
void Engine::setDamp(double v) {
    dampF = (float)(clampd(v, 0, 100) * 0.01);
    dirty = true;
}
void Engine::setLowFreq(double v) {
    lowFreq = (float)clampd(v, 25, 10000);
    dirty = true;
}
void Engine::setLowGain(double v) {
    lowGain = (float)clampd(v, 0, 2);
    dirty = true;
}
void Engine::setHighFreq(double v) {
    highFreq = (float)clampd(v, 50, 20000);
    dirty = true;
}
void Engine::setHighGain(double v) {
    highGain = (float)clampd(v, 0, 2);
    dirty = true;
}
void Engine::setMidFreq(double v) {
    midFreqF = (float)clampd(v, 100, 10000);
    for (auto& b : mid) {
        b.freq = (double)midFreqF;
        b.design();
    }
}
void Engine::setMidGain(double v) {
    // Boosts use Q 0.5 and cuts use Q 1.0. makeup undoes half of a boost or a fifth of a cut: +6
    // dB gives 10^(-0.15) ≈ 0.708, and -10 dB gives 10^(0.1) ≈ 1.259.
    const double gdb = clampd(v, -15, 15);
    const float gf = (float)gdb;
    for (auto& b : mid) {
        b.gain = gdb;
        b.q = gdb > 0 ? 0.5 : 1.0;
        b.design();
    }
    if (gdb > 0)
        makeup = (float)std::pow(10.0, -(double)(gf * 0.5f) * 0.05);
    else
        makeup = (float)std::pow(10.0, -(double)(gf * 0.2f) * 0.05);
}
void Engine::setMix(double v) {
    // Mix, gain and width setters store only targets; render() glides toward them every frame.
    mixTarget = (float)(clampd(v, 0, 100) * 0.01);
}
void Engine::setOutputGain(double v) {
    gainTarget = (float)clampd(v, 0, 4);
}
void Engine::setSize(double v) {
    // A size change needs new taps and cleared delays, so it only arms the crossfade. render()
    // copies sizeTarget into size at the switch point.
    sizeTarget = clampd(v, 0.5, 2);
    counter = 20000;
    pending = true;
    dirty = true;
}
void Engine::setWidth(double v) {
    widthTarget = clampd(v, 0, 1);
}
void Engine::setVariation(int v) {
    counter = 20000;
    pending = true;
    dirty = true;
    variationTarget = std::min(std::max(v, 0), 2);
}

// Returns the largest peak seen since the last read and clears it. Each channel peak decays by
// 0.95 per call, so the call rate sets the hold time.
double Engine::readMeter() {
    const double v = meter;
    meter = 0;
    peak[0] = (float)((double)peak[0] * 0.95);
    peak[1] = (float)((double)peak[1] * 0.95);
    return v;
}

void Engine::process(const float* const* in, float* const* out, int frames) {
    // A zero or negative count still runs update(), so dirty settings get recomputed.
    if (frames <= 0) {
        if (algorithm == 2)
            update();
        return;
    }
    // Chunks of at most 65536 frames match the sizes of the internal, wet and dry buffers.
    for (int c = 0; c < frames; c += 65536) {
        const int len = std::min(65536, frames - c);
        const float* i2[2] = {in[0] + c, in[1] ? in[1] + c : nullptr};
        float* o2[2] = {out[0] + c, out[1] ? out[1] + c : nullptr};
        block(i2, o2, len);
    }
}

void Engine::processDouble(const double* const* in, double* const* out, int frames) {
    // Converts through temporary float buffers. A null in[1] makes both channels copy in[0], and
    // out[1] is written only when it is non-null. The fo buffers are distinct, so render() never
    // takes its shared-buffer path here.
    std::vector<float> fi[2], fo[2];
    for (int c = 0; c < frames;) {
        const int len = std::min(65536, frames - c);
        for (int k = 0; k < 2; ++k) {
            fi[k].assign(len, 0);
            fo[k].assign(len, 0);
        }
        for (int j = 0; j < len; ++j)
            fi[0][j] = fi[1][j] = (float)in[0][c + j];
        if (in[1])
            for (int j = 0; j < len; ++j)
                fi[1][j] = (float)in[1][c + j];
        const float* i2[2] = {fi[0].data(), fi[1].data()};
        float* o2[2] = {fo[0].data(), fo[1].data()};
        process(i2, o2, len);
        for (int j = 0; j < len; ++j)
            out[0][c + j] = fo[0][j];
        if (out[1])
            for (int j = 0; j < len; ++j)
                out[1][c + j] = fo[1][j];
        c += len;
    }
}

void Engine::block(const float* const* in, float* const* out, int frames) {
    const float* inL = in[0];
    // A null right input reuses the left channel.
    const float* inR = in[1] ? in[1] : in[0];
    int n = 0;
    for (int i = 0; i < frames; ++i) {
        float xL = inL[i], xR = inR[i];
        dry[1][i] = xR;
        dry[0][i] = xL;
        // Lowpasses before resampling to the internal rate.
        inRs.processFrame(&xL, &xR);
        inRing[0][inPos] = xL;
        inRing[1][inPos] = xR;
        const double old = inPhase;
        inPhase = old + step;
        inPos = (inPos + 1) & 15;
        // Phase crossing 1 means an internal sample falls inside this frame. d is the distance
        // from the old phase to the crossing, and f = d / step turns it into a fraction. At 48000:
        // step 0.91875 and old 0.5 give inPhase 1.41875, d = 0.5, f ≈ 0.544, and the phase
        // continues at 0.41875.
        if (inPhase >= 1.0) {
            double d = 1.0 - old;
            do {
                inPhase -= 1.0;
                const double f = d / step;
                internal[0][n] = interpolate(inRing[0], inPos, f);
                internal[1][n] = interpolate(inRing[1], inPos, f);
                ++n;
                d += 1.0;
            } while (inPhase >= 1.0);
        }
    }
    // Algorithm 2 recomputes taps if dirty and runs the network over the n internal samples.
    // Values outside 0..9 silence wet; other values leave wet unchanged.
    if (algorithm == 2) {
        update();
        run(n);
    } else if (algorithm < 0 || algorithm > 9) {
        for (int i = 0; i < n; ++i)
            wet[0][i] = wet[1][i] = 0;
    }
    render(out, n, frames);
}

// ---- algorithm 2 ----

namespace {
int trunc16(double v) {
    // Truncates toward zero, then wraps into the 16384-sample buffers; callers add 16384 first so
    // the value is positive.
    return (int)v & 16383;
}
} // namespace

void Engine::update() {
    if (!dirty)
        return;
    dirty = false;
    const double s = size;
    const float sf = (float)s;
    // Taps are placed relative to the current p and w, and run() advances them all together, so
    // they stay valid.
    p &= 16383;
    double A = 1, B = 1;
    // Variations 1 and 2 scale some delays by A and others by B; variation 0 keeps both at 1.
    if (variation == 1) {
        A = 1.0752688;
        B = 0.93;
    }
    if (variation == 2) {
        A = 0.81;
        B = 1.2987;
    }
    // g = diffusion × 0.476, so the allpass coefficient spans 0..0.476.
    g = (float)((double)diffusionF * 0.68 * 0.7);
    const double xs[12] = {1.0,   0.7071, 0.5,    0.3536,  0.25,    0.1768,
                           0.125, 0.0884, 0.0625, 0.04419, 0.03125, 0.02209};
    for (int k = 0; k < 12; ++k)
        e[k] = (float)(2 * std::pow(xs[k], 0.30000001192092896));
    // dc is the damping lowpass coefficient: damp 0 gives 1 (no damping) and damp 1 gives 0.2.
    dc = (float)((1.0 - dampF) * 0.8 + 0.2);
    // fb = (4.9^sqrt(decay)/5)^(sqrt(size)/2), which stays below 1 because 4.9^sqrt(decay) ≤ 4.9.
    // Decay 1 and size 1 give 0.98^0.5 ≈ 0.99; decay 0 gives 0.2^0.5 ≈ 0.447.
    fb = (float)std::pow(std::pow(4.9, std::sqrt((double)decayF)) / 5.0, (double)sf * 0.5 / std::sqrt(s));
    highCoef = (float)std::pow(0.005, highFreq / hostRate);
    lowCoef = (float)std::pow(0.005, lowFreq / hostRate);
    // m is size times 44.1 samples per millisecond.
    m = (float)((double)sf * 44100.0 * 0.001);
    const double F1[12] = {B, A, B, A, B, A, B, A, B, A, B, A};
    const double c1[12] = {29, 34, 38, 44.6878, 47.8, 50.99, 29, 34, 38, 44.6878, 47.8, 50.99};
    const double c2[12] = {29.05, 33.95, 38.05, 44.6378, 47.85, 51.94,
                           29.05, 33.95, 38.05, 44.6378, 47.85, 50.94};
    // Tap lengths are measured in samples behind p. With size 1 and variation 0, unit 0 gets 44.1
    // × 29 × 0.8 ≈ 1023.
    for (int u = 0; u < 12; ++u) {
        const double k = u < 6 ? 0.8 : 1.213;
        lineTap[u] = trunc16(p - ((m * F1[u]) * c1[u]) * k + 16384);
        lineTap[12 + u] = trunc16(p - ((m * F1[u]) * c2[u]) * k + 16384);
    }
    // reflections
    const double k1[12] = {0, 0.2, 0.4, 0.8, 1, 1, 1, 1, 1, 1, 1, 1};
    const double k2[12] = {0.1, 0.2, 0.4, 0.5, 0.7, 0.8, 1.1, 1.2, 1.3, 1.6, 1.7, 1.8};
    const double FL[12] = {1, 1, B, A, B, A, 1, 1, B, B, A, A};
    const double FR[12] = {1, 1, A, B, A, B, 1, 1, A, A, B, B};
    // A fixed-seed linear congruential generator makes the jitter deterministic: the same settings
    // give the same taps. The draw order below (left 0–5, right 0–5, left 6–11, right 6–11) is
    // part of the result.
    std::uint32_t state = 31767;
    auto draw = [&] {
        state = state * 214013u + 2531011u;
        return (int)((state >> 16) & 32767);
    };
    // The offset behind w is (jitter × 0.04351 × k1 + k2) × 50 × m × F, with jitter in [-1, 1].
    // For example, k = 0 has k1 = 0, giving 0.1 × 50 × 44.1 ≈ 220 samples at size 1.
    auto tap = [&](int k, double F) {
        const int q = draw();
        return (int)(w - (((2 * q / 32767.0) - 1.0) * 0.04351 * k1[k] + k2[k]) * 50.0 * m * F + 65536.0) &
               65535;
    };
    for (int k = 0; k < 6; ++k)
        reflTap[0][k] = tap(k, FL[k]);
    for (int k = 0; k < 6; ++k)
        reflTap[1][k] = tap(k, FR[k]);
    for (int k = 6; k < 12; ++k)
        reflTap[0][k] = tap(k, FL[k]);
    for (int k = 6; k < 12; ++k)
        reflTap[1][k] = tap(k, FR[k]);
    const float m2 = (float)(m * 3.9);
    const double a1c[12] = {0.92,
                            1.08,
                            1.21,
                            1.202234994,
                            1.370289348,
                            1.577125476,
                            1.4883208,
                            2.25859777454736,
                            2.5304660251873194,
                            1.9449036391935597,
                            2.21677188983352,
                            2.55137896754424};
    const double a2c[12] = {0.921,
                            1.079,
                            1.211,
                            1.2009422682,
                            1.3715820737999997,
                            1.5887600082,
                            1.48993854,
                            1.7455414599999999,
                            1.9590831400000002,
                            1.9428123449578678,
                            2.2188631840692117,
                            2.553470261779932};
    const double a2F[12] = {A, B, A, B, B, A, B, A, B, A, A, B};
    for (int u = 0; u < 12; ++u) {
        apTap[u] = trunc16(p - m2 * a1c[u] + 16384);
        apTap[12 + u] = trunc16(p - (m2 * a2c[u]) * a2F[u] + 16384);
    }
    // Chain delays scale with size; d is 52.92 samples at size 1.
    const float d = (float)(44100 * s * 1.2 / 1000);
    const double cc[2][3] = {{12.735, 9.3075, 4.7713}, {12.765, 9.3375, 4.7913}};
    const double cF[3] = {A, B, A};
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 3; ++k)
            chainTap[side][k] = trunc16(p - (d * cc[side][k]) * cF[k] + 16384);
}

void Engine::run(int count) {
    for (int i = 0; i < count; ++i) {
        // Three shift-register generators are combined by XOR. u × 2^-32 maps into [0, 1), then
        // into [-1, 1), and is scaled to ±1e-9, giving tiny noise that flows through the network
        // and the output filters.
        s1 = ((((s1 >> 9) ^ s1) >> 6) & 0x1fff) ^ (s1 << 13);
        s2 = ((((s2 >> 2) ^ s2) >> 7) & 0xfffff) ^ (s2 << 20);
        s3 = ((((s3 >> 6) ^ s3) >> 8) & 0x1ffff) ^ (s3 << 17);
        const std::uint32_t u = s1 ^ s2 ^ s3;
        double t = u * 2.3283064365e-10;
        t = t + t;
        t = t - 1.0;
        t = t * 1e-9;
        const float n = (float)t;
        noise = n;
        // With power off only the noise enters, so existing tails keep decaying with no new input.
        if (power) {
            inRingBuf[0][w] = (n + internal[0][i]) + n;
            inRingBuf[1][w] = (n + internal[1][i]) + n;
        } else {
            inRingBuf[0][w] = n;
            inRingBuf[1][w] = n;
        }
        // Reading at r yields the pre-delayed input; refl keeps it for the early-reflection taps.
        const float xL = inRingBuf[0][r], xR = inRingBuf[1][r];
        refl[0][w] = xL;
        refl[1][w] = xR;
        // Each of the 24 units is a delay line LINE whose output passes through an allpass on AP
        // (coefficient g) and a one-pole lowpass lp (coefficient dc), then returns scaled by -fb
        // with the new input. Units 0–11 take left on even indices; units 12–23 swap the channels.
        for (int u2 = 0; u2 < 24; ++u2) {
            const int idx = u2 % 12;
            const bool bank1 = u2 < 12;
            const float x = bank1 ? (idx % 2 == 0 ? xL : xR) : (idx % 2 == 0 ? xR : xL);
            float* AP = ap[u2].data();
            float* LINE = line[u2].data();
            const int a = apTap[u2], l = lineTap[u2];
            const float t1 = AP[a] * g - LINE[l];
            AP[p] = t1;
            const float y = AP[a] - t1 * g;
            lp[u2] = ((y - lp[u2]) * dc + n) + lp[u2];
            LINE[p] = x - lp[u2] * fb;
        }
        const float* l1 = lp;
        const float* l2 = lp + 12;
        const float* RL = refl[0].data();
        const float* RR = refl[1].data();
        // Each side sums twelve unit outputs from both banks and passes them through three chained
        // stages. The reflection taps are added before the third stage, so they get one stage of
        // diffusion.
        for (int side = 0; side < 2; ++side) {
            float S;
            if (side == 0)
                S = (l1[1] + l1[0] + l2[2] + l2[3]) + (l1[5] + l1[4] + l2[6] + l2[7]) +
                    (l1[9] + l1[8] + l2[10] + l2[11]);
            else
                S = (l2[1] + l2[0] + l1[2] + l1[3]) + (l2[5] + l2[4] + l1[6] + l1[7]) +
                    (l2[8] + l2[9] + l1[10] + l1[11]);
            float* D1 = chain[side][0].data();
            float* D2 = chain[side][1].data();
            float* D3 = chain[side][2].data();
            const int t1 = chainTap[side][0], t2 = chainTap[side][1], t3 = chainTap[side][2];
            const float z1 = S - D1[t1] * g;
            D1[p] = z1;
            const float z2 = (g * z1 + D1[t1]) + g * D2[t2];
            D2[p] = z2;
            const int* T = reflTap[side];
            const float* X = side == 0 ? RL : RR; // same side
            const float* Y = side == 0 ? RR : RL; // other side
            float z3 = D2[t2] - z2 * g;
            z3 = z3 + X[T[0]] * e[0];
            z3 = z3 - X[T[1]] * e[1];
            z3 = z3 + Y[T[2]] * e[2];
            z3 = z3 - X[T[3]] * e[3];
            z3 = z3 + X[T[4]] * e[4];
            z3 = z3 - Y[T[5]] * e[5];
            z3 = z3 + X[T[6]] * e[6];
            z3 = z3 - Y[T[7]] * e[7];
            z3 = z3 + X[T[8]] * e[8];
            z3 = z3 - Y[T[9]] * e[9];
            z3 = z3 + X[T[10]] * e[10];
            z3 = z3 - Y[T[11]] * e[11];
            z3 = z3 - g * D3[t3];
            D3[p] = z3;
            wet[side][i] = (float)((double)(g * z3 + D3[t3]) * 0.09177);
        }
        // Every write index and tap advances together, so each delay distance stays fixed until
        // the next update().
        p = (p + 1) & 16383;
        w = (w + 1) & 65535;
        r = (r + 1) & 65535;
        for (int u2 = 0; u2 < 24; ++u2) {
            lineTap[u2] = (lineTap[u2] + 1) & 16383;
            apTap[u2] = (apTap[u2] + 1) & 16383;
        }
        for (int side = 0; side < 2; ++side) {
            for (int k = 0; k < 3; ++k)
                chainTap[side][k] = (chainTap[side][k] + 1) & 16383;
            for (int k = 0; k < 12; ++k)
                reflTap[side][k] = (reflTap[side][k] + 1) & 65535;
        }
    }
}

// ---- output stage ----

void Engine::render(float* const* out, int n, int frames) {
    (void)n;
    int j = 0;
    for (int i = 0; i < frames; ++i) {
        // One-pole glide toward each target at the smoothing rate.
        gain = (float)((double)(gainTarget - gain) * smoothing + gain);
        mix = (float)((double)(mixTarget - mix) * smoothing + mix);
        width = (float)((widthTarget - (double)width) * smoothing + (double)width);
        // Adding and then subtracting 1e-18 rounds values far below that to zero while leaving
        // normal values unchanged.
        gain = gain + 1e-18f;
        gain = gain - 1e-18f;
        mix = mix + 1e-18f;
        mix = mix - 1e-18f;
        width = width + 1e-18f;
        width = width - 1e-18f;
        // Equal-power mix: mix 0 gives dry only, mix 1 gives wet only, and 0.5 gives about 0.707
        // each.
        const double angle = (double)mix * 1.570796326794897;
        const float sw = (float)std::sin(angle), sd = (float)std::cos(angle);
        const float dl = dry[0][i], dr = dry[1][i];
        // Mirrors block(): each phase crossing pushes the next wet sample into outRing, and
        // outPhase becomes the interpolation fraction.
        outPhase += step;
        while (outPhase >= 1.0) {
            outPhase -= 1.0;
            outRing[0][outPos] = wet[0][j];
            outRing[1][outPos] = wet[1][j];
            ++j;
            outPos = (outPos + 1) & 15;
        }
        float y[2] = {interpolate(outRing[0], outPos, outPhase), interpolate(outRing[1], outPos, outPhase)};
        // crossfade
        if (counter == 0) {
            fade = fade < 1.0f ? (float)((double)fade + 0.0002) : 1.0f;
        } else {
            const int before = counter;
            counter = counter - 1;
            fade = (float)((double)fade - 0.0002);
            if (fade < 0)
                fade = 0;
            // The switch fires once counter drops to max(15001 - frames, 1), where frames is this
            // call's block length. With counter 20000 and 512-frame blocks, that happens after
            // about 5512 frames, past the 5000 frames fade needs to reach 0. State is then
            // cleared, 5000 silent frames follow, and fade climbs back in.
            if (pending && before <= std::max(15001 - frames, 1)) {
                algorithm = requested;
                size = sizeTarget;
                variation = variationTarget;
                fade = 0;
                dirty = true;
                clearState();
                counter = 5000;
                pending = false;
            }
        }
        outRs.processFrame(&y[0], &y[1]);
        float mv[2];
        for (int c = 0; c < 2; ++c) {
            // h is a one-pole lowpass, and s scales the part above it by highGain (a high shelf).
            // hp is a one-pole highpass, and e2 scales the part below it by lowGain (a low shelf).
            // Gains of 1 pass y through apart from the added noise.
            h[c] = (h[c] - y[c]) * highCoef + y[c];
            const float s = (y[c] - h[c]) * highGain + h[c] + noise;
            hp[c] =
                (float)((double)(s - sprev[c]) * ((double)lowCoef + 1.0) * 0.5 + (double)(hp[c] * lowCoef));
            sprev[c] = s;
            float e2 = (s - hp[c]) * lowGain + hp[c] + noise;
            e2 = e2 * makeup * fade;
            mv[c] = (float)mid[c].tick((double)e2);
        }
        // Mid/side width: width 0 collapses both sides to the mid signal, and 1 keeps left and
        // right as they are.
        const float sum = mv[1] + mv[0];
        const float diff = mv[0] - mv[1];
        const double md = (double)sum * 0.5;
        const double sd2 = (double)diff * 0.5 * (double)width;
        const float wL = (float)(sd2 + md), wR = (float)(md - sd2);
        const float oL = (wL * sw + dl * sd) * gain;
        const float oR = (wR * sw + dr * sd) * gain;
        // Peaks hold the largest magnitude per channel, and meter keeps the larger of the two
        // until readMeter().
        if (std::fabs(oL) > peak[0])
            peak[0] = std::fabs(oL);
        if (std::fabs(oR) > peak[1])
            peak[1] = std::fabs(oR);
        if ((double)peak[0] > meter)
            meter = peak[0];
        if ((double)peak[1] > meter)
            meter = peak[1];
        // A shared output buffer receives the average of both channels; a null out[1] receives
        // only the left channel.
        if (out[0] == out[1]) {
            out[0][i] = (float)((double)(oR + oL) * 0.5);
        } else {
            if (out[1])
                out[1][i] = oR;
            out[0][i] = oL;
        }
    }
}

} // namespace ostrel::test::ref
