// Properties of the whole engine: tails, power, determinism, numeric hygiene and real-time safety.
#include "dsp/KVStessoryDSP.h"

#include "RealtimeGuard.h"
#include "TestSignals.h"

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace ostrel::test;
using ostrel::test::RealtimeGuard;

namespace {

// The engine with the first takeover and fade-in behind it, fed silence until then.
std::unique_ptr<KVStessoryDSP> warmEngine(double rate, double decay, double size, double mix = 100) {
    auto e = std::make_unique<KVStessoryDSP>();
    e->setAlgorithm(2);
    e->setDecay(decay);
    e->setMix(mix);
    if (size != 1.0)
        e->setSize(size);
    e->setSampleRate(rate);
    render(*e, Stereo(static_cast<std::size_t>(rate / 2)), {512});
    return e;
}

// Frames from an impulse until the output stays below -60 dB of its peak.
long tailLength(double decay, double size) {
    const double rate = 44100;
    auto e = warmEngine(rate, decay, size);
    Stereo in(static_cast<std::size_t>(rate * 12));
    in.l[0] = in.r[0] = 1.0f;
    const Stereo out = render(*e, in, {512});
    double peak = 0;
    for (float v : out.l)
        peak = std::max(peak, std::fabs(static_cast<double>(v)));
    long last = 0;
    for (std::size_t i = 0; i < out.size(); ++i)
        if (std::fabs(out.l[i]) > peak * 1e-3)
            last = static_cast<long>(i);
    EXPECT_LT(last, static_cast<long>(out.size()) - 1000) << "tail longer than the render";
    return last;
}

// An impulse gives a decaying tail, longer with more decay and with a larger room.
TEST(EngineProperties, TailGrowsWithDecayAndSize) {
    const long shortDecay = tailLength(20, 1.0);
    const long midDecay = tailLength(60, 1.0);
    const long longDecay = tailLength(90, 1.0);
    EXPECT_GT(shortDecay, 2000);
    EXPECT_GT(midDecay, shortDecay * 3 / 2);
    EXPECT_GT(longDecay, midDecay * 3 / 2);
    const long small = tailLength(60, 0.5);
    const long large = tailLength(60, 2.0);
    EXPECT_GT(midDecay, small * 5 / 4);
    EXPECT_GT(large, midDecay * 5 / 4);
}

// With power off the reverb hears nothing: the output is the dry signal under the mix law, and an
// old tail decays.
TEST(EngineProperties, PowerOffGivesDryOnly) {
    for (double rate : {44100.0, 96000.0}) {
        auto e = warmEngine(rate, 80, 1.0, 60);
        e->setPower(0);
        const Stereo in = noise(static_cast<std::size_t>(rate));
        const Stereo out = render(*e, in, {256});
        const float sd = static_cast<float>(std::cos(0.6 * 1.570796326794897));
        double maxDev = 0;
        for (std::size_t i = 0; i < in.size(); ++i) {
            maxDev = std::max(maxDev, std::fabs(static_cast<double>(out.l[i]) - in.l[i] * sd));
            maxDev = std::max(maxDev, std::fabs(static_cast<double>(out.r[i]) - in.r[i] * sd));
        }
        EXPECT_LT(maxDev, 1e-6) << rate;
    }
}

// Two engines given the same calls give the same output, bit for bit, whatever floating-point
// mode the caller's thread is in.
TEST(EngineProperties, DeterministicWhateverTheCallersMode) {
    const Stereo in = noise(60000);
    auto a = warmEngine(48000, 70, 1.0, 50);
    const Stereo first = render(*a, in, {480});

    const unsigned callers = _mm_getcsr();
    // Round toward zero, no flushing: a mode some hosts and libraries leave behind.
    const unsigned odd = (callers & ~0xE040u) | 0x6000u;
    auto b = warmEngine(48000, 70, 1.0, 50);
    _mm_setcsr(odd);
    const Stereo second = render(*b, in, {480});
    const unsigned after = _mm_getcsr();
    _mm_setcsr(callers);

    EXPECT_EQ(after & ~0x3Fu, odd & ~0x3Fu) << "the caller's mode must come back";
    EXPECT_EQ(firstDifference(first.l, second.l), -1);
    EXPECT_EQ(firstDifference(first.r, second.r), -1);
}

// A loud burst, then a minute of silence: the tail dies away (with a short decay down to the
// anti-denormal noise) without a NaN and without ever producing a denormal number: the underflow
// and denormal-operand flags stay clear, so there is nothing to slow the processor down.
TEST(EngineProperties, SilenceAfterBurstStaysClean) {
    const struct { double decay, size, tailBelow; } cases[] = {{100, 2.0, 1e-3}, {30, 0.5, 1e-7}};
    for (const auto& c : cases) {
        const double rate = 48000;
        auto e = warmEngine(rate, c.decay, c.size, 50);
        render(*e, noise(static_cast<std::size_t>(rate), 1.0f), {512});

        const unsigned callers = _mm_getcsr();
        _mm_setcsr(callers & ~0x3Fu); // clear the sticky flags
        std::vector<float> zero(512, 0.0f), l(512), r(512);
        const float* in[2] = {zero.data(), zero.data()};
        float* out[2] = {l.data(), r.data()};
        bool finite = true, normalOrZero = true;
        double last = 0;
        for (int b = 0; b < 60 * 48000 / 512; ++b) {
            e->process(in, out, 512);
            last = 0;
            for (int i = 0; i < 512; ++i) {
                finite = finite && std::isfinite(l[i]) && std::isfinite(r[i]);
                normalOrZero = normalOrZero && std::fpclassify(l[i]) != FP_SUBNORMAL &&
                               std::fpclassify(r[i]) != FP_SUBNORMAL;
                last = std::max(last, std::fabs(static_cast<double>(l[i])));
            }
            e->readMeter();
        }
        const unsigned flags = _mm_getcsr() & 0x3Fu;
        _mm_setcsr(callers);
        EXPECT_TRUE(finite) << c.decay;
        EXPECT_TRUE(normalOrZero) << c.decay;
        EXPECT_EQ(flags & 0x12u, 0u) << "underflow (0x10) or denormal operand (0x02) raised, decay "
                                     << c.decay;
        EXPECT_LT(last, c.tailBelow) << c.decay;
    }
}

// Host input that decays through the denormal range comes out as zero, not as denormals.
TEST(EngineProperties, DenormalInputIsFlushed) {
    auto e = warmEngine(44100, 50, 1.0, 0);
    std::vector<float> tiny(512, 1e-40f), l(512), r(512);
    ASSERT_EQ(std::fpclassify(tiny[0]), FP_SUBNORMAL);
    const float* in[2] = {tiny.data(), tiny.data()};
    float* out[2] = {l.data(), r.data()};
    e->process(in, out, 512);
    for (int i = 0; i < 512; ++i)
        ASSERT_NE(std::fpclassify(l[i]), FP_SUBNORMAL) << i;
}

// Whatever a setter is given, processing stays finite.
TEST(EngineProperties, NonFiniteSettingsNeverReachTheSignal) {
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        auto e = warmEngine(44100, 50, 1.0);
        for (auto set : {&KVStessoryDSP::setPreDelay, &KVStessoryDSP::setDecay, &KVStessoryDSP::setDiffusion,
                         &KVStessoryDSP::setDamp, &KVStessoryDSP::setLowFreq, &KVStessoryDSP::setLowGain,
                         &KVStessoryDSP::setHighFreq, &KVStessoryDSP::setHighGain, &KVStessoryDSP::setMidFreq,
                         &KVStessoryDSP::setMidGain, &KVStessoryDSP::setMix, &KVStessoryDSP::setOutputGain,
                         &KVStessoryDSP::setSize, &KVStessoryDSP::setWidth})
            (e.get()->*set)(bad);
        const Stereo out = render(*e, noise(50000), {512});
        for (std::size_t i = 0; i < out.size(); ++i) {
            ASSERT_TRUE(std::isfinite(out.l[i])) << bad << " at " << i;
            ASSERT_TRUE(std::isfinite(out.r[i])) << bad << " at " << i;
        }
        EXPECT_TRUE(std::isfinite(e->readMeter()));
    }
}

