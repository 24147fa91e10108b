// The processor component's own rules, around a product effect that records what it is asked.
#include "FakeEffect.h"

#include "format/vst3/KVSVST3EffectWrapper.h"
#include "format/vst3/KVSVST3MasterAudioEffect.h"
#include "tools/vst3host/HostParameterChanges.h"

#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"
#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Korvalis::KVSVST3EffectWrapper;
using ostrel::test::EffectCall;
using ostrel::test::FakeEffect;
using ostrel::test::FakeEffectLog;
using ostrel::vst::HostParameterChanges;

namespace {

// Fixture that wraps a FakeEffect logging into `log`, initializes the wrapper against a host
// application, and offers helpers to run one audio block and to set or read back the state as raw
// doubles.
class EffectWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake effect appends every call it receives to `log`, which each test compares
        // against the calls it expects.
        wrapper = new KVSVST3EffectWrapper(new FakeEffect(log));
        // Gives the log the wrapper's master audio effect, so a test can later ask it for the time
        // info it currently holds.
        log.link = wrapper->masterAudioEffect();
        // The wrapper is initialized once here, so every test's process, setState or notify call
        // comes after initialize.
        ASSERT_EQ(wrapper->initialize(host), kResultOk);
        // Both tables point into the fixture arrays, so tests can check that the effect was handed
        // exactly these channel addresses.
        for (int c = 0; c < 2; ++c) {
            inputs[c] = in[c];
            outputs[c] = out[c];
        }
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: terminate first, then drop the reference taken by new.
        wrapper->terminate();
        wrapper->release();
    }

    // One 32-bit block of `frames` on a stereo bus, with the given changes.
    tresult block(int frames = 16, int32 numOutputs = 1, ProcessContext* context = nullptr,
                  int32 busChannels = 2) {
        AudioBusBuffers inBus, outBus;
        inBus.numChannels = busChannels;
        inBus.channelBuffers32 = inputs;
        outBus.numChannels = busChannels;
        outBus.channelBuffers32 = outputs;
        // Both channel bits are set before the call, so silenceFlagsAfter shows whether process
        // cleared them.
        outBus.silenceFlags = 3;
        ProcessData data;
        data.symbolicSampleSize = kSample32;
        data.numSamples = frames;
        data.numInputs = 1;
        data.numOutputs = numOutputs;
        data.inputs = &inBus;
        // With numOutputs at zero the block carries no output bus at all, the case
        // BlockWithoutOutputBusOnlyTakesChanges relies on.
        data.outputs = numOutputs ? &outBus : nullptr;
        data.inputParameterChanges = &changesIn;
        data.outputParameterChanges = &changesOut;
        data.processContext = context;
        // Output changes and the log are emptied first, so whatever they hold after process came
        // from this block alone.
        changesOut.clear();
        log.calls.clear();
        const tresult result = wrapper->process(data);
        // Input changes are cleared after the call, so points added for this block never leak into
        // the next one.
        changesIn.clear();
        // outBus lives on this stack frame, so its flags are copied out for the test to inspect.
        silenceFlagsAfter = outBus.silenceFlags;
        return result;
    }

    // Serializes the doubles raw, eight bytes each, but exposes only the first `bytes` of them, so
    // tests can hand in a cut-off stream; 17 values make 136 bytes, and passing 127 drops the last
    // byte. `bytes` must not exceed values.size() * 8.
    tresult setState(const std::vector<double>& values, size_t bytes) {
        std::vector<char> raw(values.size() * 8);
        std::memcpy(raw.data(), values.data(), raw.size());
        IPtr<MemoryStream> stream = owned(new MemoryStream(raw.data(), TSize(bytes)));
        return wrapper->setState(stream);
    }

    std::vector<double> getState() {
        IPtr<MemoryStream> stream = owned(new MemoryStream());
        EXPECT_EQ(wrapper->getState(stream), kResultOk);
        // A stream size not divisible by eight loses its trailing bytes in this division.
        std::vector<double> values(size_t(stream->getSize()) / 8);
        std::memcpy(values.data(), stream->getData(), values.size() * 8);
        return values;
    }

    HostApplication hostApplication;
    HostApplication* host = &hostApplication;
    FakeEffectLog log;
    KVSVST3EffectWrapper* wrapper = nullptr;
    HostParameterChanges changesIn, changesOut;
    // Sixteen frames per channel, matching block's default, so `frames` must stay at most 16.
    float in[2][16] = {};
    float out[2][16] = {};
    float* inputs[2];
    float* outputs[2];
    // Silence flags left on the output bus by the most recent block.
    uint64 silenceFlagsAfter = 0;
};

} // namespace

