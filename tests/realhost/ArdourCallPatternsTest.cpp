// What Ardour 7 does to a VST 3 plug-in on its audio thread, replayed with our test host on the
// built bundle (so it also runs under the sanitizers): before a block, whenever a track's
// connections change (a mono track feeding the stereo plug-in, a port connected or dropped), it
// activates the buses and sets the bus arrangements again, while the plug-in is active; and it
// hands the same buffers as input and output, with a silent buffer for an unconnected input.
// None of that may allocate or lock, or change the sound.
#include "RealtimeGuard.h"
#include "TempHome.h"
#include "tools/vst3host/VST3Module.h"
#include "tools/vst3host/VST3Plugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using ostrel::test::RealtimeGuard;

namespace {

constexpr int kFrames = 256;
constexpr int kBlocks = 160; // past the reverb's fade-in after start

std::unique_ptr<ostrel::vst::VST3Plugin> started(ostrel::vst::VST3Module& module) {
    auto plugin = std::make_unique<ostrel::vst::VST3Plugin>(module);
    std::string error;
    EXPECT_TRUE(plugin->create(error)) << error;
    EXPECT_TRUE(plugin->start(48000.0, kFrames));
    return plugin;
}

TEST(ArdourCallPatterns, BusesRenegotiatedOnTheAudioThreadBeforeInPlaceBlocks) {
    ostrel::test::TempHome home;
    std::string error;
    auto module = ostrel::vst::VST3Module::load(OSTREL_VST3_BUNDLE, error);
    ASSERT_TRUE(module) << error;
    // `ardour` gets Ardour's treatment, `plain` the same blocks in separate buffers.
    auto ardour = started(*module);
    auto plain = started(*module);

    std::vector<float> left(kFrames), right(kFrames), outLeft(kFrames), outRight(kFrames);
    float* inPlace[2] = {left.data(), right.data()};
    std::vector<float> plainIn[2] = {std::vector<float>(kFrames), std::vector<float>(kFrames, 0.0f)};
    float* plainInputs[2] = {plainIn[0].data(), plainIn[1].data()};
    float* plainOutputs[2] = {outLeft.data(), outRight.data()};

    SpeakerArrangement stereo = SpeakerArr::kStereo;
    double energy[2] = {0.0, 0.0};
    for (int b = 0; b < kBlocks; ++b) {
        for (int i = 0; i < kFrames; ++i) {
            left[i] = plainIn[0][i] = 0.5f * static_cast<float>(std::sin(0.05 * (b * kFrames + i)));
            right[i] = 0.0f; // the unconnected right input
        }
        const double decay = b % 2 ? 0.8 : 0.4;
        ardour->queueParameter(3, decay);
        plain->queueParameter(3, decay);
        ASSERT_EQ(plain->process(plainInputs, plainOutputs, 2, kFrames), kResultOk);

        RealtimeGuard guard;
        EXPECT_EQ(ardour->component()->activateBus(kAudio, kInput, 0, true), kResultOk);
        EXPECT_EQ(ardour->component()->activateBus(kAudio, kOutput, 0, true), kResultOk);
        EXPECT_EQ(ardour->processor()->setBusArrangements(&stereo, 1, &stereo, 1), kResultTrue);
        ASSERT_EQ(ardour->process(inPlace, inPlace, 2, kFrames), kResultOk);
        ASSERT_EQ(guard.allocations(), 0) << "block " << b;
        ASSERT_EQ(guard.locks(), 0) << "block " << b;

        ASSERT_EQ(left, outLeft) << "block " << b;
        ASSERT_EQ(right, outRight) << "block " << b;
        if (b >= kBlocks - 32) {
            for (int i = 0; i < kFrames; ++i) {
                energy[0] += double(left[i]) * left[i];
                energy[1] += double(right[i]) * right[i];
            }
        }
    }
    // The comparison is of sound, not of silence: both channels carry the reverberated signal
    // (the right one only the reverb's, its input is silent).
    EXPECT_GT(energy[0], 1.0);
    EXPECT_GT(energy[1], 0.1);
    SpeakerArrangement input = 0, output = 0;
    EXPECT_EQ(ardour->processor()->getBusArrangement(kInput, 0, input), kResultTrue);
    EXPECT_EQ(ardour->processor()->getBusArrangement(kOutput, 0, output), kResultTrue);
    EXPECT_EQ(input, SpeakerArr::kStereo);
    EXPECT_EQ(output, SpeakerArr::kStereo);

    ardour.reset();
    plain.reset();
    module.reset();
}

} // namespace
