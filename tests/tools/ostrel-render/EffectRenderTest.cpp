/*
 * Tests the render tool's path through the product effect. findEffectParameter must resolve
 * parameters by number or name. renderThroughEffect is checked sample by sample against a
 * KVSOstrelEffect driven by hand. Further cases cover a dry render, the engine-rate floor, and
 * command-line results. noise gives every run the same input.
 */
#include "tools/ostrel-render/EffectRenderer.h"

#include "core/KVSOstrelEffect.h"
#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "tools/ostrel-render/AudioFile.h"
#include "tools/ostrel-render/RenderOptions.h"

#include "RunCommand.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ostrel::render;

using namespace ostrel::test;

namespace {

// A fixed-seed linear congruential step makes the noise identical on every run. With a 32-bit
// unsigned, seed >> 8 keeps 24 bits; dividing by 2^24 gives [0, 1), and subtracting 0.5 gives
// [-0.5, 0.5). The right channel is -0.5 times the left, so the two channels differ.
AudioData noise(bool stereo, int rate, std::size_t frames) {
    AudioData a;
    a.rate = rate;
    a.left.resize(frames);
    if (stereo)
        a.right.resize(frames);
    unsigned seed = 3;
    for (std::size_t i = 0; i < frames; ++i) {
        seed = seed * 1664525u + 1013904223u;
        a.left[i] = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
        if (stereo)
            a.right[i] = -0.5f * a.left[i];
    }
    return a;
}

TEST(EffectParameters, FoundByIdNameOrShortName) {
    // Numbers, full names in any case ("HIFREQ") and short names ("predly", "Var") all resolve.
    const std::pair<const char*, int> found[] = {
        {"0", kParamPower},           {"15", kParamMidGain},          {"1", kParamUnnamed},
        {"PreDelay", kParamPreDelay}, {"predly", kParamPreDelay},     {"HIFREQ", kParamHighFreq},
        {"Var", kParamVariation},     {"variation", kParamVariation}, {"Damp", kParamDamp},
    };
    for (const auto& [text, expected] : found) {
        int id = -1;
        std::string error;
        EXPECT_TRUE(findEffectParameter(text, id, error)) << text << ": " << error;
        EXPECT_EQ(id, expected) << text;
    }
    // 15 is accepted but 16 is refused. The refused inputs also include negatives, a zero-padded
    // number, an unknown name, an empty string, a lone minus and a name containing a space. Each
    // refusal must come with a message.
    for (const char* bad : {"16", "37", "-1", "00000000000000000002", "Warmth", "", "-", "Pre Delay"}) {
        int id = -1;
        std::string error;
        EXPECT_FALSE(findEffectParameter(bad, id, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// The tool adds nothing of its own: its output is what the product effect gives a host, set up as
// an adapter sets it up (parameters, rate, reset), after the same silent lead-in.
TEST(EffectRender, OutputIsTheProductEffectsOwn) {
    const AudioData in = noise(true, 48000, 9000);
    RenderOptions options;
    std::string error;
    // The options mix name, number and lower-case forms. "11=1" matches the kParamSize set to 1.0
    // below. A 0.1 s tail at 48000 Hz appends 4800 frames, hence 9000 + 4800.
    ASSERT_TRUE(parseRenderOptions({"in.wav", "out.wav", "--param", "PreDelay=0.25", "--param", "11=1",
                                    "--param", "mix=0.4", "--block", "256", "--tail", "0.1"},
                                   options, error))
        << error;
    AudioData out;
    RenderReport report;
    ASSERT_TRUE(renderThroughEffect(in, options, out, report, error)) << error;
    EXPECT_EQ(report.engineRate, 48000.0);
    EXPECT_GT(report.leadInFrames, 0u);
    ASSERT_EQ(out.frames(), 9000u + 4800u);

    // The test repeats the render by hand: the parameters are set first, then the rate, then the
    // silent lead-in, in the order the tool must follow.
    std::unique_ptr<KVSOstrelEffect> effect(createProductEffect());
    effect->setParameter(kParamPreDelay, 0.25);
    effect->setParameter(kParamSize, 1.0);
    effect->setParameter(kParamMix, 0.4);
    ASSERT_TRUE(effect->setSampleRate(48000.0));
    std::vector<float> zero(256, 0.0f), sl(256), sr(256);
    float* zin[2] = {zero.data(), zero.data()};
    float* sout[2] = {sl.data(), sr.data()};
    // The lead-in runs in whole 256-frame blocks, so 1000 lead-in frames would run 4 blocks, or
    // 1024 frames.
    for (std::size_t done = 0; done < report.leadInFrames; done += 256)
        effect->processFloat(zin, sout, 256);
    std::vector<float> l(256), r(256);
    for (std::size_t at = 0; at < out.frames(); at += 256) {
        // The last block is shorter: 13800 frames are 53 full blocks plus 232.
        const std::size_t n = std::min<std::size_t>(256, out.frames() - at);
        for (std::size_t i = 0; i < n; ++i) {
            // Past the end of the input, zeros are fed, and that zero input produces the tail.
            l[i] = at + i < in.frames() ? in.left[at + i] : 0.0f;
            r[i] = at + i < in.frames() ? in.right[at + i] : 0.0f;
        }
        float* pin[2] = {l.data(), r.data()};
        float* pout[2] = {sl.data(), sr.data()};
        effect->processFloat(pin, pout, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i) {
            // Exact equality means any processing the tool adds shows up as a mismatch at the
            // printed frame.
            ASSERT_EQ(out.left[at + i], sl[i]) << at + i;
            ASSERT_EQ(out.right[at + i], sr[i]) << at + i;
        }
    }
    EXPECT_GT(report.peak, 0.0);
}

// Mix 0 at the product's defaults is a flat dry path at unity gain: the input comes back.
TEST(EffectRender, DryParameterRenderReproducesTheInput) {
    const AudioData in = noise(false, 44100, 5000);
    RenderOptions options;
    std::string error;
    ASSERT_TRUE(parseRenderOptions({"a", "b", "--param", "Mix=0", "--cold"}, options, error));
    AudioData out;
    RenderReport report;
    ASSERT_TRUE(renderThroughEffect(in, options, out, report, error));
    for (std::size_t i = 0; i < in.frames(); ++i) {
        ASSERT_EQ(out.left[i], in.left[i]) << i;
        // Mono input comes back as stereo, with both channels equal to the input samples.
        ASSERT_EQ(out.right[i], in.left[i]) << i;
    }
}

// A 22050 Hz input is processed by an engine at 44100, yet the output keeps its rate of 22050 and
// its 1000 frames.
TEST(EffectRender, RateBelowTheProductsFloorRunsAt44100) {
    const AudioData in = noise(false, 22050, 1000);
    RenderOptions options;
    std::string error;
    ASSERT_TRUE(parseRenderOptions({"a", "b", "--cold"}, options, error));
    AudioData out;
    RenderReport report;
    ASSERT_TRUE(renderThroughEffect(in, options, out, report, error));
    EXPECT_EQ(report.engineRate, 44100.0);
    EXPECT_EQ(out.rate, 22050);
    EXPECT_EQ(out.frames(), 1000u);
}

TEST(EffectRender, CommandLine) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(writeAudioFile(dir.file("in.wav"), noise(true, 48000, 2000), error));
    // Valid runs exit with 0. Each refused value or option mix exits with 2, including --param
    // combined with --set or --plugin.
    expectCommandCases({
        {{dir.file("in.wav"), dir.file("o.wav"), "--param", "PreDelay=0.25"}, 0, "PreDelay=0.25 (63ms)"},
        {{dir.file("in.wav"), dir.file("o.wav")}, 0, "through the product effect at 48000 Hz"},
        {{dir.file("in.wav"), dir.file("o.wav"), "--param", "Warmth=0.5"}, 2, "unknown parameter"},
        {{dir.file("in.wav"), dir.file("o.wav"), "--param", "Decay=1.5"}, 2, "from 0 to 1"},
        {{dir.file("in.wav"), dir.file("o.wav"), "--param", "Decay=nan"}, 2, "from 0 to 1"},
        {{dir.file("in.wav"), dir.file("o.wav"), "--param", "Decay"}, 2, "ID_OR_NAME=NORMALISED"},
        {{dir.file("in.wav"), dir.file("o.wav"), "--param", "Decay=0.5", "--set", "decay=50"}, 2, "neither"},
        {{dir.file("in.wav"), dir.file("o.wav"), "--param", "Decay=0.5", "--plugin", "x.vst3"}, 2, "neither"},
        {{"--help-params"}, 0, "PreDelay"},
    });
}

} // namespace