// Several points in one queue collapse to the last one, 0.9 at offset 9, and each id gets one
// setParameter in queue order ahead of processing; an id never changed reads back -1 from the
// cache, and a processed block clears the silence flags.
TEST_F(EffectWrapperTest, EachQueueGivesItsLastPointBeforeTheBlock) {
    changesIn.add(3, 0.1, 0);
    changesIn.add(3, 0.5, 5);
    changesIn.add(3, 0.9, 9);
    changesIn.add(12, 0.25, 3);
    ASSERT_EQ(block(), kResultOk);
    const std::vector<EffectCall> expected = {
        {"setParameter", 3, 0.9}, {"setParameter", 12, 0.25}, {"processFloat"}};
    EXPECT_EQ(log.calls, expected);
    EXPECT_EQ(wrapper->cachedValue(3), 0.9);
    EXPECT_EQ(wrapper->cachedValue(12), 0.25);
    EXPECT_EQ(wrapper->cachedValue(4), -1.0);
    EXPECT_EQ(silenceFlagsAfter, 0u);
}

// Bypass is on from 0.5 upward, including 7.0 above the normal range, while NaN and values below a
// half leave it off; whatever arrives is still passed to the effect's setParameter.
TEST_F(EffectWrapperTest, BypassFromAHalfAndTheValueReachesTheEffect) {
    const struct {
        double value;
        const char* entry;
    } cases[] = {{0.49, "processFloat"},
                 {0.5, "processBypassedFloat"},
                 {1.0, "processBypassedFloat"},
                 {0.0, "processFloat"},
                 {std::numeric_limits<double>::quiet_NaN(), "processFloat"},
                 {7.0, "processBypassedFloat"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        changesIn.add(45, c.value);
        ASSERT_EQ(block(), kResultOk);
        ASSERT_EQ(log.calls.size(), 2u);
        EXPECT_EQ(log.calls[0].what, "setParameter");
        EXPECT_EQ(log.calls[0].id, 45);
        // NaN never equals itself, so this only checks that a NaN stays NaN rather than comparing
        // values.
        EXPECT_EQ(std::isnan(log.calls[0].value), std::isnan(c.value));
        EXPECT_EQ(log.calls[1].what, c.entry);
    }
}

// A block with no output bus applies its parameter changes but neither processes audio nor writes
// output changes, and the heartbeat stays at 0.0 until the next full block moves it to 0.001.
TEST_F(EffectWrapperTest, BlockWithoutOutputBusOnlyTakesChanges) {
    changesIn.add(5, 0.75);
    ASSERT_EQ(block(16, 0), kResultOk);
    const std::vector<EffectCall> expected = {{"setParameter", 5, 0.75}};
    EXPECT_EQ(log.calls, expected);
    EXPECT_EQ(changesOut.count(), 0);
    EXPECT_EQ(wrapper->heartbeatValue(), 0.0);
    ASSERT_EQ(block(), kResultOk);
    EXPECT_EQ(wrapper->heartbeatValue(), 0.001);
}

// The value read back from the effect on id 37 is forced into 0..1 before it goes out: NaN, both
// infinities and negatives become 0, 1.7 becomes 1, and in-range values pass unchanged.
TEST_F(EffectWrapperTest, OutputValuesAreMadeSafe) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        double sent;
    } cases[] = {{std::numeric_limits<double>::quiet_NaN(), 0.0},
                 {inf, 0.0},
                 {-inf, 0.0},
                 {-0.2, 0.0},
                 {1.7, 1.0},
                 {0.3, 0.3},
                 {1.0, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        log.outputValue = c.value;
        ASSERT_EQ(block(), kResultOk);
        ParamValue sent = -1.0;
        ASSERT_TRUE(changesOut.lastValue(37, sent));
        EXPECT_EQ(sent, c.sent);
        int32 offset = -1;
        ParamValue value = 0.0;
        // The output value's queue is expected to be the first one, with its point at offset 0.
        ASSERT_EQ(changesOut.queueAt(0)->getPoint(0, offset, value), kResultTrue);
        EXPECT_EQ(offset, 0);
    }
    // No output value: only the heartbeat goes out.
    log.hasOutput = false;
    ASSERT_EQ(block(), kResultOk);
    EXPECT_EQ(changesOut.count(), 1);
    ParamValue heartbeat = 0.0;
    EXPECT_TRUE(changesOut.lastValue(89, heartbeat));
}

