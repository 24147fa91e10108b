// The process procedure in-process, with a recording processor in place of the product's: what a
// block hands over (rate, port values, pending values, transport, messages), the channels of the
// three components, bypass, meters, and the direct-data timer around it.
#include "AAXAdapterFixture.h"
#include "RealtimeGuard.h"

#include "core/KVSParameterTable.h"

#include <cmath>
#include <limits>

using namespace Korvalis;
using ostrel::test::Channels;
using ostrel::test::controllerLog;
using ostrel::test::ProcessorLog;
using ostrel::test::RecordingProcessor;
using ostrel::test::replaceProcessor;

namespace {
using Changes = std::vector<std::pair<int, double>>;

// Builds every program parameter id below kNumProgramParameters except kParamUnnamed, in ascending
// order. The first block is compared against this vector as a whole, so the processor must hand
// the ids over in the same ascending order.
std::vector<int> programIdsButTheUnnamed() {
    std::vector<int> ids;
    for (int id = 0; id < kNumProgramParameters; ++id)
        if (id != kParamUnnamed)
            ids.push_back(id);
    return ids;
}

// Runs one process call over the fixture's buffers for channels.frames frames. The rate defaults
// to 48000, so a test that passes no rate never registers a rate change after its first block.
void block(AAXInstance& instance, Channels& channels, float rate = 48000.0f) {
    instance.process(channels.in.data(), channels.out.data(), channels.frames, rate);
}
} // namespace

// One ProcessorLog is shared by every recording processor the fixture installs. Tests read results
// from it and assign a fresh ProcessorLog to look at a later phase on its own.
class AAXProcessTest : public AAXAdapterTest {
protected:
    // A stereo instance whose processor records into `log`.
    AAXInstance& recordingInstance(bool recordingController = false, int component = kStereoToStereo) {
        // The instance is made with the product's processor first. The template arguments then
        // install a recording processor with matching input and output counts. Any component other
        // than the two mono ones gets two in and two out.
        AAXInstance& instance = makeInstance(component, EchoMode::asynchronous, recordingController);
        if (component == kMonoToMono)
            replaceProcessor<RecordingProcessor, 1, 1>(instance, &log);
        else if (component == kMonoToStereo)
            replaceProcessor<RecordingProcessor, 1, 2>(instance, &log);
        else
            replaceProcessor<RecordingProcessor, 2, 2>(instance, &log);
        return instance;
    }

    ProcessorLog log;
    // Two inputs, two outputs, 64 frames, the same argument order as Channels(c.inputs, c.outputs,
    // 32) below.
    Channels stereo{2, 2, 64};
};

TEST_F(AAXProcessTest, TheFirstBlockDeliversTheRateAndEveryPortValue) {
    AAXInstance& instance = recordingInstance();
    block(instance, stereo);
    EXPECT_EQ(log.rates, std::vector<double>{48000.0});
    EXPECT_EQ(log.parameterIds(), programIdsButTheUnnamed()) << "nothing for ids 16..44 before the timer ran";
    // The values handed over pass through float, so each start value is cast to float before it is
    // compared.
    for (const auto& p : log.parameters)
        EXPECT_EQ(p.second, static_cast<float>(getParameterStartValue(p.first))) << p.first;
}

TEST_F(AAXProcessTest, OnlyChangedValuesAndRatesAreHandedOver) {
    AAXInstance& instance = recordingInstance();
    block(instance, stereo);
    log = ProcessorLog{};
    // With the same rate and no host update, a second block hands over nothing at all.
    block(instance, stereo);
    EXPECT_TRUE(log.rates.empty());
    EXPECT_TRUE(log.parameters.empty());

    instance.hostUpdate(identifier(kParamDecay), 0.25);
    // Writing the mix port back to its own start value is no change, so only the decay entry is
    // expected below.
    instance.hostUpdate(identifier(kParamMix), static_cast<float>(getParameterStartValue(kParamMix)));
    block(instance, stereo, 96000.0f);
    EXPECT_EQ(log.rates, std::vector<double>{96000.0});
    EXPECT_EQ(log.parameters, (Changes{{kParamDecay, 0.25}}));

    // A rate that is no number is handed over every block.
    log = ProcessorLog{};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    block(instance, stereo, nan);
    block(instance, stereo, nan);
    // Two NaN blocks give two recorded rates, where two blocks at the same finite rate gave none.
    EXPECT_EQ(log.rates.size(), 2u);
}

