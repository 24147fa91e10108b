// The built plug-ins in a real Linux host: Ardour 7, headless, with its Dummy audio backend.
// Ardour scans the plug-in, inserts it on a stereo and on a mono track, feeds it pink noise,
// sets and automates parameters, rolls the transport, bypasses it and saves the session
// (ardour-session.lua, phase "create"); then a second Ardour process opens the session again
// (phase "reopen"). Between the two runs Ardour's own copies of some values in the session file
// are overwritten, so only the plug-in's own saved state can bring the set values back.
#include "ArdourSandbox.h"
#include "ArdourSessionFile.h"

#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace ostrel::test;
namespace fs = std::filesystem;

constexpr int kScanSeconds = 60;
constexpr int kRunSeconds = 120;
constexpr double kStateMarker = 14197713.0203174; // opens the controller state's extension
constexpr std::size_t kExtensionSize = 512;
constexpr std::size_t kProcessorStateSize = 17 * 8;

struct FormatCase {
    const char* name;
    PluginFormat format;
    const char* plugin;   // in the build tree
    const char* category; // as Ardour's index shows it
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

ArdourPrograms ardour() {
    return {OSTREL_ARDOUR_LUA, OSTREL_ARDOUR_VST3_SCANNER, OSTREL_ARDOUR_VST2_SCANNER};
}

std::map<std::string, std::string> findings(const std::string& out) {
    std::map<std::string, std::string> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("REALHOST ", 0) != 0)
            continue;
        const std::size_t space = line.find(' ', 9);
        found[line.substr(9, space - 9)] = space == std::string::npos ? "" : line.substr(space + 1);
    }
    return found;
}

double number(const std::map<std::string, std::string>& found, const std::string& key) {
    const auto it = found.find(key);
    return it == found.end() ? NAN : std::stod(it->second);
}

// "L R" levels in dBFS.
std::pair<double, double> levels(const std::map<std::string, std::string>& found, const std::string& key) {
    const auto it = found.find(key);
    if (it == found.end())
        return {NAN, NAN};
    std::istringstream in(it->second);
    double l = NAN, r = NAN;
    in >> l >> r;
    return {l, r};
}

void expectAudible(std::pair<double, double> level, const char* what) {
    for (double v : {level.first, level.second}) {
        EXPECT_TRUE(std::isfinite(v)) << what;
        EXPECT_GT(v, -40.0) << what << ": pink noise at the input must come through";
        EXPECT_LT(v, 12.0) << what;
    }
}

std::string name(int id) {
    char text[64] = {};
    getParameterHostName(id, text);
    return text;
}

std::string shortName(int id) {
    char text[64] = {};
    getParameterHostShortName(id, text);
    return text;
}

// The controller state's extension: marker, then Power, Mix and Output (not checked when NaN).
void expectControllerMirrors(const std::vector<std::uint8_t>& state, double mix, double output) {
    ASSERT_GT(state.size(), kExtensionSize);
    const std::size_t at = state.size() - kExtensionSize;
    EXPECT_EQ(readDouble(state, at), kStateMarker);
    EXPECT_DOUBLE_EQ(readDouble(state, at + 8), 1.0);   // Power
    EXPECT_NEAR(readDouble(state, at + 16), mix, 1e-6); // Mix
    if (!std::isnan(output)) {
        EXPECT_NEAR(readDouble(state, at + 24), output, 0.02); // Output
    }
}

class ArdourSession : public ::testing::TestWithParam<FormatCase> {
protected:
    void SetUp() override {
        const std::string missing = ardour().missing();
        ASSERT_TRUE(missing.empty()) << missing;
        sandbox = std::make_unique<ArdourSandbox>(ardour(), GetParam().format, GetParam().plugin);
        const RunResult scan = sandbox->scan(kScanSeconds);
        ASSERT_EQ(scan.status, 0) << scan.describe();
        cache = sandbox->cacheText();
        ASSERT_FALSE(cache.empty()) << "the scanner left no cache entry\n" << scan.describe();
    }

    RunResult session(const char* phase) {
        return sandbox->runLua(OSTREL_REALHOST_SCRIPT,
                               {vst3() ? "vst3" : "vst2", phase, sandbox->sessionDir()}, kRunSeconds);
    }

    bool vst3() const { return GetParam().format == PluginFormat::VST3; }
    // How Ardour labels a parameter: the name in VST 3, the short name in VST 2.4.
    std::string label(int id) const { return vst3() ? name(id) : shortName(id); }

    std::unique_ptr<ArdourSandbox> sandbox;
    std::string cache;
};

