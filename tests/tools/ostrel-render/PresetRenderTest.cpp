// --preset N and --preset-file PATH.kvs: a preset is the product loading it, then the --param
// values; the render equals one made with the preset's program values given one by one.
#include "tools/ostrel-render/EffectRenderer.h"
#include "tools/ostrel-render/PresetProgram.h"
#include "tools/ostrel-render/RenderOptions.h"

#include "core/KVSFactoryPresets.h"
#include "core/KVSParameterTable.h"
#include "core/presets/KVSPresetChunk.h"
#include "core/presets/KVSPresetFiles.h"

#include "RunCommand.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace ostrel::render;

using namespace ostrel::test;

namespace {

// Builds 6000-frame stereo test input at 48000 Hz made of sparse impulses. Left is 0.5 on the
// first 3 frames of every 97 (frames 0–2, 97–99, …). Right is -0.25 on the first 2 of every 89.
// The two channels therefore differ, and any change made by the effect shows in the samples.
AudioData tone(std::size_t frames) {
    AudioData a;
    a.rate = 48000;
    a.left.resize(frames);
    a.right.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        a.left[i] = (i % 97 < 3) ? 0.5f : 0.0f;
        a.right[i] = (i % 89 < 2) ? -0.25f : 0.0f;
    }
    return a;
}

// Parses args as a full command line and renders tone(6000) through the effect. Failures are
// reported with EXPECT rather than ASSERT, so the test keeps going and whatever is returned is
// still compared by the caller.
AudioData render(const std::vector<std::string>& args) {
    RenderOptions options;
    std::string error;
    EXPECT_TRUE(parseRenderOptions(args, options, error)) << error;
    AudioData out;
    RenderReport report;
    EXPECT_TRUE(renderThroughEffect(tone(6000), options, out, report, error)) << error;
    return out;
}

// Writes a one-program .kvs file named after the program and returns its path. All 16 values are
// 0.4 except index 3, which carries value3 so the test can recognise it after reading the file
// back.
std::string writePreset(const TempDir& dir, const char* name, float value3) {
    KVSProgram program = {};
    std::strcpy(program.name, name);
    for (int i = 0; i < 16; ++i)
        program.values[i] = 0.4f;
    program.values[3] = value3;
    std::vector<uint8_t> chunk;
    // The program is first turned into chunk bytes; writePresetFile then stores exactly
    // chunk.size() of them at the path.
    writeProgramChunk(nullptr, chunk, &program);
    const std::string path = dir.file(std::string(name) + ".kvs");
    EXPECT_TRUE(writePresetFile(path.c_str(), chunk.data(), static_cast<int>(chunk.size())));
    return path;
}

} // namespace

