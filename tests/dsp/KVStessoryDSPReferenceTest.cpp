// The engine against a plain frame-by-frame model of the same steps: every output sample and the
// meter must match bit for bit, whatever the rate, the block sizes, the pointer layout and the
// parameter changes.
#include "dsp/KVStessoryDSP.h"

#include "ReferenceEngine.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ostrel::test;

namespace {

// One value for each setting a scenario can change, including the sample rate and the algorithm;
// apply turns it into the matching setter call.
enum class P {
    Power,
    PreDelay,
    Decay,
    Diffusion,
    Damp,
    LowFreq,
    LowGain,
    HighFreq,
    HighGain,
    MidFreq,
    MidGain,
    Mix,
    Output,
    Size,
    Width,
    Variation,
    Algorithm,
    Rate
};

// Applied before the first block that starts at or after frame, not at that exact frame.
struct Change {
    std::size_t frame;
    P p;
    double v;
};

// A template, so the engine and the reference model receive identical calls. Power, Variation and
// Algorithm are truncated to int, so a value of 2.0 becomes 2.
template <typename E>
void apply(E& e, P p, double v) {
    switch (p) {
        case P::Power: e.setPower(static_cast<int>(v)); break;
        case P::PreDelay: e.setPreDelay(v); break;
        case P::Decay: e.setDecay(v); break;
        case P::Diffusion: e.setDiffusion(v); break;
        case P::Damp: e.setDamp(v); break;
        case P::LowFreq: e.setLowFreq(v); break;
        case P::LowGain: e.setLowGain(v); break;
        case P::HighFreq: e.setHighFreq(v); break;
        case P::HighGain: e.setHighGain(v); break;
        case P::MidFreq: e.setMidFreq(v); break;
        case P::MidGain: e.setMidGain(v); break;
        case P::Mix: e.setMix(v); break;
        case P::Output: e.setOutputGain(v); break;
        case P::Size: e.setSize(v); break;
        case P::Width: e.setWidth(v); break;
        case P::Variation: e.setVariation(static_cast<int>(v)); break;
        case P::Algorithm: e.setAlgorithm(static_cast<int>(v)); break;
        case P::Rate: e.setSampleRate(v); break;
    }
}

// The pointer arrangements passed to the block entries: a null right input, a null right output,
// both outputs on one buffer, input and output sharing memory, and the double entry, once in
// stereo and once with null right pointers.
enum class Layout {
    Stereo,
    MonoIn,
    NoRightOut,
    SameOut,
    InPlace,
    Double,
    DoubleMonoNoRight
};

// blocks is cycled until frames are done. changes must be sorted by frame, because run walks them
// with a single index that never goes back.
struct Scenario {
    std::string name;
    double rate;
    std::vector<int> blocks;
    std::size_t frames;
    Layout layout;
    std::vector<Change> changes;
};

// meter holds one reading per processed block.
struct Result {
    Stereo out;
    std::vector<double> meter;
};

// The algorithm and rate are set before any scheduled change, so both implementations start from
// the same state.
template <typename E>
Result run(E& e, const Scenario& s, const Stereo& in) {
    e.setAlgorithm(2);
    e.setSampleRate(s.rate);
    Result res;
    res.out = Stereo(s.frames);
    Stereo work = in; // in-place layouts process this copy
    // Double copies of the input for the double layouts. ol and orr start at zero, so with a null
    // right output, orr stays zero and so does out.r.
    std::vector<double> dl(in.l.begin(), in.l.end()), dr(in.r.begin(), in.r.end());
    std::vector<double> ol(s.frames, 0.0), orr(s.frames, 0.0);
    std::size_t pos = 0, k = 0, next = 0;
    while (pos < s.frames) {
        // Block sizes repeat cyclically. For example, 132300 frames in blocks of 512 gives 258
        // full blocks (132096 frames) and then one block of 204.
        std::size_t len = static_cast<std::size_t>(s.blocks[k++ % s.blocks.size()]);
        if (len > s.frames - pos)
            len = s.frames - pos;
        // Only changes due at or before this block's start are applied. With varying block sizes,
        // a change at frame 60000 may land a little later, but both implementations see the same
        // block boundary.
        while (next < s.changes.size() && s.changes[next].frame <= pos) {
            apply(e, s.changes[next].p, s.changes[next].v);
            ++next;
        }
        const int n = static_cast<int>(len);
        float* outL = res.out.l.data() + pos;
        float* outR = res.out.r.data() + pos;
        const float* inL = in.l.data() + pos;
        const float* inR = in.r.data() + pos;
        switch (s.layout) {
            case Layout::Stereo: {
                const float* i2[2] = {inL, inR};
                float* o2[2] = {outL, outR};
                e.process(i2, o2, n);
                break;
            }
            case Layout::MonoIn: {
                // The right input is null, which the engine reads as the left input on both
                // channels.
                const float* i2[2] = {inL, nullptr};
                float* o2[2] = {outL, outR};
                e.process(i2, o2, n);
                break;
            }
            case Layout::NoRightOut: {
                const float* i2[2] = {inL, inR};
                // The right output is never written, so out.r keeps its initial contents in both
                // runs and still compares equal.
                float* o2[2] = {outL, nullptr};
                e.process(i2, o2, n);
                break;
            }
            case Layout::SameOut: {
                const float* i2[2] = {inL, inR};
                // Both outputs point at the left buffer, so out.r is untouched here too.
                float* o2[2] = {outL, outL};
                e.process(i2, o2, n);
                break;
            }
            // Processes the copy in work, leaving in intact for the other layouts' reads and the
            // later wet-energy check, then copies the result into the output.
            case Layout::InPlace: {
                float* l = work.l.data() + pos;
                float* r = work.r.data() + pos;
                const float* i2[2] = {l, r};
                float* o2[2] = {l, r};
                e.process(i2, o2, n);
                std::copy(l, l + n, outL);
                std::copy(r, r + n, outR);
                break;
            }
            case Layout::Double:
            case Layout::DoubleMonoNoRight: {
                const bool mono = s.layout == Layout::DoubleMonoNoRight;
                // The mono variant passes null for the right input and the right output together.
                const double* i2[2] = {dl.data() + pos, mono ? nullptr : dr.data() + pos};
                double* o2[2] = {ol.data() + pos, mono ? nullptr : orr.data() + pos};
                e.processDouble(i2, o2, n);
                for (int j = 0; j < n; ++j) {
                    outL[j] = static_cast<float>(ol[pos + j]);
                    outR[j] = static_cast<float>(orr[pos + j]);
                }
                break;
            }
        }
        // Reading after every block also compares the meter's decay from one read to the next.
        res.meter.push_back(e.readMeter());
        pos += len;
    }
    return res;
}

class ReferenceMatch : public ::testing::TestWithParam<Scenario> {};

TEST_P(ReferenceMatch, OutputAndMeterBitExact) {
    const Scenario& s = GetParam();
    // Both implementations get the same seeded noise, so any mismatch comes from the processing.
    const Stereo in = noise(s.frames, 0.5f, 777);
    auto engine = std::make_unique<KVStessoryDSP>();
    auto model = std::make_unique<ref::Engine>();
    const Result got = run(*engine, s, in);
    const Result want = run(*model, s, in);
    EXPECT_EQ(firstDifference(got.out.l, want.out.l), -1) << "left channel";
    EXPECT_EQ(firstDifference(got.out.r, want.out.r), -1) << "right channel";
    // Equal lengths confirm that both runs processed the same number of blocks.
    ASSERT_EQ(got.meter.size(), want.meter.size());
    for (std::size_t i = 0; i < got.meter.size(); ++i) {
        ASSERT_EQ(got.meter[i], want.meter[i]) << "meter read " << i;
    }
    // The comparison means something only if the reverb was heard.
    double wetEnergy = 0.0;
    // Only the second half is checked, well after the first takeover and fade-in. The squared
    // difference from the input includes the wet signal and any change of the dry weight.
    for (std::size_t i = s.frames / 2; i < s.frames; ++i) {
        const double d = static_cast<double>(got.out.l[i]) - static_cast<double>(in.l[i]);
        wetEnergy += d * d;
    }
    EXPECT_GT(wetEnergy, 1.0);
}

// Most settings change together at frame 60000. Size and variation follow later and arm a
// crossfade, then mix, mid gain and diffusion change while that crossfade may still run.
const std::vector<Change> kAutomation = {
    {60000, P::Decay, 90},      {60000, P::Damp, 10},       {60000, P::LowFreq, 500},
    {60000, P::HighFreq, 8000}, {60000, P::LowGain, 1.5},   {60000, P::HighGain, 0.3},
    {60000, P::Mix, 80},        {60000, P::Width, 0.3},     {60000, P::Output, 1.7},
    {60000, P::PreDelay, 120},  {60000, P::MidGain, 9},     {60000, P::MidFreq, 2500},
    {100000, P::Size, 1.8},     {150000, P::Variation, 2},  {170000, P::Mix, 30},
    {170000, P::MidGain, -7},   {175000, P::Diffusion, 40},
};

// Each scenario's name becomes the test name. The set covers rates from 22050 to 192000, blocks
// from 1 frame to beyond 65536, every layout, power toggling, a rate and algorithm change
// mid-stream, and a pre-delay at the top of its range.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, ReferenceMatch,
    ::testing::Values(
        Scenario{"Defaults44k1Blocks512", 44100, {512}, 132300, Layout::Stereo, {}},
        Scenario{"Rate48kVaryingBlocksAutomation",
                 48000,
                 {1, 17, 256, 999, 4096, 33, 2048},
                 200000,
                 Layout::Stereo,
                 kAutomation},
        Scenario{"Rate96kMonoIn",
                 96000,
                 {512},
                 150000,
                 Layout::MonoIn,
                 {{50000, P::Variation, 1}, {50000, P::Size, 0.6}}},
        Scenario{"Rate96kNoRightOut", 96000, {700}, 120000, Layout::NoRightOut, {}},
        Scenario{"OversizedBlocks",
                 44100,
                 {70000, 20000, 100},
                 250000,
                 Layout::Stereo,
                 {{0, P::Decay, 100}, {0, P::Mix, 100}}},
        Scenario{"Rate192kInPlace", 192000, {4096}, 300000, Layout::InPlace, {{0, P::Size, 0.5}}},
        Scenario{"Rate22k05PowerOffAndOn",
                 22050,
                 {300},
                 150000,
                 Layout::Stereo,
                 {{80000, P::Power, 0}, {120000, P::Power, 1}}},
        Scenario{"SameOutputBuffer", 44100, {1024}, 100000, Layout::SameOut, {}},
        Scenario{"RateChangeMidStream",
                 44100,
                 {256},
                 160000,
                 Layout::Stereo,
                 {{70000, P::Rate, 88200}, {70000, P::Algorithm, 5}, {120000, P::PreDelay, 1000}}},
        Scenario{"DoubleEntry", 88200, {5000, 100000}, 220000, Layout::Double, kAutomation},
        Scenario{"DoubleEntryMonoNoRight", 44100, {2000}, 100000, Layout::DoubleMonoNoRight, {}}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

} // namespace
