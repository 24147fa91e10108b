// The run loop an adapter pumps from its host's idle call: a pump never waits, calls what is
// readable and what is due, survives handlers that unregister themselves or others while it runs,
// holds a reference on each handler while registered and gives back what is left when it goes.
#include "gui/vstgui/KVSPumpedRunLoop.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace ostrel::test {
namespace {

using namespace Steinberg;
using Korvalis::KVSPumpedRunLoop;

// A handler of both kinds that counts its calls and references and runs what a test gives it.
class CountingHandler : public Linux::ITimerHandler, public Linux::IEventHandler {
public:
    void PLUGIN_API onTimer() override {
        ++timerCalls;
        if (onCall)
            onCall();
    }
    void PLUGIN_API onFDIsSet(Linux::FileDescriptor fd) override {
        ++eventCalls;
        lastFd = fd;
        char c;
        while (::read(fd, &c, 1) == 1) {
        }
        if (onCall)
            onCall();
    }
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return static_cast<uint32>(++refs); }
    uint32 PLUGIN_API release() override { return static_cast<uint32>(--refs); }

    int timerCalls = 0;
    int eventCalls = 0;
    int lastFd = -1;
    int refs = 1;
    std::function<void()> onCall;
};

struct Pipe {
    Pipe() { EXPECT_EQ(::pipe2(fds, O_NONBLOCK), 0); }
    ~Pipe() {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    void write() { EXPECT_EQ(::write(fds[1], "x", 1), 1); }
    int fds[2] = {-1, -1};
};

class PumpedRunLoop : public ::testing::Test {
protected:
    // The loop goes before the handlers it may still hold.
    void TearDown() override {
        if (loop)
            loop->release();
    }
    CountingHandler first, second;
    Pipe pipe;
    KVSPumpedRunLoop* loop = new KVSPumpedRunLoop();
};

TEST_F(PumpedRunLoop, APumpCallsWhatIsReadableAndWhatIsDueWithoutWaiting) {
    CountingHandler& timer = first;
    CountingHandler& reader = second;
    // Long enough that a busy machine does not make it due between two pumps.
    constexpr int kInterval = 200;
    ASSERT_EQ(loop->registerTimer(&timer, kInterval), kResultOk);
    ASSERT_EQ(loop->registerEventHandler(&reader, pipe.fds[0]), kResultOk);
    EXPECT_EQ(timer.refs, 2);
    EXPECT_EQ(reader.refs, 2);

    EXPECT_FALSE(loop->pump()); // nothing readable, nothing due: back at once
    EXPECT_EQ(timer.timerCalls + reader.eventCalls, 0);

    pipe.write();
    EXPECT_TRUE(loop->pump());
    EXPECT_EQ(reader.eventCalls, 1);
    EXPECT_EQ(reader.lastFd, pipe.fds[0]);
    EXPECT_EQ(timer.timerCalls, 0);

    std::this_thread::sleep_for(std::chrono::milliseconds(kInterval + 10));
    EXPECT_TRUE(loop->pump());
    EXPECT_EQ(timer.timerCalls, 1);
    EXPECT_FALSE(loop->pump()); // the next tick is an interval away
    EXPECT_EQ(timer.timerCalls, 1);

    EXPECT_EQ(loop->unregisterTimer(&timer), kResultOk);
    EXPECT_EQ(loop->unregisterTimer(&timer), kInvalidArgument);
    EXPECT_EQ(timer.refs, 1);
}

TEST_F(PumpedRunLoop, RefusesWhatItCannotRun) {
    CountingHandler& h = first;
    EXPECT_EQ(loop->registerTimer(nullptr, 30), kInvalidArgument);
    EXPECT_EQ(loop->registerTimer(&h, 0), kInvalidArgument);
    EXPECT_EQ(loop->registerEventHandler(nullptr, 0), kInvalidArgument);
    EXPECT_EQ(loop->registerEventHandler(&h, -1), kInvalidArgument);
    EXPECT_EQ(loop->unregisterEventHandler(&h), kInvalidArgument);
    EXPECT_EQ(h.refs, 1);
    // Registered twice, held once.
    EXPECT_EQ(loop->registerTimer(&h, 30), kResultOk);
    EXPECT_EQ(loop->registerTimer(&h, 50), kResultOk);
    EXPECT_EQ(loop->timerCount(), 1u);
    EXPECT_EQ(h.refs, 2);
}

TEST_F(PumpedRunLoop, HandlersMayUnregisterThemselvesAndOthersWhileItRuns) {
    ASSERT_EQ(loop->registerTimer(&first, 1), kResultOk);
    ASSERT_EQ(loop->registerTimer(&second, 1), kResultOk);
    ASSERT_EQ(loop->registerEventHandler(&first, pipe.fds[0]), kResultOk);
    // Whichever timer runs first takes both timers and the event handler out.
    const auto takeAllOut = [&] {
        loop->unregisterTimer(&first);
        loop->unregisterTimer(&second);
        loop->unregisterEventHandler(&first);
    };
    first.onCall = takeAllOut;
    second.onCall = takeAllOut;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(loop->pump());
    EXPECT_EQ(first.timerCalls + second.timerCalls, 1);
    EXPECT_EQ(loop->timerCount(), 0u);
    EXPECT_EQ(loop->eventHandlerCount(), 0u);
    EXPECT_EQ(first.refs, 1);
    EXPECT_EQ(second.refs, 1);
}

TEST_F(PumpedRunLoop, AHandlerMayReleaseTheLastReferenceOnTheLoop) {
    CountingHandler& h = first;
    ASSERT_EQ(loop->registerTimer(&h, 1), kResultOk);
    h.onCall = [&] {
        loop->release();
        loop = nullptr;
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    KVSPumpedRunLoop* pumped = loop;
    pumped->pump();
    EXPECT_EQ(loop, nullptr);
    EXPECT_EQ(h.refs, 1); // given back with the loop
}

TEST_F(PumpedRunLoop, GivesBackWhatIsStillRegisteredWhenItGoes) {
    CountingHandler& timer = first;
    CountingHandler& reader = second;
    loop->registerTimer(&timer, 30);
    loop->registerEventHandler(&reader, pipe.fds[0]);
    void* asked = nullptr;
    ASSERT_EQ(loop->queryInterface(Linux::IRunLoop::iid, &asked), kResultOk);
    EXPECT_EQ(asked, static_cast<Linux::IRunLoop*>(loop));
    EXPECT_EQ(loop->release(), 1u); // the query's reference
    EXPECT_EQ(loop->queryInterface(Linux::ITimerHandler::iid, &asked), kNoInterface);
    EXPECT_EQ(asked, nullptr);
    loop->release();
    loop = nullptr;
    EXPECT_EQ(timer.refs, 1);
    EXPECT_EQ(reader.refs, 1);
}

} // namespace
} // namespace ostrel::test