// Each one-frame block adds 0.001 to id 89 and the thousandth wraps it to zero, so seen[k] is
// ((k+1) mod 1000) / 1000: seen[998] is 0.999, seen[999] is 0, seen[1000] is 0.001.
TEST_F(EffectWrapperTest, HeartbeatPeriodIsAThousandBlocks) {
    std::vector<double> seen;
    for (int b = 0; b < 2001; ++b) {
        ASSERT_EQ(block(1), kResultOk);
        ParamValue value = -1.0;
        ASSERT_TRUE(changesOut.lastValue(89, value));
        seen.push_back(value);
    }
    // The value reached by repeated steps is compared with a tolerance; right after a wrap it must
    // be exactly 0.001.
    EXPECT_NEAR(seen[998], 0.999, 1e-12);
    EXPECT_EQ(seen[999], 0.0);
    EXPECT_EQ(seen[1000], 0.001);
    EXPECT_EQ(seen[1999], 0.0);
}

// Until an arrangement is negotiated the effect gets one channel each way with the second entry
// null; stereo gives it both, a bus with fewer channels limits it to those, a mono-in stereo-out
// request is refused and falls back to one each way, and an empty arrangement is accepted but
// skips processing.
TEST_F(EffectWrapperTest, ChannelTablesFollowTheArrangementAndTheBus) {
    // No arrangement negotiated: one channel each way.
    ASSERT_EQ(block(), kResultOk);
    EXPECT_EQ(log.inputs[0], in[0]);
    EXPECT_EQ(log.inputs[1], nullptr);
    EXPECT_EQ(log.outputs[1], nullptr);

    SpeakerArrangement stereo = SpeakerArr::kStereo;
    ASSERT_EQ(wrapper->setBusArrangements(&stereo, 1, &stereo, 1), kResultTrue);
    ASSERT_EQ(block(), kResultOk);
    EXPECT_EQ(log.inputs[1], in[1]);
    EXPECT_EQ(log.outputs[1], out[1]);
    EXPECT_EQ(log.frames, 16);

    // A bus carrying fewer channels than negotiated hands in only those.
    ASSERT_EQ(block(16, 1, nullptr, 1), kResultOk);
    EXPECT_EQ(log.inputs[0], in[0]);
    EXPECT_EQ(log.inputs[1], nullptr);
    EXPECT_EQ(log.outputs[1], nullptr);

    // A refused arrangement leaves one channel each way.
    SpeakerArrangement mono = SpeakerArr::kMono;
    EXPECT_EQ(wrapper->setBusArrangements(&mono, 1, &stereo, 1), kResultFalse);
    EXPECT_EQ(wrapper->inputChannelCount(), 1);
    EXPECT_EQ(wrapper->outputChannelCount(), 1);

    // An arrangement without speakers gives no channels: no audio, the block is still answered.
    SpeakerArrangement empty = 0;
    ASSERT_EQ(wrapper->setBusArrangements(&empty, 1, &empty, 1), kResultTrue);
    ASSERT_EQ(block(), kResultOk);
    EXPECT_TRUE(log.callsOf("processFloat").empty());
}

TEST_F(EffectWrapperTest, SetupActivationLatencyAndTail) {
    // A 64-bit realtime setup at 256 samples and 96 kHz; accepting it also resets the effect.
    ProcessSetup setup{kRealtime, kSample64, 256, 96000.0};
    EXPECT_EQ(wrapper->setupProcessing(setup), kResultOk);
    EXPECT_EQ(wrapper->currentSetup().symbolicSampleSize, kSample64);
    EXPECT_EQ((std::vector<EffectCall>{{"reset"}}), log.calls);

    // Once the effect cannot take doubles, a 64-bit setup is refused, yet its rate is still stored
    // and used by the next activation.
    log.canDouble = false;
    ProcessSetup refused{kOffline, kSample64, 128, 48000.0};
    EXPECT_EQ(wrapper->setupProcessing(refused), kResultFalse);
    EXPECT_EQ(wrapper->currentSetup().symbolicSampleSize, kSample64); // the previous size stays
    EXPECT_EQ(wrapper->currentSetup().sampleRate, 48000.0);           // the rest was taken

    log.calls.clear();
    // Activation hands the stored 48000 rate to the effect before resetting it.
    EXPECT_EQ(wrapper->setActive(true), kResultOk);
    EXPECT_EQ((std::vector<EffectCall>{{"setSampleRate", 0, 48000.0}, {"reset"}}), log.calls);

    // A negative tail means an infinite one; a negative latency reads back as zero.
    log.tail = -1;
    EXPECT_EQ(wrapper->getTailSamples(), kInfiniteTail);
    log.tail = 12345;
    EXPECT_EQ(wrapper->getTailSamples(), 12345u);
    log.latency = -3;
    EXPECT_EQ(wrapper->getLatencySamples(), 0u);
    EXPECT_EQ(wrapper->setProcessing(true), kNotImplemented);
    EXPECT_EQ(wrapper->getProcessContextRequirements(), 0u);
}

