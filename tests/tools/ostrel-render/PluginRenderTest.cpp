// ostrel-render --plugin: the same render through the VST 3 bundle and through the AAX bundle, each
// run by its test host.
#include "tools/ostrel-render/AudioFile.h"
#include "tools/ostrel-render/RenderCommand.h"

#include "RunCommand.h"
#include "TempDir.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using namespace ostrel::render;

using namespace ostrel::test;

namespace {

double energy(const std::vector<float>& v, std::size_t from, std::size_t to) {
    double e = 0;
    for (std::size_t i = from; i < to && i < v.size(); ++i)
        e += double(v[i]) * v[i];
    return e;
}

} // namespace

TEST(PluginRender, RendersThroughEitherBundleWithItsTail) {
    ostrel::test::TempHome home; // the plug-in keeps per-user settings
    TempDir dir;
    std::string error;
    AudioData in;
    in.rate = 48000;
    in.left.assign(24000, 0.0f);
    for (std::size_t i = 0; i < 4800; ++i)
        in.left[i] = (i % 50 < 25) ? 0.5f : -0.5f; // a short burst, mono
    ASSERT_TRUE(writeAudioFile(dir.file("in.wav"), in, error)) << error;

    std::vector<AudioData> rendered;
    for (const char* bundle : {OSTREL_VST3_BUNDLE, OSTREL_AAX_BUNDLE}) {
        SCOPED_TRACE(bundle);
        const CommandResult r = run(
            {dir.file("in.wav"), dir.file("out.wav"), "--plugin", bundle, "--block", "300", "--tail", "1"});
        ASSERT_EQ(r.status, 0) << r.err;
        AudioData out;
        ASSERT_TRUE(readAudioFile(dir.file("out.wav"), out, error)) << error;
        EXPECT_TRUE(out.isStereo());
        EXPECT_EQ(out.rate, 48000);
        ASSERT_EQ(out.frames(), 24000u + 48000u);
        // The reverb rings on after the input has stopped, in both channels.
        EXPECT_GT(energy(out.left, 24000, 72000), 1e-3);
        EXPECT_GT(energy(out.right, 24000, 72000), 1e-3);
        EXPECT_NE(r.out.find("through the plug-in"), std::string::npos);
        EXPECT_EQ(r.out.find("-inf dBFS"), std::string::npos) << r.out; // the meter saw the signal
        rendered.push_back(out);
    }
    // Both plug-ins run the same product with the same defaults.
    EXPECT_EQ(rendered[0].left, rendered[1].left);
    EXPECT_EQ(rendered[0].right, rendered[1].right);
}

TEST(PluginRender, ABundleThatDoesNotLoadWritesNothing) {
    TempDir dir;
    std::string error;
    AudioData in;
    in.rate = 44100;
    in.left.assign(1000, 0.25f);
    ASSERT_TRUE(writeAudioFile(dir.file("in.wav"), in, error)) << error;
    const CommandResult r = run({dir.file("in.wav"), dir.file("out.wav"), "--plugin", dir.file("none.vst3")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("none.vst3"), std::string::npos) << r.err;
    EXPECT_EQ(dir.listing(), "in.wav ");
}

TEST(PluginRender, EngineSettingsDoNotApplyToAPlugin) {
    const CommandResult r = run({"in.wav", "out.wav", "--plugin", "x.vst3", "--set", "decay=50"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--set"), std::string::npos);
    const CommandResult empty = run({"in.wav", "out.wav", "--plugin="});
    EXPECT_EQ(empty.status, 2);
}