// The first three cases are accepted and show how unset options read back: preset -1 and an empty
// presetFile. The refused cases show the rules: a preset number must be a non-negative integer,
// --preset and --preset-file exclude each other, and neither combines with --set or --plugin.
// --param is allowed alongside a preset, and an empty --preset-file= is refused.
TEST(PresetOption, Parsing) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int preset;
        const char* file;
    };
    const Case cases[] = {
        {{"a", "b", "--preset", "5"}, true, 5, ""},
        {{"a", "b", "--preset=0", "--param", "Mix=0.5"}, true, 0, ""},
        {{"a", "b", "--preset-file", "my.kvs"}, true, -1, "my.kvs"},
        {{"a", "b", "--preset", "2.5"}, false, -1, ""},
        {{"a", "b", "--preset", "-1"}, false, -1, ""},
        {{"a", "b", "--preset", "5", "--preset-file", "x.kvs"}, false, -1, ""},
        {{"a", "b", "--preset", "5", "--set", "decay=50"}, false, -1, ""},
        {{"a", "b", "--preset-file", "x.kvs", "--plugin", "p.vst3"}, false, -1, ""},
        {{"a", "b", "--preset-file="}, false, -1, ""},
    };
    for (const Case& c : cases) {
        RenderOptions options;
        std::string error;
        // c.args[2] names the case in a failure message; every case has at least three arguments.
        EXPECT_EQ(parseRenderOptions(c.args, options, error), c.ok) << c.args[2];
        if (c.ok) {
            EXPECT_EQ(options.preset, c.preset);
            EXPECT_EQ(options.presetFile, c.file);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

// A factory preset yields its name and (id, value) pairs in id order, with exactly the values
// getFactoryPreset reports. Ids 0, 9 and 10 are left out, so 16 values give 13 pairs.
TEST(PresetOption, FactoryPresetGivesItsProgramParameters) {
    RenderOptions options;
    options.preset = 12;
    RenderPreset preset;
    std::string error;
    ASSERT_TRUE(loadRenderPreset(options, preset, error)) << error;
    EXPECT_EQ(preset.name, "Cozy Vocal Ostrel");
    double values[16];
    getFactoryPreset(12, values, nullptr, nullptr);
    std::vector<std::pair<int, double>> expected;
    for (int id = 0; id < 16; ++id)
        if (id != 0 && id != 9 && id != 10)
            expected.emplace_back(id, values[id]);
    EXPECT_EQ(preset.values, expected);

    // Not every small number is a factory preset: 1 is refused just like 28 and 1000.
    for (int bad : {1, 28, 1000}) {
        options.preset = bad;
        EXPECT_FALSE(loadRenderPreset(options, preset, error)) << bad;
    }
}

// Rebuilds preset 22 by hand as one --param per id, skipping the same ids 0, 9 and 10, with
// Mix=0.5 last just as it follows --preset in the other command. Both renders must match sample
// for sample.
TEST(PresetOption, RenderEqualsTheProgramValuesGivenOneByOne) {
    double values[16];
    getFactoryPreset(22, values, nullptr, nullptr);
    std::vector<std::string> explicitArgs = {"a", "b", "--block", "128"};
    for (int id = 0; id < 16; ++id) {
        if (id == 0 || id == 9 || id == 10)
            continue;
        char text[64];
        // %.17g prints each double with enough digits to read back to the identical value, so the
        // explicit parameters carry no rounding.
        std::snprintf(text, sizeof text, "%d=%.17g", id, values[id]);
        explicitArgs.push_back("--param");
        explicitArgs.push_back(text);
    }
    explicitArgs.push_back("--param");
    explicitArgs.push_back("Mix=0.5");
    const AudioData byPreset = render({"a", "b", "--block", "128", "--preset", "22", "--param", "Mix=0.5"});
    const AudioData byValues = render(explicitArgs);
    ASSERT_EQ(byPreset.frames(), byValues.frames());
    EXPECT_EQ(byPreset.left, byValues.left);
    EXPECT_EQ(byPreset.right, byValues.right);
    // Without the preset the output differs, so the equality above comes from the preset's values
    // rather than from both sides being defaults.
    EXPECT_NE(byPreset.left, render({"a", "b", "--block", "128", "--param", "Mix=0.5"}).left);
}

// A preset file written with 16 values comes back as 13 pairs. Pair 0 is id 1 at its parameter
// default (narrowed to float) rather than the 0.4 written. Pair 2 is id 3 with 0.9f widened to
// double. A missing file and a directory are both refused, with an error that names --preset-file.
TEST(PresetOption, PresetFileThroughThePluginsReader) {
    TempDir dir;
    const std::string path = writePreset(dir, "Long Hall", 0.9f);
    RenderOptions options;
    options.presetFile = path;
    RenderPreset preset;
    std::string error;
    ASSERT_TRUE(loadRenderPreset(options, preset, error)) << error;
    EXPECT_EQ(preset.name, "Long Hall");
    ASSERT_EQ(preset.values.size(), 13u);
    EXPECT_EQ(preset.values[0],
              (std::pair<int, double>{1, double(float(getParameterDefault(1)))})); // never from a file
    EXPECT_EQ(preset.values[2], (std::pair<int, double>{3, double(0.9f)}));

    for (const std::string& bad : {dir.file("missing.kvs"), dir.path()}) {
        options.presetFile = bad;
        EXPECT_FALSE(loadRenderPreset(options, preset, error)) << bad;
        EXPECT_NE(error.find("--preset-file"), std::string::npos);
    }
}

// Through the whole command, a loaded preset is named in the output: a factory preset by number
// and quoted name, a file preset by its quoted program name. An unknown number or an unreadable
// file exits with status 2.
TEST(PresetOption, CommandLineNamesThePreset) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(writeAudioFile(dir.file("in.wav"), tone(2000), error));
    const std::string file = writePreset(dir, "Small Room", 0.3f);
    expectCommandCases({
        {{dir.file("in.wav"), dir.file("o.wav"), "--preset", "5"},
         0,
         "preset: factory preset 5 \"Vocal Ostrel\""},
        {{dir.file("in.wav"), dir.file("o.wav"), "--preset-file", file}, 0, "\"Small Room\""},
        {{dir.file("in.wav"), dir.file("o.wav"), "--preset", "1"}, 2, "no factory preset 1"},
        {{dir.file("in.wav"), dir.file("o.wav"), "--preset-file", dir.file("none.kvs")},
         2,
         "gives no preset"},
    });
}
