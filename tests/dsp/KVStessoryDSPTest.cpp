#include "dsp/KVStessoryDSP.h"

#include "KVStessoryDSPProbe.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace ostrel::test;
using Probe = KVStessoryDSPProbe;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::unique_ptr<KVStessoryDSP> engineAt(double rate) {
    auto e = std::make_unique<KVStessoryDSP>();
    e->setAlgorithm(2);
    e->setSampleRate(rate);
    return e;
}

void processBlock(KVStessoryDSP& e, const float* inL, const float* inR, float* outL, float* outR, int n) {
    const float* in[2] = {inL, inR};
    float* out[2] = {outL, outR};
    e.process(in, out, n);
}

// ---------------------------------------------------------------------------------------------
// Setters

struct Clamp {
    const char* name;
    void (KVStessoryDSP::*set)(double);
    double KVStessoryDSP::Settings::*field;
    double low, high;
};

const Clamp kClamps[] = {
    {"PreDelay", &KVStessoryDSP::setPreDelay, &KVStessoryDSP::Settings::preDelayMs, 0, 1000},
    {"Decay", &KVStessoryDSP::setDecay, &KVStessoryDSP::Settings::decay, 0, 100},
    {"Diffusion", &KVStessoryDSP::setDiffusion, &KVStessoryDSP::Settings::diffusion, 0, 100},
    {"Damp", &KVStessoryDSP::setDamp, &KVStessoryDSP::Settings::damp, 0, 100},
    {"Blend", &KVStessoryDSP::setBlend, &KVStessoryDSP::Settings::blend, 0, 1},
    {"LowFreq", &KVStessoryDSP::setLowFreq, &KVStessoryDSP::Settings::lowFreq, 25, 10000},
    {"LowGain", &KVStessoryDSP::setLowGain, &KVStessoryDSP::Settings::lowGain, 0, 2},
    {"HighFreq", &KVStessoryDSP::setHighFreq, &KVStessoryDSP::Settings::highFreq, 50, 20000},
    {"HighGain", &KVStessoryDSP::setHighGain, &KVStessoryDSP::Settings::highGain, 0, 2},
    {"MidFreq", &KVStessoryDSP::setMidFreq, &KVStessoryDSP::Settings::midFreq, 100, 10000},
    {"MidGain", &KVStessoryDSP::setMidGain, &KVStessoryDSP::Settings::midGain, -15, 15},
    {"AuxLevelA", &KVStessoryDSP::setAuxLevelA, &KVStessoryDSP::Settings::auxLevelA, 0, 100},
    {"AuxLevelB", &KVStessoryDSP::setAuxLevelB, &KVStessoryDSP::Settings::auxLevelB, 0, 100},
    {"AuxBlend", &KVStessoryDSP::setAuxBlend, &KVStessoryDSP::Settings::auxBlend, 0, 100},
    {"AuxTime", &KVStessoryDSP::setAuxTime, &KVStessoryDSP::Settings::auxTime, 0.1, 10000},
    {"AuxValue", &KVStessoryDSP::setAuxValue, &KVStessoryDSP::Settings::auxValue, 0.1, 10000},
    {"FilterFreq", &KVStessoryDSP::setFilterFreq, &KVStessoryDSP::Settings::filterFreq, 50, 10000},
    {"Balance", &KVStessoryDSP::setBalance, &KVStessoryDSP::Settings::balance, 0, 100},
    {"Mix", &KVStessoryDSP::setMix, &KVStessoryDSP::Settings::mix, 0, 100},
    {"OutputGain", &KVStessoryDSP::setOutputGain, &KVStessoryDSP::Settings::outputGain, 0, 4},
    {"Size", &KVStessoryDSP::setSize, &KVStessoryDSP::Settings::sizeTarget, 0.5, 2},
    {"Width", &KVStessoryDSP::setWidth, &KVStessoryDSP::Settings::widthTarget, 0, 1},
};

class SetterClamp : public ::testing::TestWithParam<Clamp> {};

