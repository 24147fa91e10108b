// The plug frame the AAX GUI object gives its view: the run loop the host's GUI timer pumps (what is
// readable, what fell due, each at most once a pump, nothing a handler took away meanwhile), the
// references it keeps on registered handlers, and resizeView answered with the view's onSize.
#include "format/aax/KVSAAXPlugFrame.h"

#include "public.sdk/source/common/pluginview.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

using namespace Steinberg;
using Korvalis::KVSAAXPlugFrame;

// A handler that counts its calls and its references; it may take another handler away when called.
template <class Interface>
class Counting : public Interface {
public:
    virtual ~Counting() = default;
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return static_cast<uint32>(++refs); }
    uint32 PLUGIN_API release() override { return static_cast<uint32>(--refs); }

    int refs = 1;
    int calls = 0;
    std::function<void()> onCall;

protected:
    void called() {
        ++calls;
        if (onCall)
            onCall();
    }
};

class Timer : public Counting<Linux::ITimerHandler> {
public:
    void PLUGIN_API onTimer() override { called(); }
};

class Events : public Counting<Linux::IEventHandler> {
public:
    void PLUGIN_API onFDIsSet(Linux::FileDescriptor fd) override {
        seen = fd;
        char c;
        if (::read(fd, &c, 1) != 1)
            seen = -1;
        called();
    }
    Linux::FileDescriptor seen = -1;
};

class SizedView : public CPluginView {
public:
    tresult PLUGIN_API onSize(ViewRect* newSize) override {
        sizes.push_back(*newSize);
        return CPluginView::onSize(newSize);
    }
    std::vector<ViewRect> sizes;
};

void waitMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

TEST(KVSAAXPlugFrame, OffersARunLoopWhoseTimersFireWhenDueOnceAPump) {
    KVSAAXPlugFrame frame;
    Linux::IRunLoop* loop = nullptr;
    ASSERT_EQ(frame.queryInterface(Linux::IRunLoop::iid, reinterpret_cast<void**>(&loop)), kResultOk);
    EXPECT_EQ(loop, static_cast<Linux::IRunLoop*>(&frame));
    loop->release();

    Timer soon, late;
    ASSERT_EQ(frame.registerTimer(&soon, 50), kResultOk);
    ASSERT_EQ(frame.registerTimer(&late, 60000), kResultOk);
    EXPECT_EQ(frame.registerTimer(&soon, 0), kInvalidArgument);
    EXPECT_EQ(soon.refs, 2) << "the frame keeps a reference";
    EXPECT_EQ(frame.timerIntervals(), (std::vector<Linux::TimerInterval>{50, 60000}));
    frame.pump();
    EXPECT_EQ(soon.calls, 0) << "not due yet";
    waitMs(120); // more than two intervals
    frame.pump();
    EXPECT_EQ(soon.calls, 1) << "a late pump fires a timer once";
    EXPECT_EQ(late.calls, 0);

    frame.unregisterTimer(&soon);
    EXPECT_EQ(soon.refs, 1);
    EXPECT_EQ(frame.unregisterTimer(&soon), kInvalidArgument);

    // Two timers due at once, each taking the other away and deleting it: whichever runs first,
    // the other is never called.
    auto* first = new Timer;
    auto* second = new Timer;
    int calls = 0;
    first->onCall = [&] {
        ++calls;
        frame.unregisterTimer(second);
        delete second;
        second = nullptr;
    };
    second->onCall = [&] {
        ++calls;
        frame.unregisterTimer(first);
        delete first;
        first = nullptr;
    };
    frame.registerTimer(first, 1);
    frame.registerTimer(second, 1);
    waitMs(5);
    frame.pump();
    EXPECT_EQ(calls, 1);
    Timer* survivor = first ? first : second;
    EXPECT_EQ(frame.timerCount(), 2u); // late and the survivor
    frame.unregisterTimer(survivor);
    delete survivor;
    frame.unregisterTimer(&late);
}

TEST(KVSAAXPlugFrame, CallsAnEventHandlerWhenItsDescriptorIsReadable) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    auto frame = std::make_unique<KVSAAXPlugFrame>();
    Events events;
    ASSERT_EQ(frame->registerEventHandler(&events, fds[0]), kResultOk);
    EXPECT_EQ(frame->registerEventHandler(&events, -1), kInvalidArgument);
    frame->pump();
    EXPECT_EQ(events.calls, 0);
    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    frame->pump();
    EXPECT_EQ(events.calls, 1);
    EXPECT_EQ(events.seen, fds[0]);
    frame->pump();
    EXPECT_EQ(events.calls, 1) << "read empty again";
    EXPECT_EQ(events.refs, 2) << "the frame keeps a reference";
    // Still registered when the frame goes: the references are given back.
    Timer timer;
    frame->registerTimer(&timer, 1000);
    frame.reset();
    EXPECT_EQ(events.refs, 1);
    EXPECT_EQ(timer.refs, 1);
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(KVSAAXPlugFrame, AResizeIsTheViewsNewSize) {
    KVSAAXPlugFrame frame;
    SizedView view;
    ViewRect wanted(0, 0, 686, 632);
    EXPECT_EQ(frame.resizeView(&view, &wanted), kResultTrue);
    ASSERT_EQ(view.sizes.size(), 1u);
    EXPECT_EQ(view.sizes[0].getWidth(), 686);
    EXPECT_EQ(view.sizes[0].getHeight(), 632);
    EXPECT_EQ(frame.resizeView(&view, nullptr), kInvalidArgument);
    EXPECT_EQ(frame.resizeView(nullptr, &wanted), kInvalidArgument);
}

} // namespace
