// The built bundle "KVS Ostrel.aaxplugin" as an AAX host drives it, through our test host: entry
// points, registration, the three stem layouts at the host rates, the same sound as the VST 3
// plug-in, bypass, chunks, the audio path's real-time rules, and 100 instances that leave
// nothing behind.
#include "AAXBundleFixture.h"
#include "HeapInUse.h"
#include "RealtimeGuard.h"
#include "format/aax/sdk/AAX_Exports.h"
#include "format/aax/sdk/AAX_IEffectParameters.h"
#include "format/aax/sdk/AAX_SPlugInChunk.h"
#include "tools/aaxhost/AAXInstance.h"
#include "tools/aaxhost/AAXModule.h"
#include "tools/vst3host/VST3Module.h"
#include "tools/vst3host/VST3Plugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using ostrel::test::AAXBundleTest;
using ostrel::test::kMonoToMono;
using ostrel::test::kMonoToStereo;
using ostrel::test::kStereoToStereo;
using ostrel::test::RealtimeGuard;
using ostrel::vst::AAXInstance;
using ostrel::vst::AAXModule;
using ostrel::vst::EchoMode;
using ostrel::vst::StoredChunk;

// Host identifier of the bypass control; the registration lists it first, ahead of the numbered
// parameters.
constexpr char kBypass[] = "MasterBypassID";

// Host parameters the sound tests set: values a float holds exactly, none of them a start value.
const struct {
    int id;
    const char* identifier;
    double value;
} kSoundSettings[] = {
    {2, "2: PreDelay", 0.125},  {3, "3: Decay", 0.75},      {4, "4: HighDamp", 0.375},
    {5, "5: LowFreq", 0.25},    {6, "6: LowGain", 0.625},   {7, "7: HighFreq", 0.875},
    {8, "8: HighGain", 0.4375}, {9, "9: Mix", 0.5},         {10, "10: Output", 0.5625},
    {11, "11: Size", 1.0},      {12, "12: Width", 0.75},    {13, "13: Variation", 0.5},
    {14, "14: MidFreq", 0.25},  {15, "15: MidGain", 0.625},
};

// Channels of a signal in blocks: a decaying pair of tones, different on each input.
struct Signal {
    // Allocates every channel once at the full frame count; frames may later be lowered, so
    // shorter blocks reuse the same buffers.
    Signal(int inputs, int outputs, int frames)
        : frames(frames), data(inputs + outputs, std::vector<float>(frames)) {
        for (int c = 0; c < inputs; ++c)
            in.push_back(data[c].data());
        for (int c = 0; c < outputs; ++c)
            out.push_back(data[inputs + c].data());
    }
    // Frame t of input c is 0.5·sin(t·(0.031+0.017c))·e^(−2e-6·t), with t counted from start, so
    // consecutive blocks continue one signal; t = 0 gives 0 on every input, and input 1 advances
    // 0.048 rad per frame.
    void fill(long long start) {
        for (std::size_t c = 0; c < in.size(); ++c)
            for (int i = 0; i < frames; ++i) {
                const double t = static_cast<double>(start + i);
                in[c][i] = static_cast<float>(0.5 * std::sin(t * (0.031 + 0.017 * c)) * std::exp(-t * 2e-6));
            }
    }
    void silence() {
        for (float* channel : in)
            std::fill(channel, channel + frames, 0.0f);
    }
    int frames;
    std::vector<std::vector<float>> data;
    std::vector<float*> in;
    std::vector<float*> out;
};