// Every setter clamps to its range; NaN and minus infinity become the low bound, so neither ever
// reaches the engine's state.
TEST_P(SetterClamp, ClampsToItsRange) {
    const Clamp& c = GetParam();
    KVStessoryDSP e;
    const double mid = (c.low + c.high) / 2;
    const struct {
        double in, expected;
    } cases[] = {
        {c.low - 1, c.low}, {c.high * 2 + 1, c.high}, {mid, mid},     {c.low, c.low}, {c.high, c.high},
        {kNaN, c.low},      {kInf, c.high},           {-kInf, c.low},
    };
    for (const auto& k : cases) {
        (e.*c.set)(k.in);
        EXPECT_EQ(e.settings().*c.field, k.expected) << c.name << " given " << k.in;
    }
}

INSTANTIATE_TEST_SUITE_P(Setters, SetterClamp, ::testing::ValuesIn(kClamps),
                         [](const ::testing::TestParamInfo<Clamp>& info) {
                             return std::string(info.param.name);
                         });

TEST(Setters, IntegerSettersClamp) {
    KVStessoryDSP e;
    const struct {
        int in, power, variation;
    } cases[] = {{-3, 0, 0}, {0, 0, 0}, {1, 1, 1}, {2, 1, 2}, {9, 1, 2}};
    for (const auto& c : cases) {
        e.setPower(c.in);
        e.setVariation(c.in);
        EXPECT_EQ(e.settings().power, c.power) << c.in;
        EXPECT_EQ(e.settings().variationTarget, c.variation) << c.in;
    }
    e.setAlgorithm(7);
    EXPECT_EQ(e.settings().requestedAlgorithm, 2);
}

// The host rate is clamped to 10000..800000; prepare then runs anything below 44100 as 44100,
// with the smoothing still computed from the rate as given.
TEST(Setters, SampleRate) {
    const struct {
        double in, stored, smoothingFrom, step;
    } cases[] = {
        {22050, 44100, 22050, 1.0},
        {5000, 44100, 10000, 1.0},
        {kNaN, 44100, 10000, 1.0},
        {900000, 800000, 800000, 44100.0 / 800000},
        {96000, 96000, 96000, 1 / (96000 / 44100.0)},
        {44100, 44100, 44100, 1.0},
    };
    for (const auto& c : cases) {
        KVStessoryDSP e;
        e.setSampleRate(c.in);
        EXPECT_EQ(e.settings().hostRate, c.stored) << c.in;
        EXPECT_EQ(Probe::smoothing(e), 1.0 - std::exp(-6.2831853 / (c.smoothingFrom * 0.001 * 100.0)))
            << c.in;
        EXPECT_DOUBLE_EQ(Probe::step(e), c.step) << c.in;
        EXPECT_EQ(Probe::inputResampler(e).sampleRate(), c.stored) << c.in;
        EXPECT_EQ(Probe::mid(e, 1).sampleRate(), c.stored) << c.in;
    }
}

// The middle band: the gain goes to both sections; Q 0.5 and a partial compensation for a boost,
// Q 1.0 and a partial make-up for a cut.
TEST(Setters, MidGainSetsQAndMakeUp) {
    const struct {
        double in, gain, q, makeup;
    } cases[] = {
        {18, 15, 0.5, std::pow(10.0, -7.5 * 0.05)},
        {6, 6, 0.5, std::pow(10.0, -3.0 * 0.05)},
        {0, 0, 1.0, 1.0},
        {-6, -6, 1.0, 1.148153621},
        {-40, -15, 1.0, std::pow(10.0, 3.0 * 0.05)},
    };
    for (const auto& c : cases) {
        KVStessoryDSP e;
        e.setMidGain(c.in);
        for (int ch = 0; ch < 2; ++ch) {
            EXPECT_EQ(Probe::mid(e, ch).gain(), c.gain) << c.in;
            EXPECT_EQ(Probe::mid(e, ch).q(), c.q) << c.in;
        }
        EXPECT_NEAR(Probe::midMakeup(e), c.makeup, 1e-6) << c.in;
    }
}

TEST(Setters, MidFreqReachesTheSectionsAsFloat) {
    KVStessoryDSP e;
    e.setMidFreq(1234.5678901);
    EXPECT_EQ(Probe::mid(e, 0).frequency(), static_cast<double>(1234.5678901f));
    EXPECT_EQ(Probe::mid(e, 1).frequency(), static_cast<double>(1234.5678901f));
    EXPECT_EQ(Probe::mid(e, 0).type(), KVSbiquadFilter::kPeaking);
}