TEST_P(ArdourSession, ScannerIndexesThePluginAsAStereoEffect) {
    const FormatCase& c = GetParam();
    EXPECT_NE(cache.find("name=\"KVS Ostrel\""), std::string::npos) << cache;
    EXPECT_NE(cache.find("\"KorvalisAudio\""), std::string::npos) << cache;
    EXPECT_NE(cache.find("category=\"" + std::string(c.category) + "\""), std::string::npos) << cache;
    EXPECT_NE(cache.find("n_inputs=\"2\" n_outputs=\"2\""), std::string::npos) << cache;
    EXPECT_NE(cache.find("n_midi_inputs=\"0\""), std::string::npos) << cache;
    if (!vst3()) {
        EXPECT_NE(cache.find("id=\"1366964087\""), std::string::npos) << cache; // 'Qz7w'
    }
}

TEST_P(ArdourSession, RunsAutomatesBypassesSavesAndReopens) {
    const FormatCase& c = GetParam();

    // ---- first Ardour process: the session is made, played and saved
    const RunResult created = session("create");
    ASSERT_EQ(created.status, 0) << created.describe();
    auto found = findings(created.out);
    ASSERT_EQ(found["done"], "create") << created.describe();

    // Ardour runs the build tree's plug-in, through the sandbox's link.
    std::string module = c.plugin;
    if (vst3())
        module += "/Contents/x86_64-linux/" + fs::path(c.plugin).stem().string() + ".so";
    ASSERT_FALSE(found["plugin.path"].empty()) << created.describe();
    EXPECT_EQ(fs::canonical(found["plugin.path"]), fs::canonical(module));
    EXPECT_EQ(found["plugin.category"], c.category);

    // Parameters as Ardour shows them: the program parameters in id order (VST 2.4 labels are the
    // short names of the parameter properties); VST 3 hides the unnamed parameter 1 and adds the
    // bypass switch and two outputs.
    EXPECT_EQ(number(found, "verb.parameters"), vst3() ? 18 : 16);
    int input = 0;
    for (int id = 0; id < kNumProgramParameters; ++id) {
        if (vst3() && id == kParamUnnamed)
            continue;
        EXPECT_EQ(found["verb.input." + std::to_string(input++)], "[" + label(id) + "]") << id;
    }
    if (vst3()) {
        EXPECT_EQ(found["verb.input." + std::to_string(input)], "[Bypass]");
        EXPECT_EQ(found["verb.output"], "[Processing]"); // the last read-only one
    }
    // The program parameters come first, so an id's place among the inputs is its port.
    std::map<int, std::string> port;
    for (int id = 0; id < kNumProgramParameters; ++id)
        for (int n = 0; n < kNumProgramParameters; ++n)
            if (found["verb.input." + std::to_string(n)] == "[" + label(id) + "]")
                port[id] = std::to_string(n);
    ASSERT_EQ(port.size(), std::size_t(vst3() ? 15 : 16));
    const std::map<std::string, std::string> createdValues = found;
    EXPECT_EQ(found["verb.audio"], "2/2");
    EXPECT_EQ(found["mono.audio"], "1/2");

    // Sound: the noise comes through; Output automated from 0.3 to 0.7 raises the level (the
    // automation reached the audio path); the mono track's instance without width gives two
    // equal outputs.
    const auto early = levels(found, "create.early");
    const auto late = levels(found, "create.late");
    const auto mono = levels(found, "create.mono");
    expectAudible(early, "stereo track, start");
    expectAudible(late, "stereo track, end");
    expectAudible(mono, "mono track");
    EXPECT_GT(late.first - early.first, 6.0);
    EXPECT_GT(late.second - early.second, 6.0);
    EXPECT_NEAR(mono.first, mono.second, 0.011);

    EXPECT_NEAR(number(found, "create.verb.value." + port[kParamDecay]), 0.8, 1e-5);
    EXPECT_NEAR(number(found, "create.verb.value." + port[kParamMix]), 0.6, 1e-5);
    EXPECT_NEAR(number(found, "create.verb.value." + port[kParamOutput]), 0.7, 1e-5);
    EXPECT_EQ(found["create.verb.bypassed"], "true");
    EXPECT_EQ(number(found, "create.mono.value." + port[kParamWidth]), 0.0);

    // What Ardour saved of the plug-in: its own state.
    const std::string sessionFile = sandbox->sessionDir() + "/realhost.ardour";
    {
        ArdourSessionFile file(sessionFile);
        ASSERT_FALSE(file.text().empty()) << sessionFile;
        const std::vector<std::uint8_t> chunk = file.pluginChunk("Verb");
        ASSERT_FALSE(chunk.empty()) << "no plug-in state in the session";
        if (vst3()) {
            // The processor state holds what the audio thread received through the parameter
            // queues (never-set values stay -1) and the bypass Ardour set when it bypassed it.
            const VST3StateParts parts = splitVST3State(chunk);
            ASSERT_TRUE(parts.valid);
            ASSERT_EQ(parts.component.size(), kProcessorStateSize);
            EXPECT_NEAR(readDouble(parts.component, 3 * 8), 0.8, 1e-6);
            EXPECT_NEAR(readDouble(parts.component, 9 * 8), 0.6, 1e-6);
            EXPECT_NEAR(readDouble(parts.component, 10 * 8), 0.7, 0.02);
            EXPECT_EQ(readDouble(parts.component, 16 * 8), 1.0);
            expectControllerMirrors(parts.controller, 0.6, 0.7);
        } else {
            expectControllerMirrors(chunk, 0.6, 0.7); // the chunk is the controller state itself
        }
    }

    // Ardour's own records of Decay and Mix (stereo track) and Width (mono track) now say
    // otherwise: only the plug-in's state can bring the set values back.
    {
        ArdourSessionFile file(sessionFile);
        EXPECT_GE(file.setStoredValue("Verb", kParamDecay, "0.25"), 1);
        EXPECT_GE(file.setStoredValue("Verb", kParamMix, "0.25"), 1);
        EXPECT_GE(file.setStoredValue("Mono", kParamWidth, "1"), 1);
        ASSERT_TRUE(file.save());
    }

    // ---- second Ardour process: the session is opened again
    const RunResult reopened = session("reopen");
    ASSERT_EQ(reopened.status, 0) << reopened.describe();
    found = findings(reopened.out);
    ASSERT_EQ(found["done"], "reopen") << reopened.describe();
    EXPECT_EQ(found["reopen.name"], "KVS Ostrel");
    EXPECT_NEAR(number(found, "reopen.verb.value." + port[kParamDecay]), 0.8, 1e-5);
    EXPECT_NEAR(number(found, "reopen.verb.value." + port[kParamMix]), 0.6, 1e-5);
    EXPECT_EQ(found["reopen.verb.bypassed"], "true");
    EXPECT_EQ(number(found, "reopen.mono.value." + port[kParamWidth]), 0.0);
    // Every parameter comes back as it was saved, on both tracks (Output on the stereo track
    // follows its automation instead).
    for (const auto& [id, at] : port) {
        for (const char* track : {"verb", "mono"}) {
            if (id == kParamOutput && std::string(track) == "verb")
                continue;
            const std::string key = std::string(track) + ".value." + at;
            const auto saved = createdValues.find("create." + key);
            ASSERT_NE(saved, createdValues.end()) << key;
            EXPECT_EQ(found["reopen." + key], saved->second) << track << " parameter " << id;
        }
    }
    expectAudible(levels(found, "reopen.level"), "stereo track after reopening");
    const auto monoAgain = levels(found, "reopen.mono");
    expectAudible(monoAgain, "mono track after reopening");
    EXPECT_NEAR(monoAgain.first, monoAgain.second, 0.011);

    // The snapshot saved after un-bypassing: the restored values reached the processor again.
    ArdourSessionFile snapshot(sandbox->sessionDir() + "/reopened.ardour");
    const std::vector<std::uint8_t> chunk = snapshot.pluginChunk("Verb");
    ASSERT_FALSE(chunk.empty()) << "no plug-in state in the snapshot";
    if (vst3()) {
        const VST3StateParts parts = splitVST3State(chunk);
        ASSERT_EQ(parts.component.size(), kProcessorStateSize);
        EXPECT_NEAR(readDouble(parts.component, 3 * 8), 0.8, 1e-6);
        EXPECT_NEAR(readDouble(parts.component, 9 * 8), 0.6, 1e-6);
        EXPECT_EQ(readDouble(parts.component, 16 * 8), 0.0);
        expectControllerMirrors(parts.controller, 0.6, NAN); // Output follows the automation again
    } else {
        expectControllerMirrors(chunk, 0.6, NAN);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ArdourSession,
    ::testing::Values(FormatCase{"VST3", PluginFormat::VST3, OSTREL_VST3_BUNDLE, "Fx|Reverb"},
                      FormatCase{"VST2", PluginFormat::VST2, OSTREL_VST2_PLUGIN, "RoomFx"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

} // namespace