// The audio-thread calls allocate nothing and take no lock: setters, both block entries (with a
// takeover and an oversized block among them), the meter and a rate change.
TEST(EngineProperties, AudioThreadCallsAreRealtimeSafe) {
    auto e = std::make_unique<KVStessoryDSP>();
    const Stereo in = noise(100000);
    Stereo out(in.size());
    std::vector<double> dl(in.l.begin(), in.l.end()), dr(in.r.begin(), in.r.end()), ol(in.size()),
        orr(in.size());
    const float* fin[2] = {in.l.data(), in.r.data()};
    float* fout[2] = {out.l.data(), out.r.data()};
    const double* din[2] = {dl.data(), dr.data()};
    double* dout[2] = {ol.data(), orr.data()};

    RealtimeGuard guard;
    e->setAlgorithm(2);
    e->setSampleRate(96000);
    e->setPower(1);
    e->setPreDelay(20);
    e->setDecay(70);
    e->setDamp(30);
    e->setLowFreq(300);
    e->setLowGain(1.2);
    e->setHighFreq(6000);
    e->setHighGain(0.8);
    e->setMidFreq(900);
    e->setMidGain(4);
    e->setMix(40);
    e->setOutputGain(1.1);
    e->setSize(1.41);
    e->setWidth(0.7);
    e->setVariation(1);
    for (int b = 0; b < 40; ++b) {
        e->process(fin, fout, 512); // the takeover falls in here
        e->readMeter();
    }
    e->process(fin, fout, 100000);
    e->processDouble(din, dout, 70000);
    e->setSampleRate(44100);
    e->processDouble(din, dout, 4096);
    e->readMeter();
    EXPECT_EQ(guard.allocations(), 0);
    EXPECT_EQ(guard.locks(), 0);
    EXPECT_EQ(e->currentAlgorithm(), 2);
}

} // namespace