TEST(Setters, DirtyAndCrossfadeArming) {
    auto e = engineAt(44100);
    std::vector<float> buf(64, 0.0f);
    auto settle = [&] {
        // Long enough for any takeover and fade-in.
        for (int i = 0; i < 600; ++i)
            processBlock(*e, buf.data(), buf.data(), buf.data(), buf.data(), 64);
        ASSERT_FALSE(e->isDirty());
        ASSERT_EQ(e->crossfadeCounter(), 0);
    };
    settle();
    // Settings read at the start of a block mark the engine dirty; smoothed and direct ones do not.
    e->setDecay(70);
    EXPECT_TRUE(e->isDirty());
    settle();
    for (auto set : {&KVStessoryDSP::setMix, &KVStessoryDSP::setOutputGain, &KVStessoryDSP::setWidth,
                     &KVStessoryDSP::setPreDelay, &KVStessoryDSP::setMidGain, &KVStessoryDSP::setMidFreq}) {
        (e.get()->*set)(0.5);
        EXPECT_FALSE(e->isDirty());
        EXPECT_EQ(e->crossfadeCounter(), 0);
    }
    // Size, variation and algorithm arm the crossfade; the running size waits for the takeover.
    e->setSize(3);
    EXPECT_EQ(e->settings().sizeTarget, 2.0);
    EXPECT_EQ(e->currentSize(), 1.0);
    EXPECT_EQ(e->crossfadeCounter(), 20000);
    EXPECT_TRUE(e->takeoverPending());
    settle();
    EXPECT_EQ(e->currentSize(), 2.0);
    e->setVariation(2);
    EXPECT_EQ(e->currentVariation(), 0);
    settle();
    EXPECT_EQ(e->currentVariation(), 2);
}

// ---------------------------------------------------------------------------------------------
// Construction and the first takeover

TEST(Engine, ConstructionState) {
    KVStessoryDSP e;
    EXPECT_EQ(e.currentAlgorithm(), 0);
    EXPECT_EQ(e.crossfadeCounter(), 20000);
    EXPECT_TRUE(e.takeoverPending());
    EXPECT_EQ(e.fadeGain(), 0.0f);
    EXPECT_EQ(e.settings().hostRate, 44100.0);
    EXPECT_EQ(e.settings().decay, 50.0);
    EXPECT_EQ(e.settings().midFreq, 800.0);
    EXPECT_EQ(Probe::mid(e, 0).frequency(), 800.0);
    EXPECT_EQ(Probe::mid(e, 0).q(), 1.0);
    EXPECT_EQ(Probe::midMakeup(e), 1.0f);
    EXPECT_EQ(Probe::inputResampler(e).cutoff(), 20000.0);
    EXPECT_EQ(e.readMeter(), 0.0);
}

// A new engine on 512-frame blocks at 44100 Hz: dry only, the takeover at the 5512th frame, then
// 5000 silent frames of the wet path before it fades in.
TEST(Engine, FirstTakeoverAndFadeIn) {
    auto e = engineAt(44100);
    const int blocks = 40;
    const Stereo in = noise(512 * blocks);
    Stereo out(in.size());
    for (int b = 0; b < blocks; ++b) {
        const std::size_t at = static_cast<std::size_t>(b) * 512;
        processBlock(*e, &in.l[at], &in.r[at], &out.l[at], &out.r[at], 512);
        const int end = (b + 1) * 512; // frames done
        if (end < 5512) {
            EXPECT_EQ(e->currentAlgorithm(), 0) << end;
            EXPECT_TRUE(e->takeoverPending());
        } else if (end < 5512 + 5000) {
            EXPECT_EQ(e->currentAlgorithm(), 2) << end;
            EXPECT_FALSE(e->takeoverPending());
            EXPECT_EQ(e->crossfadeCounter(), 5000 - (end - 5512)) << end;
            EXPECT_EQ(e->fadeGain(), 0.0f);
        } else if (end < 5512 + 5000 + 4000) {
            EXPECT_EQ(e->crossfadeCounter(), 0);
            EXPECT_NEAR(e->fadeGain(), 0.0002 * (end - 10512), 1e-4) << end; // float steps
        }
    }
    // Until the fade-in the output is the dry signal under the mix law (0.5: cos 45 degrees).
    const float sd = static_cast<float>(std::cos(0.5 * 1.570796326794897));
    double maxDryDeviation = 0, maxWetAfter = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const double d = std::fabs(static_cast<double>(out.l[i]) - static_cast<double>(in.l[i] * sd));
        if (i < 10512)
            maxDryDeviation = std::max(maxDryDeviation, d);
        if (i >= 11512)
            maxWetAfter = std::max(maxWetAfter, d);
    }
    EXPECT_LT(maxDryDeviation, 1e-6);
    EXPECT_GT(maxWetAfter, 1e-3);
}