// Largest absolute sample value, 0 when frames is 0.
float peakOf(const float* samples, int frames) {
    float peak = 0.0f;
    for (int i = 0; i < frames; ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

} // namespace

TEST_F(AAXBundleTest, EntryPoints) {
    std::uint64_t version = 0;
    EXPECT_EQ(module->sdkVersion(&version), AAX_SUCCESS);
    EXPECT_EQ(version, kAAX_LayerVersion);
    // out starts non-null, so the checks show the entry points clear it on refusal.
    void* out = &version;
    EXPECT_EQ(module->registerComponent(0, &out), AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ(out, nullptr);
    out = &version;
    EXPECT_EQ(module->classFactory("anything", &out), AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(module->symbol("GetEffectDescriptions"), nullptr) << "only the entry points are exported";
    EXPECT_EQ(module->symbol("AAXRegisterPlugin"), nullptr);

    // canUnloadNow follows live instances: free before any exists, busy while one does, free again
    // once it is destroyed.
    EXPECT_EQ(module->canUnloadNow(), AAX_SUCCESS);
    auto alive = instance();
    EXPECT_EQ(module->canUnloadNow(), kAAX_ModuleInUse);
    alive.reset();
    EXPECT_EQ(module->canUnloadNow(), AAX_SUCCESS);
}

TEST_F(AAXBundleTest, RegistrationDescribesOneEffectWithThreeComponents) {
    const auto& description = module->description();
    ASSERT_EQ(description.effects.size(), 1u);
    EXPECT_EQ(description.manufacturer, "Korvalis");
    EXPECT_EQ(description.effects[0].names, std::vector<std::string>{"KVS Ostrel"});
    ASSERT_EQ(description.effects[0].components.size(), 3u);
    // A good registration leaves no assertion or trace with the host.
    EXPECT_TRUE(module->services().assertions().empty());
    EXPECT_TRUE(module->services().traces().empty());

    // The bundle holds the page tables it names.
    EXPECT_FALSE(ostrel::test::TempHome::readText(std::string(OSTREL_AAX_BUNDLE) +
                                                  "/Contents/Resources/KVSOstrelPageTables.xml")
                     .empty());

    auto made = instance();
    std::vector<std::string> ids;
    std::int32_t count = 0;
    made->parameters()->GetNumberOfParameters(&count);
    for (std::int32_t i = 0; i < count; ++i) {
        char id[64] = {};
        made->parameters()->GetParameterIDFromIndex(i, id, sizeof id);
        ids.push_back(id);
    }
    // The bypass comes first, then the numbered parameters in id order.
    EXPECT_EQ(ids, (std::vector<std::string>{kBypass, "0: Power", "2: PreDelay", "3: Decay", "4: HighDamp",
                                             "5: LowFreq", "6: LowGain", "7: HighFreq", "8: HighGain",
                                             "9: Mix", "10: Output", "11: Size", "12: Width", "13: Variation",
                                             "14: MidFreq", "15: MidGain"}));
}

TEST_F(AAXBundleTest, AFailedRegistrationIsTracedToTheHost) {
    ostrel::vst::DescriptionFaults faults;
    // The host is told to give no effect descriptor; the module still loads, and the refusal shows
    // in the result and in one trace.
    faults.noEffectDescriptor = true;
    std::string error;
    auto refused = AAXModule::load(OSTREL_AAX_BUNDLE, error, faults);
    ASSERT_TRUE(refused) << error;
    EXPECT_EQ(refused->registrationResult(), AAX_ERROR_NULL_OBJECT);
    EXPECT_TRUE(refused->description().effects.empty());
    EXPECT_EQ(refused->services().traces(),
              std::vector<std::string>{"AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT"});
}

TEST_F(AAXBundleTest, ThreeStemLayoutsAtEveryHostRateAndBlockSize) {
    const float rates[] = {44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f};
    const int blockSizes[] = {1, 17, 64, 333, 512, 2048};
    const struct {
        int component, inputs, outputs;
    } layouts[] = {{kMonoToMono, 1, 1}, {kStereoToStereo, 2, 2}, {kMonoToStereo, 1, 2}};
    for (const auto& layout : layouts) {
        for (float rate : rates) {
            SCOPED_TRACE(std::to_string(layout.component) + " at " + std::to_string(rate));
            auto made = instance(layout.component);
            ASSERT_EQ(made->inputChannels(), layout.inputs);
            ASSERT_EQ(made->outputChannels(), layout.outputs);
            // Half a second, in blocks of changing sizes; the last 2048 frames are looked at.
            const long long total = static_cast<long long>(rate * 0.5);
            long long done = 0;
            Signal signal(layout.inputs, layout.outputs, 2048);
            double energy[2] = {};
            bool finite = true;
            for (int b = 0; done < total; ++b) {
                // Once 2048 frames or fewer remain, the block is a full 2048, so the last block
                // always fills the buffer and may run past total by up to 2047 frames.
                const int frames = done + 2048 >= total ? 2048 : blockSizes[b % 6];
                signal.frames = frames;
                signal.fill(done);
                made->process(signal.in.data(), signal.out.data(), frames, rate);
                done += frames;
                for (int o = 0; o < layout.outputs; ++o) {
                    // Energy is reset on every block, so after the loop it holds only the last
                    // block's energy.
                    energy[o] = 0.0;
                    for (int i = 0; i < frames; ++i) {
                        finite = finite && std::isfinite(signal.out[o][i]);
                        energy[o] += double(signal.out[o][i]) * signal.out[o][i];
                    }
                }
            }
            EXPECT_TRUE(finite);
            for (int o = 0; o < layout.outputs; ++o)
                EXPECT_GT(energy[o], 1.0) << "output " << o;
            EXPECT_GT(made->meter(0), 0.0f);
            EXPECT_GT(made->meter(1), 0.0f);
            // The third meter must lie between 0.1 and 1.1.
            EXPECT_GE(made->meter(2), 0.1f);
            EXPECT_LE(made->meter(2), 1.1f);
        }
    }
}

TEST_F(AAXBundleTest, TheSameSoundAsTheVST3PluginForTheSameParameters) {
    std::string error;
    auto vst3 = ostrel::vst::VST3Module::load(OSTREL_VST3_BUNDLE, error);
    ASSERT_TRUE(vst3) << error;
    const struct {
        int component;
        int channels;
        Steinberg::Vst::SpeakerArrangement arrangement;
        double rate;
        int block;
    } cases[] = {
        {kStereoToStereo, 2, Steinberg::Vst::SpeakerArr::kStereo, 44100.0, 512},
        {kStereoToStereo, 2, Steinberg::Vst::SpeakerArr::kStereo, 96000.0, 128},
        {kStereoToStereo, 2, Steinberg::Vst::SpeakerArr::kStereo, 192000.0, 1024},
        {kMonoToMono, 1, Steinberg::Vst::SpeakerArr::kMono, 48000.0, 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels at " + std::to_string(c.rate));
        auto aax = instance(c.component);
        ostrel::vst::VST3Plugin plugin(*vst3);
        ASSERT_TRUE(plugin.create(error)) << error;
        ASSERT_TRUE(plugin.start(c.rate, c.block, Steinberg::Vst::kSample32, c.arrangement));
        for (const auto& setting : kSoundSettings) {
            // Both plug-ins get the same values: the AAX instance by identifier, the VST 3 plug-in
            // by numeric id.
            aax->hostUpdate(setting.identifier, setting.value);
            plugin.queueParameter(static_cast<Steinberg::Vst::ParamID>(setting.id), setting.value);
        }

        Signal fromAAX(c.channels, c.channels, c.block);
        Signal fromVST3(c.channels, c.channels, c.block);
        double largestDifference = 0.0;
        double energy = 0.0;
        // Whole blocks in 0.75 s; at 44100 Hz with 512 frames, 33075 / 512 gives 64 blocks.
        const int blocks = static_cast<int>(c.rate * 0.75) / c.block;
        for (int b = 0; b < blocks; ++b) {
            fromAAX.fill(static_cast<long long>(b) * c.block);
            fromVST3.fill(static_cast<long long>(b) * c.block);
            aax->process(fromAAX.in.data(), fromAAX.out.data(), c.block, static_cast<float>(c.rate));
            ASSERT_EQ(plugin.process(fromVST3.in.data(), fromVST3.out.data(), c.channels, c.block),
                      Steinberg::kResultOk);
            for (int o = 0; o < c.channels; ++o)
                for (int i = 0; i < c.block; ++i) {
                    largestDifference = std::max(
                        largestDifference, std::fabs(double(fromAAX.out[o][i]) - double(fromVST3.out[o][i])));
                    energy += double(fromAAX.out[o][i]) * fromAAX.out[o][i];
                }
        }
        plugin.stop();
        plugin.shutdown();
        // Energy above 10 rules out two silent outputs, and the difference must be exactly zero,
        // not within a tolerance.
        EXPECT_GT(energy, 10.0);
        EXPECT_EQ(largestDifference, 0.0);
    }
}

TEST_F(AAXBundleTest, BypassCopiesTheInputAndStillMeters) {
    auto made = instance();
    made->hostUpdate(kBypass, 1.0);
    Signal signal(2, 2, 256);
    for (int b = 0; b < 4; ++b) {
        signal.fill(b * 256);
        made->process(signal.in.data(), signal.out.data(), 256, 48000.0f);
        // data[2] and data[3] are the outputs, since the two inputs come first.
        EXPECT_EQ(signal.data[2], signal.data[0]);
        EXPECT_EQ(signal.data[3], signal.data[1]);
        // Meter 0 is the input peak and meter 1 the output peak, compared exactly on every
        // bypassed block.
        EXPECT_EQ(made->meter(0), peakOf(signal.in[0], 256));
        EXPECT_EQ(made->meter(1), peakOf(signal.out[0], 256));
    }
    made->hostUpdate(kBypass, 0.0);
    signal.fill(1024);
    made->process(signal.in.data(), signal.out.data(), 256, 48000.0f);
    EXPECT_NE(signal.data[2], signal.data[0]);
}

TEST_F(AAXBundleTest, ChunksRestoreAnotherInstance) {
    auto saved = instance();
    // Edits the user makes on the host's controls reach the product's state as well.
    saved->userEdit("3: Decay", 0.875);
    saved->userEdit("12: Width", 0.25);
    // Pushes the queued user edits through, so the saved chunks hold them.
    saved->deliverAutomation();
    std::vector<StoredChunk> chunks;
    ASSERT_EQ(saved->saveChunks(chunks), AAX_SUCCESS);
    ASSERT_EQ(chunks.size(), 2u);

    auto restored = instance();
    ASSERT_EQ(restored->restoreChunks(chunks), AAX_SUCCESS);
    restored->deliverAutomation();
    EXPECT_DOUBLE_EQ(restored->parameterValue("3: Decay"), 0.875);
    EXPECT_DOUBLE_EQ(restored->parameterValue("12: Width"), 0.25);

    // Chunks 'All ' that are too short or that the product refuses change nothing.
    const unsigned char bytes[12] = {1, 2, 3, 4};
    // 11 bytes and 12 bytes are refused with different errors, and afterwards no automation is
    // queued and Decay keeps its restored value.
    EXPECT_EQ(restored->setChunk(AAXInstance::makeChunk(chunks[1].id, bytes, 11)), AAX_ERROR_NOT_INITIALIZED);
    EXPECT_EQ(restored->setChunk(AAXInstance::makeChunk(chunks[1].id, bytes, 12)),
              AAX_ERROR_INCORRECT_CHUNK_SIZE);
    EXPECT_EQ(restored->deliverAutomation(), 0);
    EXPECT_DOUBLE_EQ(restored->parameterValue("3: Decay"), 0.875);
}

TEST_F(AAXBundleTest, TheAudioPathNeitherAllocatesNorLocks) {
    for (int component : {kMonoToMono, kStereoToStereo, kMonoToStereo}) {
        SCOPED_TRACE(component);
        auto made = instance(component, EchoMode::synchronous);
        std::vector<StoredChunk> chunks;
        // Saved before any audio, so the mid-run restores bring back the starting state.
        ASSERT_EQ(made->saveChunks(chunks), AAX_SUCCESS);
        Signal signal(made->inputChannels(), made->outputChannels(), 512);
        signal.fill(0);
        // Four blocks run outside any guard before the checked blocks.
        for (int b = 0; b < 4; ++b)
            made->process(signal.in.data(), signal.out.data(), 512, 48000.0f);
        for (int b = 0; b < 64; ++b) {
            // The host's other threads between blocks: automation, a restored state, the timer.
            for (const auto& setting : kSoundSettings)
                made->hostUpdate(setting.identifier, b % 2 ? setting.value : 1.0 - setting.value);
            // Bypass is on for blocks 8 to 15 of every 16.
            made->hostUpdate(kBypass, b % 16 < 8 ? 0.0 : 1.0);
            // A restore lands on blocks 5, 21, 37 and 53.
            if (b % 16 == 5)
                made->restoreChunks(chunks);
            made->deliverPackets();
            made->runTimer();
            // The rate changes only at block 32 and goes back at 33.
            const float rate = b == 32 ? 96000.0f : 48000.0f;
            // The guard counts only during its own lifetime, so the host-thread calls above are
            // not counted.
            RealtimeGuard guard;
            made->processOnAudioThread(signal.in.data(), signal.out.data(), 512, rate);
            ASSERT_EQ(guard.allocations(), 0) << "block " << b;
            ASSERT_EQ(guard.locks(), 0) << "block " << b;
        }
    }
}

TEST_F(AAXBundleTest, AHundredInstancesLeaveNothingBehind) {
    // One round first: the first instance builds what the module keeps while instances exist.
    const auto round = [this](int n) {
        // n mod 3 picks the component; n mod 2 picks the echo mode and the rate, 44100 Hz for odd
        // n and 96000 Hz for even.
        auto made = instance(n % 3, n % 2 ? EchoMode::synchronous : EchoMode::asynchronous);
        Signal signal(made->inputChannels(), made->outputChannels(), 256);
        signal.fill(n);
        for (int reset = 0; reset < 3; ++reset) {
            for (int b = 0; b < 3; ++b)
                made->process(signal.in.data(), signal.out.data(), 256, n % 2 ? 44100.0f : 96000.0f);
            made->runTimer();
            // Three resets, each after three processed blocks and a timer run.
            ASSERT_EQ(made->resetFields(), AAX_SUCCESS);
        }
        std::vector<StoredChunk> chunks;
        made->saveChunks(chunks);
        made->restoreChunks(chunks);
        made->deliverAutomation();
    };
    // A processor left behind holds its engine's buffers, far more than this.
    ostrel::test::expectNoHeapGrowth(100, 64 * 1024, round);
    // Every instance has been destroyed by now, so the module reports it can unload.
    EXPECT_EQ(module->canUnloadNow(), AAX_SUCCESS);
    // Under AddressSanitizer, LeakSanitizer reports what is left when the test ends.
}