TEST_F(AAXProcessTest, PendingValuesArriveAfterTheTimerAndOnlyOnce) {
    AAXInstance& instance = recordingInstance();
    block(instance, stereo);
    log = ProcessorLog{};
    // The product controller announced the start values of ids 16..44 when it was made.
    ASSERT_EQ(instance.runTimer(), AAX_SUCCESS);
    // After one timer run, the next block carries ids kNumProgramParameters up to kNumParameters -
    // 1, each at its start value.
    block(instance, stereo);
    std::vector<int> expected;
    for (int id = kNumProgramParameters; id < kNumParameters; ++id)
        expected.push_back(id);
    EXPECT_EQ(log.parameterIds(), expected);
    for (const auto& p : log.parameters)
        EXPECT_EQ(p.second, getParameterStartValue(p.first));

    log = ProcessorLog{};
    block(instance, stereo);
    EXPECT_TRUE(log.parameters.empty());
    // The controller side writes id 40. Until runTimer copies it across, no block sees it.
    controllerOf(instance).editParameter(40, 0.75);
    block(instance, stereo);
    EXPECT_TRUE(log.parameters.empty()) << "it waits for the timer";
    instance.runTimer();
    block(instance, stereo);
    EXPECT_EQ(log.parameters, (Changes{{40, 0.75}}));
    const std::atomic<float>* values = KVSAAXProcessState::values(instance.field(kAAXFieldProcessState));
    // After the block took 0.75, the slot in the shared process-state array reads -1.0f rather
    // than the value. That is why the next block has nothing for id 40.
    EXPECT_EQ(values[40].load(), -1.0f);
}

TEST_F(AAXProcessTest, TheTransportBecomesTheTimeInfo) {
    AAXInstance& instance = recordingInstance();
    const struct {
        double tempo;
        std::int64_t sample;
        std::int64_t ticks;
        bool playing;
        double ppq;
        std::int32_t flags;
    } cases[] = {
        {120.0, 0, 0, false, 0.0, 0x400},
        {120.0, 512, 960000, true, 1.0, 0x400 | 0x200 | 2 | 1},
        {133.5, 1024, 1440000, true, 1.5, 0x400 | 0x200 | 2},
        {90.0, 99999, 123456789, true, static_cast<double>(123456789.0f / 960000.0f), 0x400 | 0x200 | 2},
        {90.0, 100000, 0, false, 0.0, 0x400 | 1},
        {90.0, 100000, -960000, false, -1.0, 0x400 | 0x200},
    };
    block(instance, stereo);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks);
        instance.setTransport(c.tempo, c.sample, c.ticks, c.playing);
        block(instance, stereo);
        ASSERT_NE(log.hostLink, nullptr);
        const KVSHostTimeInfo* info = log.hostLink->getTimeInfo();
        EXPECT_EQ(info->tempo, c.tempo);
        EXPECT_EQ(info->samplePos, static_cast<double>(c.sample));
        EXPECT_EQ(info->ppqPos, c.ppq);
        EXPECT_EQ(info->flags, c.flags);
        // Neither the sample rate nor the bar start comes from the transport; both stay 0.
        EXPECT_EQ(info->sampleRate, 0.0);
        EXPECT_EQ(info->barStartPos, 0.0);
    }
    // Without a transport the time info stays as it was.
    instance.setTransportPresent(false);
    // With the transport marked absent, these values are ignored, and the tempo stays 90 from the
    // last row.
    instance.setTransport(60.0, 5, 5, true);
    block(instance, stereo);
    EXPECT_EQ(log.hostLink->getTimeInfo()->tempo, 90.0);
}

