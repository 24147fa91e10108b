/*
 * Runs the render command end to end on WAV files in a temporary directory. It checks the written
 * output either against the input itself or against the DSP engine driven by hand with the same
 * settings. clicks makes the input, and run executes the command in-process, collecting its status
 * and printed text.
 */
#include "tools/ostrel-render/RenderCommand.h"

#include "dsp/KVStessoryDSP.h"
#include "tools/ostrel-render/AudioFile.h"

#include "RunCommand.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>

using namespace ostrel::render;

using namespace ostrel::test;

namespace {

// Impulses of 0.9 on the left every 1500 frames, starting at frame 100. In stereo the right
// channel gets -0.6 seven frames later, or on the same frame when that would run past the end.
// Mono input leaves right empty.
AudioData clicks(bool stereo, int rate, std::size_t frames) {
    AudioData a;
    a.rate = rate;
    a.left.assign(frames, 0.0f);
    if (stereo)
        a.right.assign(frames, 0.0f);
    for (std::size_t i = 100; i < frames; i += 1500) {
        a.left[i] = 0.9f;
        if (stereo)
            a.right[i + 7 < frames ? i + 7 : i] = -0.6f;
    }
    return a;
}

// Mix 0 without lead-in: the output is the input itself (the engine's dry path at unity gain),
// stereo even for mono input, followed by the tail.
TEST(RenderCommand, DryRenderReproducesTheInput) {
    TempDir dir;
    std::string error;
    const AudioData in = clicks(false, 44100, 20000);
    ASSERT_TRUE(writeAudioFile(dir.file("in.wav"), in, error));
    const CommandResult r = run({dir.file("in.wav"), dir.file("out.wav"), "--set", "mix=0", "--cold",
                                 "--tail", "0.5", "--block", "333"});
    ASSERT_EQ(r.status, 0) << r.err;
    AudioData out;
    ASSERT_TRUE(readAudioFile(dir.file("out.wav"), out, error)) << error;
    EXPECT_TRUE(out.isStereo());
    EXPECT_EQ(out.rate, 44100);
    // 20000 input frames plus a 0.5 s tail at 44100 Hz, which is 22050 frames.
    ASSERT_EQ(out.frames(), 20000u + 22050u);
    for (std::size_t i = 0; i < in.frames(); ++i) {
        ASSERT_EQ(out.left[i], in.left[i]) << i;
        ASSERT_EQ(out.right[i], in.left[i]) << i;
    }
    EXPECT_NE(r.out.find("mix=0"), std::string::npos);
    EXPECT_NE(r.out.find("out.wav"), std::string::npos);
}

// The tool adds nothing of its own: its output is the engine's, set up the same way.
TEST(RenderCommand, OutputIsTheEnginesOwn) {
    TempDir dir;
    std::string error;
    const AudioData in = clicks(true, 48000, 30000);
    ASSERT_TRUE(writeAudioFile(dir.file("in.wav"), in, error));
    const CommandResult r = run({dir.file("in.wav"), dir.file("out.wav"), "--set", "decay=80", "--set",
                                 "size=2", "--rate", "96000", "--block", "256", "--tail", "0.25"});
    ASSERT_EQ(r.status, 0) << r.err;
    AudioData out;
    ASSERT_TRUE(readAudioFile(dir.file("out.wav"), out, error)) << error;
    EXPECT_EQ(out.rate, 96000);

    // The engine is set up by hand and fed silent 256-frame blocks until no takeover is pending,
    // no crossfade runs and the fade gain has reached 1. The byte comparison below only holds if
    // the tool's default warm-up leaves the engine in this same state.
    auto e = std::make_unique<KVStessoryDSP>();
    e->setAlgorithm(2);
    e->setDecay(80);
    e->setSize(2);
    e->setSampleRate(96000);
    std::vector<float> z(256, 0.0f), l(256), rr(256);
    const float* zin[2] = {z.data(), z.data()};
    float* zout[2] = {l.data(), rr.data()};
    while (e->takeoverPending() || e->crossfadeCounter() > 0 || e->fadeGain() < 1.0f)
        e->process(zin, zout, 256);
    // The frame count stays that of the input: --rate 96000 sets the engine's rate without
    // resampling the 30000 frames. The tail adds 0.25 s × 96000 = 24000 frames, for 54000 in all.
    const std::size_t total = in.frames() + 24000;
    ASSERT_EQ(out.frames(), total);
    // Blocks past the input are zero-padded. The last block is 54000 − 210 × 256 = 240 frames.
    // memcmp compares bit patterns, so even differences a float comparison would ignore are
    // caught.
    for (std::size_t at = 0; at < total; at += 256) {
        const std::size_t n = std::min<std::size_t>(256, total - at);
        std::vector<float> il(n, 0.0f), ir(n, 0.0f);
        for (std::size_t i = 0; i < n && at + i < in.frames(); ++i) {
            il[i] = in.left[at + i];
            ir[i] = in.right[at + i];
        }
        const float* pin[2] = {il.data(), ir.data()};
        float* pout[2] = {l.data(), rr.data()};
        e->process(pin, pout, static_cast<int>(n));
        ASSERT_EQ(std::memcmp(l.data(), &out.left[at], n * sizeof(float)), 0) << at;
        ASSERT_EQ(std::memcmp(rr.data(), &out.right[at], n * sizeof(float)), 0) << at;
    }
}

// Help exits 0, usage errors (no output path, unknown setting) exit 2, and file errors (missing
// input, unwritable output) exit 1. Each message must appear on stderr. The final listing shows
// that no case, failing or not, left a file behind.
TEST(RenderCommand, ExitStatus) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(writeAudioFile(dir.file("in.wav"), clicks(false, 44100, 1000), error));
    const struct {
        std::vector<std::string> args;
        int status;
        const char* mention;
    } cases[] = {
        {{"--help"}, 0, ""},
        {{"--help-settings"}, 0, ""},
        {{dir.file("in.wav")}, 2, "OUT.wav"},
        {{dir.file("in.wav"), dir.file("o.wav"), "--set", "warmth=3"}, 2, "unknown setting"},
        {{dir.file("missing.wav"), dir.file("o.wav")}, 1, "missing.wav"},
        {{dir.file("in.wav"), dir.file("nodir/o.wav")}, 1, "cannot write"},
    };
    for (const auto& c : cases) {
        const CommandResult r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.mention;
        EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
    }
    EXPECT_EQ(dir.listing(), "in.wav ");
}

} // namespace
