/*
 * Checks KVSiirResamplerFilter, which holds eight biquad sections: four low-pass stages, each with
 * a left and a right section. The setters clamp cutoff, rate and the enabled flag and pass them to
 * every section, and design sets each stage's type and Q. Processing is skipped when the filter is
 * disabled or the cutoff lies above 0.454 of the rate. The per-frame and block forms must agree
 * bit for bit, both in output and in the state they leave.
 */
#include "dsp/KVSiirResamplerFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// As the engine sets its resamplers up.
std::unique_ptr<KVSiirResamplerFilter> prepared(double rate) {
    auto f = std::make_unique<KVSiirResamplerFilter>();
    f->setCutoff(20000);
    f->setSampleRate(rate);
    // design runs last, after cutoff and rate are in place.
    f->design();
    return f;
}

TEST(IirResampler, ClampsItsSettings) {
    KVSiirResamplerFilter f;
    struct Case {
        int cutoff;
        double expected;
    } cutoffs[] = {{50, 100}, {250000, 100000}, {12345, 12345}};
    for (auto c : cutoffs) {
        f.setCutoff(c.cutoff);
        EXPECT_EQ(f.cutoff(), c.expected);
        for (int s = 0; s < 8; ++s)
            EXPECT_EQ(f.section(s).frequency(), c.expected);
    }
    struct RateCase {
        double rate, expected;
    } rates[] = {{50, 100}, {2e6, 1e6}, {96000, 96000}, {NAN, 100}};
    for (auto r : rates) {
        f.setSampleRate(r.rate);
        EXPECT_EQ(f.sampleRate(), r.expected);
        EXPECT_EQ(f.section(7).sampleRate(), r.expected);
    }
    f.setEnabled(5);
    // Any positive value becomes 1 and any negative value becomes 0.
    EXPECT_EQ(f.enabled(), 1);
    f.setEnabled(-2);
    EXPECT_EQ(f.enabled(), 0);
}

TEST(IirResampler, DesignMakesFourLowPassStagesWithTheirQ) {
    auto fp = prepared(96000);
    auto& f = *fp;
    const double q[4] = {0.6, 1.1, 0.63, 1.2414};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 2; ++c) {
            // Sections 2i and 2i+1 are the two channels of stage i and share its Q.
            const auto& s = f.section(2 * i + c);
            EXPECT_EQ(s.type(), KVSbiquadFilter::kLowPass);
            EXPECT_EQ(s.q(), q[i]);
            EXPECT_EQ(s.frequency(), 20000.0);
            EXPECT_EQ(s.sampleRate(), 96000.0);
        }
}

// Disabled, or with the cutoff above 0.454 of the rate, the samples pass bit for bit.
TEST(IirResampler, InactiveCasesLeaveSamplesUntouched) {
    struct Case {
        const char* name;
        int enabled;
        double rate;
    } cases[] = {{"Disabled", 0, 96000}, {"CutoffAboveLimit", 1, 44000}};
    for (auto c : cases) {
        auto fp = prepared(c.rate);
        auto& f = *fp;
        f.setEnabled(c.enabled);
        float l = 0.123f, r = -0.456f;
        f.processFrame(&l, &r);
        EXPECT_EQ(l, 0.123f) << c.name;
        EXPECT_EQ(r, -0.456f) << c.name;
        float bl[3] = {0.1f, 0.2f, 0.3f}, br[3] = {-0.1f, -0.2f, -0.3f};
        // The block form must also leave samples untouched when inactive.
        f.processFrames(bl, br, 3);
        EXPECT_EQ(bl[2], 0.3f) << c.name;
        EXPECT_EQ(br[1], -0.2f) << c.name;
    }
    // 0.454 x 44100 = 20021.4: the engine's filter at 44100 Hz is active.
    EXPECT_TRUE(prepared(44100)->isActive());
}

TEST(IirResampler, PassesLowAndStopsHighFrequencies) {
    auto fp = prepared(96000);
    auto& f = *fp;
    auto rms = [&](double hz) {
        double acc = 0;
        for (int i = 0; i < 9600; ++i) {
            float l = static_cast<float>(std::sin(2 * M_PI * hz * i / 96000.0)), r = l;
            f.processFrame(&l, &r);
            // Only the second half of the 9600 samples (from 50 ms at 96 kHz) is counted, which
            // leaves out the start-up transient.
            if (i >= 4800)
                acc += static_cast<double>(l) * l;
        }
        return std::sqrt(acc / 4800);
    };
    // A unit sine has an RMS of sqrt(0.5), about 0.707; 1 kHz must pass within 0.01 of that.
    EXPECT_NEAR(rms(1000), std::sqrt(0.5), 0.01);
    // 40 kHz is twice the cutoff and must come out below 0.001 RMS.
    EXPECT_LT(rms(40000), 0.001);
}

// The block form runs the two channels of a stage side by side; it must give what the frame form
// gives, bit for bit, and leave the same state behind.
TEST(IirResampler, BlockFormEqualsFrameForm) {
    auto ap = prepared(48000), bp = prepared(48000);
    auto& a = *ap;
    auto& b = *bp;
    std::vector<float> l(1000), r(1000);
    for (int i = 0; i < 1000; ++i) {
        l[i] = static_cast<float>(std::sin(i * 0.37) * 0.8);
        r[i] = static_cast<float>(std::cos(i * 0.11) * 0.3);
    }
    std::vector<float> bl = l, br = r;
    for (int i = 0; i < 1000; ++i)
        a.processFrame(&l[i], &r[i]);
    // Splitting the input into blocks of 600 and 400 frames checks that the state carries across
    // block calls.
    b.processFrames(bl.data(), br.data(), 600);
    b.processFrames(bl.data() + 600, br.data() + 600, 400);
    EXPECT_EQ(std::memcmp(l.data(), bl.data(), l.size() * sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(r.data(), br.data(), r.size() * sizeof(float)), 0);
    for (int s = 0; s < 8; ++s) {
        // Bias and history must also match, so any later samples would agree as well.
        EXPECT_EQ(a.section(s).bias(), b.section(s).bias());
        EXPECT_EQ(a.section(s).state().y0, b.section(s).state().y0);
        EXPECT_EQ(a.section(s).state().y1, b.section(s).state().y1);
        EXPECT_EQ(a.section(s).state().x2, b.section(s).state().x2);
    }
}

} // namespace