TEST_F(AAXProcessTest, EachComponentHandsOnItsOwnChannels) {
    const struct {
        int component;
        int inputs, outputs;
        bool secondInput, secondOutput;
    } cases[] = {{kMonoToMono, 1, 1, false, false},
                 {kStereoToStereo, 2, 2, true, true},
                 {kMonoToStereo, 1, 2, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        log = ProcessorLog{};
        AAXInstance& instance = recordingInstance(false, c.component);
        EXPECT_EQ(instance.inputChannels(), c.inputs);
        EXPECT_EQ(instance.outputChannels(), c.outputs);
        Channels channels(c.inputs, c.outputs, 32);
        block(instance, channels);
        EXPECT_EQ(log.secondInput, c.secondInput);
        EXPECT_EQ(log.secondOutput, c.secondOutput);
        for (int o = 0; o < c.outputs; ++o)
            EXPECT_EQ(channels.out[o][5], 0.5f * channels.in[std::min(o, c.inputs - 1)][5]);
    }
}

TEST_F(AAXProcessTest, BypassFollowsTheBypassPort) {
    AAXInstance& instance = recordingInstance();
    block(instance, stereo);
    instance.hostUpdate(cDefaultMasterBypassID, 1.0);
    block(instance, stereo);
    instance.hostUpdate(cDefaultMasterBypassID, 0.0);
    block(instance, stereo);
    // One entry per block, each following the port value set before it.
    EXPECT_EQ(log.bypassed, (std::vector<bool>{false, true, false}));
}

TEST_F(AAXProcessTest, MetersShowBothPeaksAndTheOutputMeter) {
    const float marker = 1.2345679f;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        bool give;
        double value;
        float meter;
        bool bypassed;
    } cases[] = {
        {true, 0.25, 0.35f, false},    {true, 0.0, 0.1f, false},    {true, 1.0, 1.1f, false},
        {true, 2.0, 1.1f, false},      {true, -1.0, 0.1f, false},   {true, nan, 0.1f, false},
        {true, infinity, 0.1f, false}, {false, 0.5, marker, false}, {true, 0.5, 0.6f, true},
    };
    AAXInstance& instance = recordingInstance();
    float inputPeak = 0.0f;
    // Meter 0 is the absolute peak of input channel 0. Meter 1 is half of it, and every meter from
    // 3 up stays 0.
    for (float s : stereo.data[0])
        inputPeak = std::max(inputPeak, std::fabs(s));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        log.giveMeter = c.give;
        log.meterValue = c.value;
        // Bypass is set in every case, so only the last case runs bypassed and nothing carries
        // over.
        instance.hostUpdate(cDefaultMasterBypassID, c.bypassed ? 1.0 : 0.0);
        block(instance, stereo);
        EXPECT_EQ(instance.meter(0), inputPeak);
        EXPECT_EQ(instance.meter(1), 0.5f * inputPeak) << "the recording processor halves the signal";
        EXPECT_EQ(instance.meter(2), c.meter);
        for (int m = 3; m < kAAXMeterCount; ++m)
            ASSERT_EQ(instance.meter(m), 0.0f) << m;
    }
}