// The takeover is pending from arming until it happens. It comes at the first frame whose count
// (before the decrement) is at or below 15001 - frames, at least 1: for constant blocks of up to
// 5000 frames that is frame 5000 + F after arming; larger blocks take over later instead of never,
// and only once.
TEST(Engine, TakeoverHappensForAnyBlockPattern) {
    const struct {
        const char* name;
        std::vector<int> blocks;
        long frame;
    } cases[] = {
        {"Blocks512", {512}, 5512},
        {"Blocks4096", {4096}, 9096},
        {"Blocks5000", {5000}, 10000},
        // The blocks before the takeover block only move it to where the frame can be read off.
        {"Blocks12000", {6000, 12000}, 17000},
        {"Blocks15000", {5500, 15000}, 20000},
        {"Blocks15001", {5500, 15001}, 20000},
        {"Blocks65536", {65536}, 20000},
        {"Blocks100000", {100000}, 20000},
        // The counter is already below the 512-frame threshold when that block starts.
        {"GrowingThenSmall", {4096, 4096, 512}, 8193},
    };
    for (const auto& c : cases) {
        auto e = engineAt(44100);
        std::vector<float> buf(100000, 0.0f);
        long done = 0;
        int takeovers = 0;
        std::size_t k = 0;
        while (done < 60000) {
            const int n = c.blocks[std::min(k++, c.blocks.size() - 1)];
            const bool pending = e->takeoverPending();
            processBlock(*e, buf.data(), buf.data(), buf.data(), buf.data(), n);
            if (pending && !e->takeoverPending()) {
                ++takeovers;
                EXPECT_GT(c.frame, done) << c.name;
                EXPECT_LE(c.frame, done + n) << c.name;
                // While the silent part still runs, the counter tells the frame: it restarted at
                // 5000 and counted the rest of the block.
                if (e->crossfadeCounter() > 0) {
                    EXPECT_EQ(done + n - (5000 - e->crossfadeCounter()), c.frame) << c.name;
                } else {
                    EXPECT_GE(n, 5000) << c.name;
                }
            }
            done += n;
        }
        EXPECT_EQ(takeovers, 1) << c.name;
        EXPECT_EQ(e->currentAlgorithm(), 2) << c.name;
        // The wet path is back at full level.
        EXPECT_EQ(e->crossfadeCounter(), 0) << c.name;
        EXPECT_EQ(e->fadeGain(), 1.0f) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// Block entries

// More than 65536 frames in one call: the same as the engine's own pieces of 65536.
TEST(Engine, OversizedFloatBlockIsSplit) {
    const Stereo in = noise(100000);
    auto a = engineAt(48000);
    auto b = engineAt(48000);
    Stereo outA(in.size()), outB(in.size());
    processBlock(*a, in.l.data(), in.r.data(), outA.l.data(), outA.r.data(), 100000);
    processBlock(*b, in.l.data(), in.r.data(), outB.l.data(), outB.r.data(), 65536);
    processBlock(*b, &in.l[65536], &in.r[65536], &outB.l[65536], &outB.r[65536], 34464);
    EXPECT_EQ(firstDifference(outA.l, outB.l), -1);
    EXPECT_EQ(firstDifference(outA.r, outB.r), -1);
}

// processDouble with 100000 frames is process on 65536 and then 34464 converted frames.
TEST(Engine, DoubleEntrySplitsIntoChunks) {
    const Stereo in = noise(100000);
    std::vector<double> dl(in.l.begin(), in.l.end()), dr(in.r.begin(), in.r.end());
    std::vector<double> ol(in.size()), orr(in.size());
    auto a = engineAt(44100);
    const double* din[2] = {dl.data(), dr.data()};
    double* dout[2] = {ol.data(), orr.data()};
    a->processDouble(din, dout, 100000);

    auto renderFloat = [&](std::vector<int> pieces) {
        auto b = engineAt(44100);
        return render(*b, in, pieces);
    };
    const Stereo want = renderFloat({65536, 34464});
    const Stereo other = renderFloat({50000, 50000});
    Stereo got(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        got.l[i] = static_cast<float>(ol[i]);
        got.r[i] = static_cast<float>(orr[i]);
        ASSERT_EQ(static_cast<double>(got.l[i]), ol[i]);
    }
    EXPECT_EQ(firstDifference(got.l, want.l), -1);
    EXPECT_EQ(firstDifference(got.r, want.r), -1);
    EXPECT_NE(firstDifference(got.l, other.l), -1); // where the chunks fall matters
}

TEST(Engine, InPlaceEqualsSeparateBuffers) {
    for (double rate : {44100.0, 96000.0}) {
        const Stereo in = noise(40000);
        auto a = engineAt(rate);
        auto b = engineAt(rate);
        const Stereo separate = render(*a, in, {1024});
        Stereo work = in;
        for (std::size_t at = 0; at < work.size(); at += 1024) {
            const int n = static_cast<int>(std::min<std::size_t>(1024, work.size() - at));
            processBlock(*b, &work.l[at], &work.r[at], &work.l[at], &work.r[at], n);
        }
        EXPECT_EQ(firstDifference(work.l, separate.l), -1) << rate;
        EXPECT_EQ(firstDifference(work.r, separate.r), -1) << rate;
    }
}

// A null right input is the left input on both channels; a null right output is never written and
// the left output is what it would be in stereo; equal output pointers get the channel average.
TEST(Engine, PointerLayouts) {
    const Stereo in = noise(30000);
    const int n = 30000;
    auto ref = engineAt(48000);
    Stereo mono(n);
    processBlock(*ref, in.l.data(), in.l.data(), mono.l.data(), mono.r.data(), n);

    auto a = engineAt(48000);
    Stereo out(n);
    processBlock(*a, in.l.data(), nullptr, out.l.data(), out.r.data(), n);
    EXPECT_EQ(firstDifference(out.l, mono.l), -1);
    EXPECT_EQ(firstDifference(out.r, mono.r), -1);

    auto stereoRef = engineAt(48000);
    Stereo stereo(n);
    processBlock(*stereoRef, in.l.data(), in.r.data(), stereo.l.data(), stereo.r.data(), n);
    auto b = engineAt(48000);
    std::vector<float> left(n);
    processBlock(*b, in.l.data(), in.r.data(), left.data(), nullptr, n);
    EXPECT_EQ(firstDifference(left, stereo.l), -1);

    auto c = engineAt(48000);
    std::vector<float> same(n);
    processBlock(*c, in.l.data(), in.r.data(), same.data(), same.data(), n);
    for (int i = 0; i < n; i += 997)
        EXPECT_EQ(same[i], static_cast<float>(static_cast<double>(stereo.r[i] + stereo.l[i]) * 0.5)) << i;

    // The double entry with a null right output writes only the left one.
    auto d = engineAt(48000);
    std::vector<double> dl(in.l.begin(), in.l.end()), dr(in.r.begin(), in.r.end()), ol(n);
    const double* din[2] = {dl.data(), dr.data()};
    double* dout[2] = {ol.data(), nullptr};
    d->processDouble(din, dout, n);
    for (int i = 0; i < n; i += 997)
        EXPECT_EQ(ol[i], static_cast<double>(stereo.l[i])) << i;
}

// No frames: nothing is read or written (the buffers may be absent) and nothing changes but the
// pending recomputation.
TEST(Engine, EmptyAndNegativeBlocks) {
    for (int frames : {0, -1, -65536}) {
        auto e = engineAt(44100);
        ASSERT_TRUE(e->isDirty());
        e->process(nullptr, nullptr, frames);
        e->processDouble(nullptr, nullptr, frames);
        EXPECT_EQ(e->crossfadeCounter(), 20000) << frames;
        EXPECT_EQ(e->fadeGain(), 0.0f);
        EXPECT_EQ(e->readMeter(), 0.0);
    }
    // Once algorithm 2 runs, an empty block takes care of a pending recomputation.
    auto e = engineAt(44100);
    std::vector<float> buf(512, 0.0f);
    for (int i = 0; i < 20; ++i)
        processBlock(*e, buf.data(), buf.data(), buf.data(), buf.data(), 512);
    e->setDecay(10);
    EXPECT_TRUE(e->isDirty());
    e->process(nullptr, nullptr, 0);
    EXPECT_FALSE(e->isDirty());
}

// ---------------------------------------------------------------------------------------------
// Output stage

// Mix 0: the output is the dry input times the gain, exactly; the takeover and the reverb behind
// it change nothing.
TEST(OutputStage, MixZeroIsDryTimesGain) {
    for (double gain : {1.0, 2.0, 0.25}) {
        auto e = std::make_unique<KVStessoryDSP>();
        e->setAlgorithm(2);
        e->setMix(0);
        e->setOutputGain(gain);
        e->setSampleRate(48000); // takes the targets over at once
        const Stereo in = noise(40000);
        const Stereo out = render(*e, in, {333});
        for (std::size_t i = 0; i < in.size(); ++i) {
            ASSERT_EQ(out.l[i], in.l[i] * static_cast<float>(gain)) << i;
            ASSERT_EQ(out.r[i], in.r[i] * static_cast<float>(gain)) << i;
        }
    }
}

// Mix 50 %: wet and dry weights are both float(sin(pi/4)) = 0.70710677.
TEST(OutputStage, HalfMixWeighsBothAlike) {
    auto e = engineAt(44100);
    std::vector<float> ones(256, 1.0f), l(256), r(256);
    processBlock(*e, ones.data(), ones.data(), l.data(), r.data(), 256);
    EXPECT_NEAR(l[200], 0.70710677f, 1e-7); // wet still silent: only the dry weight
    EXPECT_EQ(static_cast<float>(std::sin(0.5 * 1.570796326794897)), 0.70710677f);
    EXPECT_EQ(static_cast<float>(std::cos(0.5 * 1.570796326794897)), 0.70710677f);
}

// Width 0 gives both sides the same wet signal; width 1 keeps them apart.
TEST(OutputStage, WidthZeroIsMonoWet) {
    for (double width : {0.0, 1.0}) {
        auto e = std::make_unique<KVStessoryDSP>();
        e->setAlgorithm(2);
        e->setMix(100);
        e->setWidth(width);
        e->setSampleRate(44100);
        const Stereo in = noise(88200);
        const Stereo out = render(*e, in, {512});
        double maxDiff = 0;
        for (std::size_t i = 44100; i < in.size(); ++i)
            maxDiff = std::max(maxDiff, std::fabs(static_cast<double>(out.l[i]) - out.r[i]));
        if (width == 0.0)
            EXPECT_LT(maxDiff, 1e-6); // only the dry weight, cos of about pi/2 (-4e-16), differs
        else
            EXPECT_GT(maxDiff, 1e-2);
    }
}

// Shelf gains of 1 make both shelves transparent (apart from the noise value), so their corner
// frequencies must not matter; a shelf gain other than 1 must.
TEST(OutputStage, UnityShelvesAreTransparent) {
    auto run = [](double lowFreq, double highFreq, double highGain) {
        auto e = std::make_unique<KVStessoryDSP>();
        e->setAlgorithm(2);
        e->setMix(100);
        e->setLowFreq(lowFreq);
        e->setHighFreq(highFreq);
        e->setHighGain(highGain);
        e->setSampleRate(48000);
        return render(*e, noise(60000), {480});
    };
    const Stereo a = run(25, 20000, 1.0), b = run(5000, 100, 1.0), c = run(5000, 100, 0.2);
    double ab = 0, ac = 0;
    for (std::size_t i = 30000; i < a.size(); ++i) {
        ab = std::max(ab, std::fabs(static_cast<double>(a.l[i]) - b.l[i]));
        ac = std::max(ac, std::fabs(static_cast<double>(a.l[i]) - c.l[i]));
    }
    EXPECT_LT(ab, 1e-5);
    EXPECT_GT(ac, 1e-2);
}

// After a block whose loudest output is 0.5, with one read after each silent block, the meter
// reads 0.5, 0.475, 0.45125...; two reads with no block between give the value and then 0.
TEST(OutputStage, MeterDecaysPerRead) {
    auto e = std::make_unique<KVStessoryDSP>();
    e->setAlgorithm(2);
    e->setMix(0);
    e->setSampleRate(44100);
    std::vector<float> in(256, 0.0f), silence(256, 0.0f), l(256), r(256);
    in[17] = -0.5f;
    in[90] = 0.25f;
    processBlock(*e, in.data(), silence.data(), l.data(), r.data(), 256);
    double expected = 0.5;
    EXPECT_EQ(e->readMeter(), 0.5);
    for (int k = 0; k < 5; ++k) {
        expected *= 0.95;
        processBlock(*e, silence.data(), silence.data(), l.data(), r.data(), 256);
        EXPECT_NEAR(e->readMeter(), expected, 1e-7) << k;
    }
    EXPECT_EQ(e->readMeter(), 0.0);
}

// The never-called adding variant: the same path, the wet part weighted by 1.4, added to the output.
TEST(OutputStage, AddingVariantAddsWeightedWet) {
    const int n = 300;
    std::vector<float> dryL(n), dryR(n), wetL(n), wetR(n);
    for (int i = 0; i < n; ++i) {
        dryL[i] = 0.3f * std::sin(i * 0.1f);
        dryR[i] = 0.2f * std::cos(i * 0.07f);
        wetL[i] = 0.4f * std::sin(i * 0.05f);
        wetR[i] = -0.1f;
    }
    const float* dry[2] = {dryL.data(), dryR.data()};
    const float* wet[2] = {wetL.data(), wetR.data()};
    auto setUp = [](double mix) {
        auto e = std::make_unique<KVStessoryDSP>();
        e->setMix(mix);
        e->setSampleRate(44100);
        // Open the wet path: the fade comes up once the takeover is done.
        std::vector<float> z(2048, 0.0f);
        for (int i = 0; i < 20; ++i)
            processBlock(*e, z.data(), z.data(), z.data(), z.data(), 2048);
        return e;
    };
    for (double mix : {0.0, 100.0}) {
        auto a = setUp(mix), b = setUp(mix);
        std::vector<float> outL(n), outR(n), addL(n, 1.0f), addR(n, 1.0f);
        float* out[2] = {outL.data(), outR.data()};
        float* add[2] = {addL.data(), addR.data()};
        Probe::renderOutput(*a, dry, wet, out, n, n);
        Probe::renderOutputAdding(*b, dry, wet, add, n, n);
        for (int i = 20; i < n; ++i) {
            const double wantL = mix == 0.0 ? outL[i] : 1.4 * outL[i];
            EXPECT_NEAR(addL[i] - 1.0, wantL, 2e-6) << mix << " " << i;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Rate conversion

TEST(RateConversion, InternalSampleCounts) {
    // 44100 Hz: every frame gives one internal sample.
    {
        auto e = engineAt(44100);
        std::vector<float> buf(777, 0.1f);
        const float* in[2] = {buf.data(), buf.data()};
        EXPECT_EQ(Probe::resampleInput(*e, in, 777), 777);
        EXPECT_EQ(Probe::resampleInput(*e, in, 1), 1);
    }
    // 96000 Hz: 512 frames give 235 or 236 samples; in total 44100/96000 of the frames.
    auto e = engineAt(96000);
    std::vector<float> buf(512, 0.1f);
    const float* in[2] = {buf.data(), nullptr};
    long total = 0;
    int seen235 = 0, seen236 = 0;
    const int blocks = 1000;
    for (int b = 0; b < blocks; ++b) {
        const int n = Probe::resampleInput(*e, in, 512);
        EXPECT_TRUE(n == 235 || n == 236) << n;
        seen235 += n == 235;
        seen236 += n == 236;
        total += n;
    }
    EXPECT_GT(seen235, 0);
    EXPECT_GT(seen236, 0);
    EXPECT_NEAR(total, 512.0 * blocks * 44100.0 / 96000.0, 1.0);
}

// At 44100 Hz the conversion is two fixed delays and two low-pass filters: a constant passes
// unchanged, and the dry copy is the untouched input.
TEST(RateConversion, UnityRatePassesSignal) {
    auto e = engineAt(44100);
    std::vector<float> l(2000, 0.25f), r(2000, -0.5f);
    const float* in[2] = {l.data(), r.data()};
    Probe::resampleInput(*e, in, 2000);
    EXPECT_NEAR(Probe::internal(*e, 0)[1999], 0.25f, 1e-5);
    EXPECT_NEAR(Probe::internal(*e, 1)[1999], -0.5f, 1e-5);
    EXPECT_EQ(Probe::dry(*e, 0)[5], 0.25f);
    EXPECT_EQ(Probe::dry(*e, 1)[5], -0.5f);
}

} // namespace
