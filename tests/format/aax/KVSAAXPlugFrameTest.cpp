// The plug frame the AAX GUI object gives its view: it offers its run loop as a VST 3 host offers
// its own, a pump turns that loop, resizeView is answered with the view's onSize, and every
// reference taken through it is given back.
#include "format/aax/KVSAAXPlugFrame.h"
#include "gui/vstgui/KVSPumpedRunLoop.h"

#include "public.sdk/source/common/pluginview.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace Steinberg;
using Korvalis::KVSAAXPlugFrame;

class CountingTimer : public Linux::ITimerHandler {
public:
    virtual ~CountingTimer() = default;
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return static_cast<uint32>(++refs); }
    uint32 PLUGIN_API release() override { return static_cast<uint32>(--refs); }
    void PLUGIN_API onTimer() override { ++calls; }

    int refs = 1;
    int calls = 0;
};

class SizedView : public CPluginView {
public:
    tresult PLUGIN_API onSize(ViewRect* newSize) override {
        sizes.push_back(*newSize);
        return CPluginView::onSize(newSize);
    }
    std::vector<ViewRect> sizes;
};

TEST(KVSAAXPlugFrame, OffersItsRunLoopWhichAPumpTurns) {
    CountingTimer timer;
    {
        KVSAAXPlugFrame frame;
        IPlugFrame* asFrame = nullptr;
        ASSERT_EQ(frame.queryInterface(IPlugFrame::iid, reinterpret_cast<void**>(&asFrame)), kResultOk);
        EXPECT_EQ(asFrame, &frame);
        Linux::IRunLoop* loop = nullptr;
        ASSERT_EQ(frame.queryInterface(Linux::IRunLoop::iid, reinterpret_cast<void**>(&loop)), kResultOk);
        EXPECT_EQ(loop, static_cast<Linux::IRunLoop*>(&frame.getRunLoop()));
        void* other = &frame;
        EXPECT_EQ(frame.queryInterface(IPlugView::iid, &other), kNoInterface);
        EXPECT_EQ(other, nullptr);

        ASSERT_EQ(loop->registerTimer(&timer, 1), kResultOk);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frame.pump();
        EXPECT_EQ(timer.calls, 1);
        // The view gives back what it took; the frame still holds its loop.
        loop->release();
        asFrame->release();
        EXPECT_EQ(frame.referenceCount(), 0);
    }
    EXPECT_EQ(timer.refs, 1) << "a timer still registered goes with the loop";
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