TEST_F(AAXProcessTest, MessagesBothWays) {
    AAXInstance& instance = recordingInstance(true);
    KVS_AAX_ControllerWrapper& controller = controllerOf(instance);

    std::vector<unsigned char> message(1024);
    // The bytes i * 7 wrap modulo 256. A shifted or truncated copy would then differ from the
    // original in the comparison.
    for (std::size_t i = 0; i < message.size(); ++i)
        message[i] = static_cast<unsigned char>(i * 7);
    // 1025 bytes is refused while 1024 is accepted, so 1024 is the largest message.
    EXPECT_FALSE(controller.sendToProcessor(std::vector<unsigned char>(1025, 1).data(), 1025));
    ASSERT_TRUE(controller.sendToProcessor(message.data(), 1024));
    block(instance, stereo);
    EXPECT_TRUE(log.messages.empty()) << "it waits for the timer";
    instance.runTimer();
    block(instance, stereo);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], message);
    instance.runTimer();
    block(instance, stereo);
    EXPECT_EQ(log.messages.size(), 1u) << "delivered once";
    // A zero-length send still returns true.
    ASSERT_TRUE(controller.sendToProcessor(message.data(), 0));
    instance.runTimer();
    block(instance, stereo);
    EXPECT_EQ(log.messages.size(), 1u) << "0 bytes carry nothing";

    // The processor's message leaves with the block after it was sent, and reaches the product
    // controller with the timer.
    log.sendWhileProcessing = {1, 2, 3};
    block(instance, stereo);
    instance.runTimer();
    EXPECT_TRUE(controllerLog.fromProcessor.empty());
    block(instance, stereo);
    instance.runTimer();
    ASSERT_EQ(controllerLog.fromProcessor.size(), 1u);
    EXPECT_EQ(controllerLog.fromProcessor[0], (std::vector<unsigned char>{1, 2, 3}));
    const auto& exchange = *static_cast<KVSAAXMessageExchange*>(instance.field(kAAXFieldMessages));
    // Once the timer took the processor's message, the length is back at 0, which frees the
    // exchange for the next one.
    EXPECT_EQ(exchange.toControllerLength.load(), 0);
}

TEST_F(AAXProcessTest, AMessageWaitsUntilTheOtherSideTookTheOneBefore) {
    // A bare link and exchange, with no instance or timer, show the one-message slot on each side.
    KVS_AAX_MasterAudioEffectWrapper link;
    KVSAAXMessageExchange exchange{};
    const unsigned char first[2] = {1, 1};
    const unsigned char second[3] = {2, 2, 2};
    // Zero length, null data and more than 1024 bytes are all refused without touching the slot.
    EXPECT_FALSE(link.sendToController(first, 0));
    EXPECT_FALSE(link.sendToController(nullptr, 2));
    EXPECT_FALSE(link.sendToController(first, 1025));
    ASSERT_TRUE(link.sendToController(first, 2));
    EXPECT_FALSE(link.sendToController(second, 3)) << "the first is never replaced";
    // Delivering moves the pending message into the exchange. This empties the link's slot, which
    // is why the second send below is accepted.
    link.deliverTo(exchange);
    EXPECT_EQ(exchange.toControllerLength.load(), 2);
    ASSERT_TRUE(link.sendToController(second, 3));
    link.deliverTo(exchange);
    EXPECT_EQ(exchange.toControllerLength.load(), 2) << "the area is not free yet";
    EXPECT_EQ(exchange.toController[0], 1);
    // Clearing the length plays the controller side having taken the first message. Only then does
    // the waiting second one move across.
    exchange.toControllerLength.store(0);
    link.deliverTo(exchange);
    EXPECT_EQ(exchange.toControllerLength.load(), 3);
    EXPECT_EQ(exchange.toController[0], 2);
    EXPECT_EQ(link.outLength, 0);
}

TEST_F(AAXProcessTest, TheLatencyReachesTheHostOnceABlockHasRun) {
    AAXInstance& instance = recordingInstance();
    log.latency = 12;
    instance.runTimer();
    // Before any block has run, the timer sends no latency at all.
    EXPECT_TRUE(instance.latencyRequests().empty()) << "-1 is never sent";
    block(instance, stereo);
    instance.runTimer();
    // Two timer runs after one block with latency 12 give a single request. An unchanged latency
    // is not sent again.
    instance.runTimer();
    log.latency = 0;
    block(instance, stereo);
    instance.runTimer();
    EXPECT_EQ(instance.latencyRequests(), (std::vector<std::int32_t>{12, 0}));
    EXPECT_EQ(instance.signalLatency(), 0);
}

