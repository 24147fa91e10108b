// The direct-data timer against the audio thread: first with the timer run at the worst moment,
// inside the processor's call, then on its own thread while the audio thread runs blocks and the
// user edits. No value waiting for the processor and no message either way is lost, doubled or
// reordered.
#include "AAXAdapterFixture.h"
#include "RunUntil.h"
#include "WaitFor.h"

#include <atomic>
#include <functional>
#include <thread>

using namespace Korvalis;
using ostrel::test::controllerLog;
using ostrel::test::replaceProcessor;
using ostrel::test::runUntil;
using ostrel::test::waitFor;

namespace {
// What the racing processor saw; written on the audio thread, read by the test.
struct RaceLog {
    std::atomic<float> lastValue[kNumParameters] = {};
    std::atomic<std::uint32_t> sendNext{1}; // the processor's next message number
    std::atomic<std::uint32_t> sendUpTo{0}; // it sends numbers up to this one
    std::atomic<std::uint32_t> lastReceived{0};
    std::atomic<int> receivedOutOfOrder{0};
    std::vector<std::pair<int, double>> parameters; // for the single-threaded tests
    std::vector<std::uint32_t> received;
    // Run inside setParameter and receiveControllerData (single-threaded tests only).
    std::function<void(int id)> duringSetParameter;
    std::function<void()> duringMessage;
};

class RaceProcessor : public KVSBaseAudioProcessor {
public:
    explicit RaceProcessor(RaceLog* log) : log(log) {}
    void processFloat(float**, float**, int) override {
        const std::uint32_t next = log->sendNext.load();
        if (next <= log->sendUpTo.load() && link && link->sendToController(&next, sizeof next))
            log->sendNext.store(next + 1);
    }
    void processDouble(double**, double**, int) override {}
    void processBypassedFloat(float**, float**, int) override {}
    void processBypassedDouble(double**, double**, int) override {}
    int getLatencySamples() override { return 0; }
    int getTailSamples() override { return 0; }
    bool setSampleRate(double) override { return true; }
    void reset() override {}
    bool canProcessFloat() override { return true; }
    bool canProcessDouble() override { return false; }
    void setParameter(int id, double value) override {
        if (id >= 0 && id < kNumParameters)
            log->lastValue[id].store(static_cast<float>(value));
        if (log->duringSetParameter) {
            log->parameters.emplace_back(id, value);
            log->duringSetParameter(id);
        }
    }
    bool getOutputParameter(int, double*) override { return false; }
    bool receiveControllerData(const void* data, int size) override {
        std::uint32_t number = 0;
        if (size == sizeof number)
            std::memcpy(&number, data, sizeof number);
        if (number != log->lastReceived.load() + 1)
            log->receivedOutOfOrder.fetch_add(1);
        log->lastReceived.store(number);
        if (log->duringMessage) {
            log->received.push_back(number);
            log->duringMessage();
        }
        return true;
    }
    void setHostLink(KVSMasterAudioProcessor* hostLink) { link = hostLink; }

private:
    RaceLog* log;
    KVSMasterAudioProcessor* link = nullptr;
};
} // namespace

class AAXThreads : public AAXAdapterTest {
protected:
    // A stereo instance whose processor is a RaceProcessor on `log`.
    AAXInstance& racingInstance() {
        AAXInstance& made = makeInstance(kStereoToStereo, EchoMode::asynchronous, true);
        replaceProcessor<RaceProcessor, 2, 2>(made, &log);
        return made;
    }
    void runBlock(AAXInstance& made) {
        made.processOnAudioThread(channels.in.data(), channels.out.data(), channels.frames, 48000.0f);
    }
    // The racing instance with an audio thread and a timer thread running. Each yields after its
    // turn: on a loaded machine a hand-over needs the other thread on a core, and an idle one returns
    // at once.
    void start() {
        instance = &racingInstance();
        audio = std::thread([this] {
            while (!stop.load()) {
                runBlock(*instance);
                blocks.fetch_add(1);
                std::this_thread::yield();
            }
        });
        timer = std::thread([this] {
            while (!stop.load()) {
                instance->runTimer();
                timerPasses.fetch_add(1);
                std::this_thread::yield();
            }
        });
    }
    void TearDown() override {
        stop.store(true);
        if (audio.joinable())
            audio.join();
        if (timer.joinable())
            timer.join();
        AAXAdapterTest::TearDown();
    }

    RaceLog log;
    ostrel::test::Channels channels{2, 2, 32};
    AAXInstance* instance = nullptr;
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0}, timerPasses{0}; // completed by the two threads
    std::thread audio;
    std::thread timer;
};

