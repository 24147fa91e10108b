// The audio path of the bundle allocates nothing and takes no locks, with everything a block can
// carry: automation, bypass, a restored state and controller messages waiting, output values.
// Also: states restored and messages sent on the main thread while the audio thread runs.
#include "BundleFixture.h"

#include "RealtimeGuard.h"
#include "WaitFor.h"

#include "pluginterfaces/vst/ivstmessage.h"

#include <atomic>
#include <cstring>
#include <thread>

using ostrel::test::RealtimeGuard;

namespace {
std::vector<char> stateBytes(double value, double bypass) {
    return ostrel::test::doublesAsBytes(ostrel::test::stateValues(value, bypass));
}

void sendParameterMessage(ostrel::vst::VST3Plugin& plugin, int32_t id, double value) {
    const std::vector<unsigned char> bytes = ostrel::test::parameterMessageBytes(id, value);
    FUnknownPtr<IConnectionPoint> point(plugin.component());
    IPtr<IMessage> message = owned(allocateMessage(&plugin.hostContext()));
    message->setMessageID("CntToProc");
    message->getAttributes()->setBinary("MyCntData", bytes.data(), uint32(bytes.size()));
    point->notify(message);
}
} // namespace

TEST_F(BundleTest, AudioPathNeitherAllocatesNorLocks) {
    for (int32 sampleSize : {kSample32, kSample64}) {
        SCOPED_TRACE(sampleSize);
        auto instance = secondInstance();
        ASSERT_TRUE(instance->start(48000.0, 512, sampleSize));
        StereoBlock<float> block32(512);
        StereoBlock<double> block64(512);
        block32.fillTone(0.5);
        block64.fillTone(0.5);
        // Warm up: the first blocks may set up what the engine keeps.
        for (int b = 0; b < 4; ++b)
            sampleSize == kSample32 ? instance->process(block32.in, block32.out, 2, 512)
                                    : instance->processDouble(block64.in, block64.out, 2, 512);

        const std::vector<char> state = stateBytes(0.3, 0.0);
        for (int b = 0; b < 64; ++b) {
            // Main-thread work between blocks: a state restore and a controller message.
            if (b % 16 == 3)
                instance->setComponentState(state.data(), state.size());
            if (b % 16 == 7)
                sendParameterMessage(*instance, 9, 0.5);
            for (ParamID id = 0; id < 16; ++id)
                instance->queueParameter(id, 0.5 + 0.4 * ((b + id) % 3 - 1), (b * 7 + id) % 512);
            instance->queueParameter(45, b % 32 < 16 ? 0.0 : 1.0);
            RealtimeGuard guard;
            if (sampleSize == kSample32)
                instance->process(block32.in, block32.out, 2, 512);
            else
                instance->processDouble(block64.in, block64.out, 2, 512);
            instance->processParametersOnly();
            ASSERT_EQ(guard.allocations(), 0) << "block " << b;
            ASSERT_EQ(guard.locks(), 0) << "block " << b;
        }
    }
}

class BundleThreads : public BundleTest {};

// Blocks of 64 frames processed on a thread of their own, as a host's audio thread does, until
// stopped.
class AudioThread {
public:
    explicit AudioThread(ostrel::vst::VST3Plugin& plugin)
        : thread([this, &plugin] {
              StereoBlock<float> block(64);
              block.fillTone(0.5);
              while (!stop.load()) {
                  plugin.process(block.in, block.out, 2, 64);
                  blocks.fetch_add(1);
              }
          }) {}
    ~AudioThread() { stopAfterMoreBlocks(0); }
    // Stops once a few more blocks ran, so whatever the main thread handed over before has been
    // taken; whether they ran within the bound (it stops either way).
    bool stopAfterMoreBlocks(int count = 4) {
        if (!thread.joinable())
            return true;
        const int seen = blocks.load();
        const bool ran = ostrel::test::waitFor([&] { return blocks.load() >= seen + count; });
        stop.store(true);
        thread.join();
        return ran;
    }

private:
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread thread;
};

TEST_F(BundleThreads, StateRestoredWhileTheAudioThreadRuns) {
    ASSERT_TRUE(plugin->start(44100.0, 64));
    AudioThread audio(*plugin);
    for (int i = 0; i < 400; ++i) {
        const std::vector<char> bytes = stateBytes((i % 10) / 10.0, i % 2);
        EXPECT_EQ(plugin->setComponentState(bytes.data(), bytes.size()), kResultOk);
        // The controller's messages cross to the same audio thread meanwhile (with the value the
        // last state gives, so the state read back stays the last one).
        if (i % 4 == 0)
            sendParameterMessage(*plugin, 9, 0.75);
    }
    const std::vector<char> last = stateBytes(0.75, 1.0);
    ASSERT_EQ(plugin->setComponentState(last.data(), last.size()), kResultOk);
    // Let the audio thread take the last state.
    ASSERT_TRUE(audio.stopAfterMoreBlocks());

    std::vector<char> state;
    ASSERT_TRUE(plugin->componentState(state));
    EXPECT_EQ(state, last);
    StereoBlock<float> block(64);
    block.fillTone(0.25);
    ASSERT_EQ(plugin->process(block.in, block.out, 2, 64), kResultOk);
    EXPECT_TRUE(block.outputEqualsInput());
}

TEST_F(BundleThreads, ControllerStatesRestoredWhileTheAudioThreadRuns) {
    // Controller states whose values the processor lacks: each restore sends them across.
    std::vector<std::vector<char>> states;
    for (double decay : {0.25, 0.75}) {
        auto source = secondInstance();
        source->controller()->setParamNormalized(3, decay);
        source->controller()->setParamNormalized(kBypass, decay > 0.5 ? 1.0 : 0.0);
        states.emplace_back();
        ASSERT_TRUE(source->controllerState(states.back()));
    }
    ASSERT_TRUE(plugin->start(44100.0, 64));
    AudioThread audio(*plugin);
    for (int i = 0; i < 201; ++i) {
        const std::vector<char>& state = states[size_t(i % 2)];
        EXPECT_EQ(plugin->setControllerState(state.data(), state.size()), kResultOk);
    }
    // Let the audio thread take the last values.
    ASSERT_TRUE(audio.stopAfterMoreBlocks());

    // The last state (Decay 0.25, bypass off) holds on both sides.
    EXPECT_EQ(plugin->controller()->getParamNormalized(3), 0.25);
    std::vector<char> processor;
    ASSERT_TRUE(plugin->componentState(processor));
    double decay = 0.0;
    double bypass = 1.0;
    std::memcpy(&decay, processor.data() + 3 * sizeof(double), sizeof decay);
    std::memcpy(&bypass, processor.data() + 16 * sizeof(double), sizeof bypass);
    EXPECT_EQ(decay, 0.25);
    EXPECT_EQ(bypass, 0.0);
    StereoBlock<float> block(64);
    block.fillTone(0.25);
    ASSERT_EQ(plugin->process(block.in, block.out, 2, 64), kResultOk);
    EXPECT_FALSE(block.outputEqualsInput()) << "the processor still bypasses";
}
