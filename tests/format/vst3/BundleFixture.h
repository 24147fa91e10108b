#pragma once
// Loads the built bundle with the test host, as a Linux host does, in a temporary home (the
// plug-in reads and writes per-user settings), and offers stereo test buffers.
#include "TempHome.h"
#include "tools/vst3host/VST3Module.h"
#include "tools/vst3host/VST3Plugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace ostrel::test {

// The bypass parameter as hosts see it.
constexpr Steinberg::Vst::ParamID kBypass = 45;

// Texts the plug-in hands out are plain ASCII.
inline std::string narrow(const Steinberg::char16* text) {
    std::string out;
    for (; *text; ++text)
        out.push_back(static_cast<char>(*text));
    return out;
}

// A state as the processor stores it: the values as raw doubles.
inline std::vector<char> doublesAsBytes(const std::vector<double>& values) {
    std::vector<char> bytes(values.size() * sizeof(double));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// The 17 values of a processor state: every program parameter at `value`, then bypass.
inline std::vector<double> stateValues(double value, double bypass) {
    std::vector<double> values(16, value);
    values.push_back(bypass);
    return values;
}

// The effect's parameter message as the controller sends it: kind 9, one record setting id.
inline std::vector<unsigned char> parameterMessageBytes(int32_t id, double value) {
    std::vector<unsigned char> bytes(26, 0);
    bytes[8] = 9;
    bytes[9] = 1;
    std::memcpy(&bytes[10], &id, 4);
    std::memcpy(&bytes[18], &value, 8);
    return bytes;
}

// Two input and two output channels of `frames` samples; the input is a decaying tone burst.
template <typename Sample>
struct StereoBlock {
    explicit StereoBlock(int frames) : frames(frames), data(4, std::vector<Sample>(frames, Sample(0))) {
        for (int c = 0; c < 2; ++c) {
            in[c] = data[c].data();
            out[c] = data[c + 2].data();
        }
    }
    void fillTone(double amplitude, int phaseOffset = 0) {
        for (int i = 0; i < frames; ++i) {
            const double t = i + phaseOffset;
            data[0][i] = Sample(amplitude * std::sin(t * 0.05));
            data[1][i] = Sample(amplitude * std::cos(t * 0.031));
        }
    }
    void fillSilence() {
        for (int c = 0; c < 2; ++c)
            std::fill(data[c].begin(), data[c].end(), Sample(0));
    }
    double outputEnergy() const {
        double e = 0.0;
        for (int c = 2; c < 4; ++c)
            for (Sample s : data[c])
                e += double(s) * double(s);
        return e;
    }
    bool outputEqualsInput() const { return data[0] == data[2] && data[1] == data[3]; }

    int frames;
    std::vector<std::vector<Sample>> data;
    Sample* in[2];
    Sample* out[2];
};

class BundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = std::make_unique<TempHome>();
        module = loadModule();
        ASSERT_TRUE(module);
        plugin = std::make_unique<vst::VST3Plugin>(*module);
        std::string error;
        ASSERT_TRUE(plugin->create(error)) << error;
    }
    void TearDown() override {
        plugin.reset();
        module.reset();
        home.reset();
    }

    static std::unique_ptr<vst::VST3Module> loadModule() {
        std::string error;
        auto loaded = vst::VST3Module::load(OSTREL_VST3_BUNDLE, error);
        EXPECT_TRUE(loaded) << error;
        return loaded;
    }

    // A second instance of the same module, created as the host creates every instance.
    std::unique_ptr<vst::VST3Plugin> secondInstance() {
        auto other = std::make_unique<vst::VST3Plugin>(*module);
        std::string error;
        EXPECT_TRUE(other->create(error)) << error;
        return other;
    }

    std::unique_ptr<TempHome> home;
    std::unique_ptr<vst::VST3Module> module;
    std::unique_ptr<vst::VST3Plugin> plugin;
};

} // namespace ostrel::test

// The names every bundle test uses.
using namespace Steinberg;
using namespace Steinberg::Vst;
using ostrel::test::BundleTest;
using ostrel::test::kBypass;
using ostrel::test::narrow;
using ostrel::test::StereoBlock;