// Every ProcessContext field the test fills must reach the effect's time info unchanged, numbers
// widened where the time info holds doubles and the state bits copied as flags.
TEST_F(EffectWrapperTest, TimeInfoIsTheBlocksContextOnly) {
    ProcessContext context{};
    context.projectTimeSamples = 123456789;
    context.sampleRate = 48000.0;
    context.systemTime = 987654321;
    context.projectTimeMusic = 12.5;
    context.tempo = 133.0;
    context.barPositionMusic = 12.0;
    context.cycleStartMusic = 4.0;
    context.cycleEndMusic = 20.0;
    context.timeSigNumerator = 7;
    context.timeSigDenominator = 8;
    context.smpteOffsetSubframes = 80;
    context.frameRate.framesPerSecond = 25;
    context.samplesToNextClock = 17;
    context.state = ProcessContext::kPlaying | ProcessContext::kTempoValid;

    ASSERT_EQ(block(16, 1, &context), kResultOk);
    ASSERT_TRUE(log.sawTimeInfo);
    EXPECT_EQ(log.timeInfo.samplePos, 123456789.0);
    EXPECT_EQ(log.timeInfo.sampleRate, 48000.0);
    EXPECT_EQ(log.timeInfo.nanoSeconds, 987654321.0);
    EXPECT_EQ(log.timeInfo.ppqPos, 12.5);
    EXPECT_EQ(log.timeInfo.tempo, 133.0);
    EXPECT_EQ(log.timeInfo.barStartPos, 12.0);
    EXPECT_EQ(log.timeInfo.cycleStartPos, 4.0);
    EXPECT_EQ(log.timeInfo.cycleEndPos, 20.0);
    EXPECT_EQ(log.timeInfo.timeSigNumerator, 7);
    EXPECT_EQ(log.timeInfo.timeSigDenominator, 8);
    EXPECT_EQ(log.timeInfo.smpteOffset, 80);
    EXPECT_EQ(log.timeInfo.smpteFrameRate, 25);
    EXPECT_EQ(log.timeInfo.samplesToNextClock, 17);
    EXPECT_EQ(log.timeInfo.flags, int32_t(ProcessContext::kPlaying | ProcessContext::kTempoValid));

    // A block without a context gives the effect no time info, rather than the previous block's.
    ASSERT_EQ(block(16, 1, nullptr), kResultOk);
    EXPECT_FALSE(log.sawTimeInfo);
    ASSERT_EQ(block(16, 1, &context), kResultOk);
    // After activation the master effect holds no time info pointer, so nothing outlives the block
    // that supplied it.
    wrapper->setActive(true);
    EXPECT_EQ(log.link->getTimeInfo(), nullptr);
}

