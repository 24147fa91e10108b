// The processor component through the bundle: buses and their negotiation, sample sizes, the
// audio block with automation and bypass, the meter and heartbeat outputs, messages from the
// controller.
#include "BundleFixture.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <cstring>

namespace {
// These ids match the read-only "-" output, the read-only "Processing" output and the "Output"
// parameter in the controller's list.
constexpr ParamID kMeter = 37;
constexpr ParamID kHeartbeat = 89;
constexpr ParamID kOutputGain = 10;

// A run of `blocks` blocks of a tone through the plug-in; the energy of the last block's output.
template <typename Sample>
double runTone(ostrel::vst::VST3Plugin& plugin, StereoBlock<Sample>& block, int blocks) {
    for (int b = 0; b < blocks; ++b) {
        // The second argument is the running frame count (block number times block length), so
        // each block of the tone starts where the previous one ended.
        block.fillTone(0.5, b * block.frames);
        // The sample type decides at compile time which processing call is made: float goes
        // through process, double through processDouble.
        if constexpr (sizeof(Sample) == sizeof(float))
            EXPECT_EQ(plugin.process(block.in, block.out, 2, block.frames), kResultOk);
        else
            EXPECT_EQ(plugin.processDouble(block.in, block.out, 2, block.frames), kResultOk);
    }
    // Only the last block is measured, after any fade-in or gain smoothing in earlier blocks.
    return block.outputEnergy();
}
} // namespace

TEST_F(BundleTest, OneStereoBusEachWay) {
    IComponent* component = plugin->component();
    EXPECT_EQ(component->getBusCount(kAudio, kInput), 1);
    EXPECT_EQ(component->getBusCount(kAudio, kOutput), 1);
    // The effect takes no event buses, so a host sends it no note or MIDI input.
    EXPECT_EQ(component->getBusCount(kEvent, kInput), 0);
    EXPECT_EQ(component->getBusCount(kEvent, kOutput), 0);
    const struct {
        BusDirection dir;
        const char* name;
    } buses[] = {{kInput, "AudioInput"}, {kOutput, "AudioOutput"}};
    for (const auto& bus : buses) {
        BusInfo info{};
        ASSERT_EQ(component->getBusInfo(kAudio, bus.dir, 0, info), kResultTrue);
        EXPECT_EQ(narrow(info.name), bus.name);
        EXPECT_EQ(info.channelCount, 2);
        EXPECT_EQ(info.busType, kMain);
        // kDefaultActive is the only flag set, so both buses are active without the host switching
        // them on.
        EXPECT_EQ(info.flags, static_cast<uint32>(BusInfo::kDefaultActive));
        SpeakerArrangement arrangement = 0;
        ASSERT_EQ(plugin->processor()->getBusArrangement(bus.dir, 0, arrangement), kResultTrue);
        EXPECT_EQ(arrangement, SpeakerArr::kStereo);
    }
    BusInfo none{};
    // Index 1 is past the single input bus and must not report success.
    EXPECT_NE(component->getBusInfo(kAudio, kInput, 1, none), kResultTrue);
}

TEST_F(BundleTest, BusArrangementsTheSameOnBothSidesUpTo24Speakers) {
    // Each set bit of an arrangement is one speaker: (1 << 24) - 1 sets bits 0 to 23, 24 speakers,
    // and the 25-bit mask just exceeds the limit.
    const SpeakerArrangement speakers24 = (SpeakerArrangement(1) << 24) - 1;
    const SpeakerArrangement speakers25 = (SpeakerArrangement(1) << 25) - 1;
    const struct {
        const char* what;
        std::vector<SpeakerArrangement> ins, outs;
        tresult result;
    } cases[] = {
        {"mono", {SpeakerArr::kMono}, {SpeakerArr::kMono}, kResultTrue},
        {"stereo", {SpeakerArr::kStereo}, {SpeakerArr::kStereo}, kResultTrue},
        {"5.1", {SpeakerArr::k51}, {SpeakerArr::k51}, kResultTrue},
        {"24 speakers", {speakers24}, {speakers24}, kResultTrue},
        {"25 speakers", {speakers25}, {speakers25}, kResultFalse},
        {"mono in, stereo out", {SpeakerArr::kMono}, {SpeakerArr::kStereo}, kResultFalse},
        {"side chain", {SpeakerArr::kStereo, SpeakerArr::kStereo}, {SpeakerArr::kStereo}, kResultFalse},
        {"two outputs", {SpeakerArr::kStereo}, {SpeakerArr::kStereo, SpeakerArr::kStereo}, kResultFalse},
        {"no input", {}, {SpeakerArr::kStereo}, kResultFalse},
    };
    // The rejected cases show the rule: exactly one bus on each side, with the same arrangement on
    // both.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SpeakerArrangement> ins = c.ins, outs = c.outs;
        EXPECT_EQ(plugin->processor()->setBusArrangements(ins.data(), int32(ins.size()), outs.data(),
                                                          int32(outs.size())),
                  c.result);
        // Only accepted arrangements are read back; after a refusal the test checks nothing about
        // what the buses hold.
        if (c.result == kResultTrue) {
            SpeakerArrangement in = 0, out = 0;
            plugin->processor()->getBusArrangement(kInput, 0, in);
            plugin->processor()->getBusArrangement(kOutput, 0, out);
            EXPECT_EQ(in, c.ins[0]);
            EXPECT_EQ(out, c.outs[0]);
        }
    }
}