TEST_F(AAXProcessTest, AFailedReadOfTheMessagesEndsTheTimer) {
    AAXInstance& instance = recordingInstance(true);
    KVS_AAX_ControllerWrapper& controller = controllerOf(instance);
    const unsigned char bytes[4] = {4, 3, 2, 1};
    controller.sendToProcessor(bytes, 4);
    // With the message field failing, the timer returns that error, and the queued message stays
    // with the controller side.
    instance.setDirectAccessFault(kAAXFieldMessages, AAX_ERROR_DIRECT_ACCESS_OUT_OF_BOUNDS);
    EXPECT_EQ(instance.runTimer(), AAX_ERROR_DIRECT_ACCESS_OUT_OF_BOUNDS);
    block(instance, stereo);
    EXPECT_TRUE(log.messages.empty());
    // The message waited; it goes once the host reads again.
    instance.setDirectAccessFault(kAAXFieldMessages, AAX_SUCCESS);
    EXPECT_EQ(instance.runTimer(), AAX_SUCCESS);
    block(instance, stereo);
    ASSERT_EQ(log.messages.size(), 1u);

    // A pending value that could not be written is tried again.
    log = ProcessorLog{};
    controller.editParameter(33, 0.5);
    // The same for the process-state field: id 33 is not written, so the block after the failed
    // timer sees nothing.
    instance.setDirectAccessFault(kAAXFieldProcessState, AAX_ERROR_DIRECT_ACCESS_OUT_OF_BOUNDS);
    EXPECT_EQ(instance.runTimer(), AAX_ERROR_DIRECT_ACCESS_OUT_OF_BOUNDS);
    block(instance, stereo);
    instance.setDirectAccessFault(kAAXFieldProcessState, AAX_SUCCESS);
    instance.runTimer();
    block(instance, stereo);
    // After the fault clears, one timer run delivers the value once.
    EXPECT_EQ(log.parameters, (Changes{{33, 0.5}}));
}

TEST_F(AAXProcessTest, TheProductsAudioPathNeitherAllocatesNorLocks) {
    AAXInstance& instance = makeInstance();
    KVS_AAX_ControllerWrapper& controller = controllerOf(instance);
    // The product's parameter message: kind 9, one record setting the mix.
    std::vector<unsigned char> message(26, 0);
    message[8] = 9;
    message[9] = 1;
    const std::int32_t mix = kParamMix;
    const double half = 0.5;
    std::memcpy(&message[10], &mix, 4);
    std::memcpy(&message[18], &half, 8);
    Channels channels(2, 2, 512);
    // Four blocks run before any guard exists, so allocations they make are not counted.
    for (int b = 0; b < 4; ++b)
        block(instance, channels);
    for (int b = 0; b < 48; ++b) {
        // The edits cycle through 29 ids starting at kNumProgramParameters, with values from 0.0
        // to 0.9.
        controller.editParameter(kNumProgramParameters + b % 29, (b % 10) / 10.0);
        // This sends the message on blocks 3, 11, 19, 27, 35 and 43.
        if (b % 8 == 3)
            controller.sendToProcessor(message.data(), static_cast<int>(message.size()));
        instance.hostUpdate(identifier(kParamDecay), (b % 7) / 7.0);
        instance.hostUpdate(cDefaultMasterBypassID, b % 12 < 6 ? 0.0 : 1.0);
        instance.setTransport(100.0 + b, b * 512, b * 480000, b % 5 != 0);
        instance.deliverPackets();
        instance.runTimer();
        // The guard is made after the updates, deliverPackets and runTimer. Only the audio-thread
        // process call below is measured.
        ostrel::test::RealtimeGuard guard;
        instance.processOnAudioThread(channels.in.data(), channels.out.data(), 512,
                                      b == 20 ? 88200.0f : 48000.0f);
        ASSERT_EQ(guard.allocations(), 0) << "block " << b;
        ASSERT_EQ(guard.locks(), 0) << "block " << b;
    }
}