TEST_F(AAXThreads, AValueTheTimerWritesWhileTheProcessorTakesTheOneBeforeWaits) {
    AAXInstance& instance = racingInstance();
    KVS_AAX_ControllerWrapper& controller = controllerOf(instance);
    const auto run = [&] {
        runBlock(instance);
    };
    run();
    bool interrupted = false;
    log.duringSetParameter = [&](int id) {
        if (id == 20 && !interrupted) {
            interrupted = true;
            controller.editParameter(20, 0.9);
            instance.runTimer();
        }
    };
    log.parameters.clear();
    controller.editParameter(20, 0.1);
    instance.runTimer();
    run();
    run();
    EXPECT_EQ(log.parameters, (std::vector<std::pair<int, double>>{{20, 0.1f}, {20, 0.9f}}));
}

TEST_F(AAXThreads, AMessageTheTimerHasWhileTheProcessorReadsTheOneBeforeWaits) {
    AAXInstance& instance = racingInstance();
    KVS_AAX_ControllerWrapper& controller = controllerOf(instance);
    const auto run = [&] {
        runBlock(instance);
    };
    std::uint32_t next = 2;
    log.duringMessage = [&] {
        if (next <= 3) {
            controller.sendToProcessor(&next, sizeof next);
            ++next;
            instance.runTimer();
        }
    };
    const std::uint32_t first = 1;
    controller.sendToProcessor(&first, sizeof first);
    for (int i = 0; i < 4; ++i) {
        instance.runTimer();
        run();
    }
    EXPECT_EQ(log.received, (std::vector<std::uint32_t>{1, 2, 3}));
}

TEST_F(AAXThreads, EveryValueForTheProcessorArrivesLastValueLast) {
    start();
    KVS_AAX_ControllerWrapper& controller = controllerOf(*instance);
    for (int k = 0; k < 20000; ++k)
        controller.editParameter(kNumProgramParameters + k % 29, (k % 997) / 997.0);
    const auto finalValue = [](int id) {
        return 0.25f + 0.01f * static_cast<float>(id);
    };
    for (int id = kNumProgramParameters; id < kNumParameters; ++id)
        controller.editParameter(id, finalValue(id));
    const bool arrived = waitFor([&] {
        for (int id = kNumProgramParameters; id < kNumParameters; ++id)
            if (log.lastValue[id].load() != finalValue(id))
                return false;
        return true;
    });
    EXPECT_TRUE(arrived);
    for (int id = kNumProgramParameters; id < kNumParameters; ++id)
        EXPECT_EQ(log.lastValue[id].load(), finalValue(id)) << id;
}

TEST_F(AAXThreads, EveryMessageFromTheProcessorArrivesOnceInOrder) {
    constexpr std::uint32_t kMessages = 3000;
    log.sendUpTo.store(kMessages);
    start();
    ASSERT_TRUE(waitFor([&] { return log.sendNext.load() > kMessages; }));
    // The timer thread appends: read only once both threads have stopped. The last message may then
    // still wait in the processor's slot, behind one the timer has not taken from the area yet; blocks
    // and timer passes on this thread bring it over.
    stop.store(true);
    audio.join();
    timer.join();
    const auto round = [&] {
        instance->processOnAudioThread(nullptr, nullptr, 0, 48000.0f);
        instance->runTimer();
    };
    EXPECT_TRUE(runUntil(round, [&] { return controllerLog.fromProcessor.size() >= kMessages; }))
        << controllerLog.fromProcessor.size() << " of " << kMessages << " arrived";
    round(); // nothing arrives twice
    ASSERT_EQ(controllerLog.fromProcessor.size(), kMessages);
    for (std::uint32_t i = 0; i < kMessages; ++i) {
        std::uint32_t number = 0;
        std::memcpy(&number, controllerLog.fromProcessor[i].data(), sizeof number);
        ASSERT_EQ(number, i + 1);
    }
}

TEST_F(AAXThreads, EveryMessageForTheProcessorArrivesOnceInOrder) {
    start();
    KVS_AAX_ControllerWrapper& controller = controllerOf(*instance);
    for (std::uint32_t number = 1; number <= 1000; ++number) {
        ASSERT_TRUE(controller.sendToProcessor(&number, sizeof number));
        ASSERT_TRUE(waitFor([&] { return log.lastReceived.load() == number; })) << number;
    }
    // More blocks and timer passes run: nothing arrives twice.
    const std::uint32_t before = log.lastReceived.load();
    const int blocksBefore = blocks.load(), passesBefore = timerPasses.load();
    ASSERT_TRUE(
        waitFor([&] { return blocks.load() > blocksBefore + 4 && timerPasses.load() > passesBefore + 4; }));
    EXPECT_EQ(log.lastReceived.load(), before);
    EXPECT_EQ(log.receivedOutOfOrder.load(), 0);
}