TEST_F(BundleTest, SampleSizesLatencyAndTail) {
    IAudioProcessor* processor = plugin->processor();
    EXPECT_EQ(processor->canProcessSampleSize(kSample32), kResultTrue);
    EXPECT_EQ(processor->canProcessSampleSize(kSample64), kResultTrue);
    // The SDK's sample sizes are kSample32 and kSample64, so 7 names neither and is refused, both
    // here and by setupProcessing.
    EXPECT_EQ(processor->canProcessSampleSize(7), kResultFalse);
    EXPECT_EQ(plugin->setupProcessing(48000.0, 512, kSample64), kResultOk);
    EXPECT_EQ(plugin->setupProcessing(48000.0, 512, 7), kResultFalse);
    EXPECT_EQ(processor->getLatencySamples(), 0u);
    // The tail is ten seconds at the rate the last activation gave the effect.
    ASSERT_EQ(plugin->setActive(true), kResultOk);
    // Ten seconds at 48000 Hz gives 480000 samples.
    EXPECT_EQ(processor->getTailSamples(), 480000u);
    EXPECT_EQ(plugin->setActive(false), kResultOk);
    EXPECT_EQ(plugin->setupProcessing(96000.0, 512, kSample32), kResultOk);
    // A new rate set up while inactive does not change the tail yet; only activation at 96000 Hz
    // doubles it to 960000.
    EXPECT_EQ(processor->getTailSamples(), 480000u);
    ASSERT_EQ(plugin->setActive(true), kResultOk);
    EXPECT_EQ(processor->getTailSamples(), 960000u);
    plugin->setActive(false);
}

TEST_F(BundleTest, ReverbInBothSampleSizesAndTheSameSoundFromBoth) {
    StereoBlock<float> block32(256);
    StereoBlock<double> block64(256);
    ASSERT_TRUE(plugin->start(48000.0, 256, kSample32));
    // The engine fades in over its first quarter second.
    const double energy32 = runTone(*plugin, block32, 80);
    plugin->stop();
    // A fresh instance runs the 64-bit path from the same starting state, so the two energies can
    // be compared within 0.1 %.
    auto other = secondInstance();
    ASSERT_TRUE(other->start(48000.0, 256, kSample64));
    const double energy64 = runTone(*other, block64, 80);
    EXPECT_GT(energy32, 1.0);
    EXPECT_FALSE(block32.outputEqualsInput());
    EXPECT_NEAR(energy64, energy32, energy32 * 1e-3);
}