// A restored state is 16 parameter values plus bypass, 17 doubles or 136 bytes, where -1 means not
// stored; NaN at index 8 and 3.0 at index 9 are dropped, and setState itself makes no call on the
// effect.
TEST_F(EffectWrapperTest, RestoredStateReachesTheEffectAtTheNextBlock) {
    std::vector<double> values(16, -1.0);
    values[2] = 0.25;
    values[7] = 1.0;
    values[8] = std::numeric_limits<double>::quiet_NaN();
    values[9] = 3.0;
    values.push_back(0.8);
    log.calls.clear();
    ASSERT_EQ(setState(values, 136), kResultOk);
    EXPECT_TRUE(log.calls.empty()) << "nothing touches the effect from the main thread";
    // Bypass 0.8 is at least a half, so the stored bypass already reads 1.
    EXPECT_EQ(wrapper->bypassState(), 1);

    changesIn.add(7, 0.5);
    ASSERT_EQ(block(), kResultOk);
    // At the next block the restored values go out in index order, then bypass on id 45, then the
    // block's own change to 7, so 0.5 wins over the restored 1.0; bypass 0.8 makes it a bypassed
    // block.
    const std::vector<EffectCall> expected = {{"setParameter", 2, 0.25},
                                              {"setParameter", 7, 1.0},
                                              {"setParameter", 45, 0.8},
                                              {"setParameter", 7, 0.5},
                                              {"processBypassedFloat"}};
    EXPECT_EQ(log.calls, expected);
    // Once only.
    ASSERT_EQ(block(), kResultOk);
    EXPECT_EQ((std::vector<EffectCall>{{"processBypassedFloat"}}), log.calls);

    // The saved state holds the latest values: id 7 at 0.5, the dropped entries still -1, and
    // bypass stored as 1 rather than the 0.8 that was restored.
    const std::vector<double> state = getState();
    ASSERT_EQ(state.size(), 17u);
    EXPECT_EQ(state[2], 0.25);
    EXPECT_EQ(state[7], 0.5);
    EXPECT_EQ(state[8], -1.0);
    EXPECT_EQ(state[9], -1.0);
    EXPECT_EQ(state[16], 1.0);
}

TEST_F(EffectWrapperTest, StatesPostedBeforeABlockAreMerged) {
    std::vector<double> first(16, -1.0), second(16, -1.0);
    first[2] = 0.25;
    first[3] = 0.5;
    second[3] = 0.75;
    first.push_back(1.0);
    second.push_back(0.0);
    ASSERT_EQ(setState(first, 136), kResultOk);
    ASSERT_EQ(setState(second, 136), kResultOk);
    ASSERT_EQ(block(), kResultOk);
    const std::vector<EffectCall> expected = {
        {"setParameter", 2, 0.25}, {"setParameter", 3, 0.75}, {"setParameter", 45, 0.0}, {"processFloat"}};
    EXPECT_EQ(log.calls, expected);
}

// Activation applies a waiting state before setting the rate and resetting; 44100 is the rate the
// wrapper holds without any setupProcessing call.
TEST_F(EffectWrapperTest, ActivationTakesAWaitingStateFirst) {
    std::vector<double> values(16, -1.0);
    values[4] = 0.5;
    values.push_back(0.0);
    ASSERT_EQ(setState(values, 136), kResultOk);
    log.calls.clear();
    ASSERT_EQ(wrapper->setActive(true), kResultOk);
    const std::vector<EffectCall> expected = {
        {"setParameter", 4, 0.5}, {"setParameter", 45, 0.0}, {"setSampleRate", 0, 44100.0}, {"reset"}};
    EXPECT_EQ(log.calls, expected);
}

// Any stream under 128 bytes, here 0, 40 and 127, is refused without applying any value, and null
// streams are refused both ways.
TEST_F(EffectWrapperTest, ShortStatesAreRefusedWhole) {
    std::vector<double> values(17, 0.5);
    for (size_t bytes : {size_t(0), size_t(40), size_t(127)}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(setState(values, bytes), kResultFalse);
        ASSERT_EQ(block(), kResultOk);
        EXPECT_EQ((std::vector<EffectCall>{{"processFloat"}}), log.calls);
        EXPECT_EQ(wrapper->cachedValue(0), -1.0);
    }
    EXPECT_EQ(wrapper->setState(nullptr), kResultFalse);
    EXPECT_EQ(wrapper->getState(nullptr), kResultFalse);
    // The older form without bypass loads with bypass off.
    std::vector<double> older(16, 0.5);
    // Sixteen values without bypass load as 16 setParameter calls, bypass 0 on id 45 and
    // processFloat, 18 calls in all.
    ASSERT_EQ(setState(older, 128), kResultOk);
    ASSERT_EQ(block(), kResultOk);
    EXPECT_EQ(log.calls.size(), 18u);
    EXPECT_EQ(log.calls[16], (EffectCall{"setParameter", 45, 0.0}));
}