TEST_F(BundleTest, BypassCopiesTheInputFromAHalfUp) {
    const struct {
        double value;
        bool bypassed;
    } cases[] = {{0.0, false}, {0.49, false}, {0.5, true}, {1.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // A new instance for each value keeps one case's bypass from carrying into the next.
        auto instance = secondInstance();
        ASSERT_TRUE(instance->start(44100.0, 128));
        StereoBlock<float> block(128);
        for (int b = 0; b < 4; ++b) {
            // The bypass value is queued again for every block and takes effect within the block
            // that carries it, so even the first block compares exactly.
            instance->queueParameter(kBypass, c.value);
            block.fillTone(0.5, b * 128);
            ASSERT_EQ(instance->process(block.in, block.out, 2, 128), kResultOk);
            EXPECT_EQ(block.outputEqualsInput(), c.bypassed);
        }
    }
}

TEST_F(BundleTest, Bypass64BitCopiesExactly) {
    ASSERT_TRUE(plugin->start(44100.0, 64, kSample64));
    StereoBlock<double> block(64);
    plugin->queueParameter(kBypass, 1.0);
    // The 64-bit path must also copy bit for bit, with no round trip through float.
    block.fillTone(0.7);
    ASSERT_EQ(plugin->processDouble(block.in, block.out, 2, 64), kResultOk);
    EXPECT_TRUE(block.outputEqualsInput());
}

TEST_F(BundleTest, AutomationReachesTheSound) {
    // Output at 0 silences the plug-in once its gain smoothing has settled.
    ASSERT_TRUE(plugin->start(44100.0, 512));
    StereoBlock<float> block(512);
    const double loud = runTone(*plugin, block, 40);
    // Two points in one block: 0.3 at frame 0, then 0.0 at frame 100, so the automation inside a
    // block is read, not only its first value.
    plugin->queueParameter(kOutputGain, 0.3, 0);
    plugin->queueParameter(kOutputGain, 0.0, 100);
    const double quiet = runTone(*plugin, block, 40);
    EXPECT_GT(loud, 1.0);
    // 40 blocks of 512 frames (about 0.46 s at 44100 Hz) leave time for the smoothing to reach
    // silence.
    EXPECT_LT(quiet, loud * 1e-4);
}

TEST_F(BundleTest, MeterAndHeartbeatAfterEveryAudioBlock) {
    ASSERT_TRUE(plugin->start(44100.0, 256));
    StereoBlock<float> block(256);
    for (int b = 1; b <= 1001; ++b) {
        block.fillTone(0.5, b * 256);
        ASSERT_EQ(plugin->process(block.in, block.out, 2, 256), kResultOk);
        ParamValue meter = -1.0, heartbeat = -1.0;
        ASSERT_TRUE(plugin->outputChanges().lastValue(kMeter, meter));
        ASSERT_TRUE(plugin->outputChanges().lastValue(kHeartbeat, heartbeat));
        EXPECT_GE(meter, 0.0);
        EXPECT_LE(meter, 1.0);
        // Each audio block reports exactly two output values, the meter and the heartbeat, and
        // nothing else.
        EXPECT_EQ(plugin->outputChanges().count(), 2);
        // 0.001 per block, back to 0 after 0.999: a period of 1000 blocks.
        if (b < 1000) {
            // Block b reports b × 0.001, e.g. block 500 gives 0.5.
            EXPECT_NEAR(heartbeat, b * 0.001, 1e-9) << "block " << b;
        } else if (b == 1000) {
            EXPECT_EQ(heartbeat, 0.0);
        } else {
            EXPECT_NEAR(heartbeat, 0.001, 1e-12);
        }
        if (b > 40 && b < 50) {
            // By block 41 about 10500 samples of the tone have passed, so the meter is expected
            // above zero from then on.
            EXPECT_GT(meter, 0.0) << "a loud tone shows on the meter";
        }
    }
}

TEST_F(BundleTest, ParameterOnlyBlocksMoveNoOutput) {
    ASSERT_TRUE(plugin->start(44100.0, 256));
    StereoBlock<float> block(256);
    block.fillTone(0.5);
    ASSERT_EQ(plugin->process(block.in, block.out, 2, 256), kResultOk);
    plugin->queueParameter(kBypass, 1.0);
    // A block without audio still reads the queued bypass but reports no output values.
    ASSERT_EQ(plugin->processParametersOnly(), kResultOk);
    EXPECT_EQ(plugin->outputChanges().count(), 0);
    // The change still arrived, and the heartbeat continues where it stood.
    ASSERT_EQ(plugin->process(block.in, block.out, 2, 256), kResultOk);
    EXPECT_TRUE(block.outputEqualsInput());
    ParamValue heartbeat = 0.0;
    ASSERT_TRUE(plugin->outputChanges().lastValue(kHeartbeat, heartbeat));
    // The first block set the heartbeat to 0.001; the parameter-only block did not advance it, so
    // the next audio block gives 0.002 instead of 0.003.
    EXPECT_NEAR(heartbeat, 0.002, 1e-12);
}

TEST_F(BundleTest, MonoArrangementProcessesOneChannel) {
    ASSERT_TRUE(plugin->start(44100.0, 128, kSample32, SpeakerArr::kMono));
    std::vector<float> in(128, 0.25f), out(128, 0.0f);
    float* ins[1] = {in.data()};
    float* outs[1] = {out.data()};
    plugin->queueParameter(kBypass, 1.0);
    // With the mono arrangement the process call passes a single channel, and bypass copies it
    // unchanged.
    ASSERT_EQ(plugin->process(ins, outs, 1, 128), kResultOk);
    EXPECT_EQ(out, in);
}

TEST_F(BundleTest, ControllerMessagesReachTheEffectAtTheNextBlock) {
    // Output (10) to 0.
    const std::vector<unsigned char> bytes = ostrel::test::parameterMessageBytes(kOutputGain, 0.0);

    ASSERT_TRUE(plugin->start(44100.0, 512));
    StereoBlock<float> block(512);
    const double loud = runTone(*plugin, block, 40);
    ASSERT_GT(loud, 1.0);

    FUnknownPtr<IConnectionPoint> point(plugin->component());
    ASSERT_TRUE(point);
    IPtr<IMessage> message = owned(allocateMessage(&plugin->hostContext()));
    ASSERT_TRUE(message);
    // The message is taken only with this id and a binary attribute of this name; the payload sets
    // Output to 0 as the next blocks show.
    message->setMessageID("CntToProc");
    message->getAttributes()->setBinary("MyCntData", bytes.data(), uint32(bytes.size()));
    EXPECT_EQ(point->notify(message), kResultOk);
    const double quiet = runTone(*plugin, block, 40);
    // The value sent by message silences the output the same way automation does.
    EXPECT_LT(quiet, loud * 1e-4);

    IPtr<IMessage> bare = owned(allocateMessage(&plugin->hostContext()));
    bare->setMessageID("CntToProc");
    // The right id without the binary attribute is answered with kResultFalse, while a null
    // message is kInvalidArgument.
    EXPECT_EQ(point->notify(bare), kResultFalse);
    EXPECT_EQ(point->notify(nullptr), kInvalidArgument);
}