namespace {
// A host stream that takes at most `capacity` bytes and answers success for a shorter write.
class ShortStream : public IBStream {
public:
    // Write takes min(numBytes, capacity), lowers the capacity by that much and still reports
    // kResultOk with the shorter count; read yields nothing, seek and tell report zero, and the
    // reference count is fixed since the stream lives on the stack.
    explicit ShortStream(int32 capacity) : capacity(capacity) {}
    tresult PLUGIN_API read(void*, int32, int32* done) override {
        if (done)
            *done = 0;
        return kResultOk;
    }
    tresult PLUGIN_API write(void*, int32 numBytes, int32* done) override {
        const int32 taken = numBytes < capacity ? numBytes : capacity;
        capacity -= taken;
        if (done)
            *done = taken;
        return kResultOk;
    }
    tresult PLUGIN_API seek(int64, int32, int64* result) override {
        if (result)
            *result = 0;
        return kResultOk;
    }
    tresult PLUGIN_API tell(int64* pos) override {
        *pos = 0;
        return kResultOk;
    }
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

private:
    int32 capacity;
};
} // namespace

// A full state needs 136 bytes, so a stream that takes only 100 must make getState report failure
// even though every write returns kResultOk.
TEST_F(EffectWrapperTest, StateWriteThatDoesNotFitFails) {
    ShortStream stream(100);
    EXPECT_EQ(wrapper->getState(&stream), kResultFalse);
}

// Controller data sent in "CntToProc" messages under "MyCntData" is queued by notify and only
// reaches the effect at the start of the next block, in arrival order; 1024 bytes fit, 1025 do
// not, and a message lacking the attribute is refused.
TEST_F(EffectWrapperTest, ControllerMessagesWaitForTheNextBlock) {
    auto send = [&](const std::vector<unsigned char>& bytes, bool withAttribute = true) {
        IPtr<IMessage> message = owned(allocateMessage(host));
        message->setMessageID("CntToProc");
        if (withAttribute)
            message->getAttributes()->setBinary("MyCntData", bytes.data(), uint32(bytes.size()));
        return wrapper->notify(message);
    };
    const std::vector<unsigned char> a = {1, 2, 3}, b(1024, 7), tooLong(1025, 1);
    log.calls.clear();
    EXPECT_EQ(send(a), kResultOk);
    EXPECT_EQ(send(b), kResultOk);
    EXPECT_EQ(send(tooLong), kResultFalse);
    EXPECT_EQ(send(a, false), kResultFalse);
    EXPECT_TRUE(log.calls.empty());
    ASSERT_EQ(block(), kResultOk);
    const std::vector<EffectCall> expected = {
        {"receiveControllerData", 3}, {"receiveControllerData", 1024}, {"processFloat"}};
    EXPECT_EQ(log.calls, expected);
    // The effect sees the 1024-byte message's contents, not just its size.
    EXPECT_EQ(log.lastMessage, b);

    // Eight wait at most; the ninth is refused until a block takes them.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(send(a), kResultOk);
    // With a and b already drained, eight more fill the queue and this ninth is refused; the block
    // empties it, making room again.
    EXPECT_EQ(send(a), kResultFalse);
    ASSERT_EQ(block(), kResultOk);
    EXPECT_EQ(log.callsOf("receiveControllerData").size(), 8u);
    EXPECT_EQ(send(a), kResultOk);
}

// 64-bit blocks use the double entries, bypassed or not, and hand the effect the 64-bit channel
// buffers; this block sets no output changes and no context.
TEST_F(EffectWrapperTest, DoubleBlocksUseTheDoubleEntries) {
    double in64[2][8] = {}, out64[2][8] = {};
    double* ins[2] = {in64[0], in64[1]};
    double* outs[2] = {out64[0], out64[1]};
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    ASSERT_EQ(wrapper->setBusArrangements(&stereo, 1, &stereo, 1), kResultTrue);
    for (double bypass : {0.0, 1.0}) {
        AudioBusBuffers inBus, outBus;
        inBus.numChannels = 2;
        inBus.channelBuffers64 = ins;
        outBus.numChannels = 2;
        outBus.channelBuffers64 = outs;
        ProcessData data;
        data.symbolicSampleSize = kSample64;
        data.numSamples = 8;
        data.numInputs = data.numOutputs = 1;
        data.inputs = &inBus;
        data.outputs = &outBus;
        changesIn.add(45, bypass);
        data.inputParameterChanges = &changesIn;
        log.calls.clear();
        ASSERT_EQ(wrapper->process(data), kResultOk);
        changesIn.clear();
        EXPECT_EQ(log.calls.back().what, bypass ? "processBypassedDouble" : "processDouble");
        EXPECT_EQ(log.inputs[1], in64[1]);
        EXPECT_EQ(log.outputs[0], out64[0]);
    }
}
