// The editor base class between a VST 3 host and the toolkit: platform types, attaching (frame
// opened, host window sized, idle timer on the frame's loop), host input forwarded, edit gestures
// to the controller, one reference count, and the host's run loop adapted for the toolkit.
#include "ToolkitTestSupport.h"

#include "gui/toolkit/CControl.h"
#include "gui/toolkit/VSTGUIEditor.h"
#include "gui/toolkit/Vst3RunLoop.h"
#include "tools/vst3host/HostPlugFrame.h"

#include <gtest/gtest.h>

#include <map>

namespace ostrel::test {
namespace {

using namespace Steinberg;
using FakePlugFrame = vst::HostPlugFrame;

// Logs gestures and attach/detach in the order they arrive, so tests can compare whole sequences.
class RecordingController : public Vst::EditController {
public:
    tresult beginEdit(Vst::ParamID tag) override {
        log.push_back("begin " + std::to_string(tag));
        return kResultOk;
    }
    tresult endEdit(Vst::ParamID tag) override {
        log.push_back("end " + std::to_string(tag));
        return kResultOk;
    }
    void editorAttached(Vst::EditorView*) override { log.push_back("attached"); }
    void editorRemoved(Vst::EditorView*) override { log.push_back("removed"); }
    std::vector<std::string> log;
};

// Opens a 120x80 frame holding one ProbeView that takes focus and handles keys; failOpen lets a
// test make open fail before any frame exists.
class TestEditor : public Vst::VSTGUIEditor {
public:
    using VSTGUIEditor::VSTGUIEditor;

    bool PLUGIN_API open(void* parent, const PlatformType& type) override {
        ++opens;
        openedAs = type;
        if (failOpen)
            return false;
        frame = new CFrame(CRect(0, 0, 120, 80), this);
        // If the platform frame cannot open, the half-built frame is released and the pointer
        // cleared, so getFrame reports nullptr afterwards.
        if (!frame->open(parent, type)) {
            frame->forget();
            frame = nullptr;
            return false;
        }
        view = new ProbeView(CRect(10, 10, 60, 60));
        view->keyResult = 1;
        view->setWantsFocus(true);
        frame->addView(view);
        return true;
    }
    void PLUGIN_API close() override {
        ++closes;
        if (frame)
            frame->close();
        frame = nullptr;
        // view lives in the closed frame, so the pointer is cleared with it.
        view = nullptr;
    }
    // Counts idle timer ticks, then forwards so the base class's own timer handling still runs.
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override {
        if (message == CVSTGUITimer::kMsgTimer)
            ++ticks;
        return VSTGUIEditor::notify(sender, message);
    }

    int opens = 0, closes = 0, ticks = 0;
    bool failOpen = false;
    PlatformType openedAs = PlatformType::kHeadless;
    ProbeView* view = nullptr;
};

// Only "X11EmbedWindowID" is accepted; nullptr and empty strings are rejected too, and attaching
// with an unsupported type must fail without calling open.
TEST(VSTGUIEditor, OffersTheX11EmbeddingOnly) {
    auto* editor = new TestEditor(nullptr);
    EXPECT_EQ(editor->isPlatformTypeSupported("X11EmbedWindowID"), kResultTrue);
    for (const char* type : {"HWND", "NSView", "OstrelHeadless", ""})
        EXPECT_EQ(editor->isPlatformTypeSupported(type), kInvalidArgument) << type;
    EXPECT_EQ(editor->isPlatformTypeSupported(nullptr), kInvalidArgument);
    EXPECT_EQ(editor->attached(nullptr, "HWND"), kResultFalse);
    EXPECT_EQ(editor->opens, 0);
    editor->release();
}

// setFrame takes a reference on the host frame, which setFrame(nullptr) gives back at the end.
TEST(VSTGUIEditor, AttachingOpensTheFrameSizesTheHostWindowAndIdlesOnItsTimer) {
    auto* controller = new RecordingController();
    auto* editor = new TestEditor(controller);
    FakePlugFrame host;
    editor->setFrame(&host);
    EXPECT_EQ(host.refs, 1);
    // With a 30 ms idle rate, advancing 95 ms fires the timer at 30, 60 and 90, giving 3 ticks.
    editor->setIdleRate(30);
    ASSERT_EQ(editor->attached(nullptr, kPlatformTypeHeadless), kResultOk);
    EXPECT_EQ(editor->openedAs, PlatformType::kHeadless);
    // The resize request carries the frame's 120x80, so the host window matches the editor.
    ASSERT_EQ(host.resizeRequests.size(), 1u);
    EXPECT_EQ(host.resizeRequests[0].getWidth(), 120);
    EXPECT_EQ(host.resizeRequests[0].getHeight(), 80);
    ViewRect size;
    editor->getSize(&size);
    EXPECT_EQ(size.getWidth(), 120);
    EXPECT_EQ(controller->log, std::vector<std::string>{"attached"});

    auto* headless = HeadlessPlatformFrame::of(editor->getFrame());
    ASSERT_NE(headless, nullptr);
    headless->advanceTime(95);
    EXPECT_EQ(editor->ticks, 3);

    // removed must close the frame, tell the controller, and stop the idle timer, in that
    // combination.
    EXPECT_EQ(editor->removed(), kResultOk);
    EXPECT_EQ(editor->closes, 1);
    EXPECT_EQ(controller->log, (std::vector<std::string>{"attached", "removed"}));
    EXPECT_FALSE(editor->getIdleTimer()->isRunning());
    editor->setFrame(nullptr);
    EXPECT_EQ(host.refs, 0);
    editor->release();
    controller->release();
}

TEST(VSTGUIEditor, AFrameThatCannotOpenIsReportedAndNotListed) {
    auto* controller = new RecordingController();
    auto* editor = new TestEditor(controller);
    // The 42 parent is only a non-null handle; without a run loop the frame cannot open, so open
    // runs once, the host is never resized and the controller never hears of an attach.
    FakePlugFrame host(false); // a host without a run loop
    editor->setFrame(&host);
    EXPECT_EQ(editor->attached(reinterpret_cast<void*>(std::uintptr_t(42)), "X11EmbedWindowID"),
              kResultFalse);
    EXPECT_EQ(editor->opens, 1);
    EXPECT_EQ(editor->getFrame(), nullptr);
    EXPECT_TRUE(host.resizeRequests.empty());
    EXPECT_TRUE(controller->log.empty());
    editor->setFrame(nullptr);
    editor->release();
    controller->release();
}

// The press gives the focus-wanting ProbeView the focus, so the key reaches it; ProbeView stores
// the key's character in its buttons field.
TEST(VSTGUIEditor, HostInputReachesTheFrame) {
    auto* editor = new TestEditor(nullptr);
    ASSERT_EQ(editor->attached(nullptr, kPlatformTypeHeadless), kResultOk);
    auto* headless = HeadlessPlatformFrame::of(editor->getFrame());
    headless->mouseDown(CPoint(20, 20)); // gives the view the focus
    headless->mouseUp(CPoint(20, 20));
    EXPECT_EQ(editor->onKeyDown('q', 0, 8), kResultTrue);
    ASSERT_EQ(editor->view->count("key"), 1);
    EXPECT_EQ(editor->view->events.back().buttons, 'q');
    EXPECT_EQ(editor->onWheel(-1.f), kResultTrue);
    EXPECT_EQ(editor->view->count("wheelY"), 1);
    EXPECT_EQ(editor->view->lastDistance, -1.f);
    ViewRect bigger(0, 0, 200, 150);
    EXPECT_EQ(editor->onSize(&bigger), kResultOk);
    EXPECT_EQ(editor->getFrame()->getViewSize(), CRect(0, 0, 200, 150));
    editor->removed();
    // Once removed, there is no frame, so host keys are reported as not handled.
    EXPECT_EQ(editor->onKeyDown('q', 0, 0), kResultFalse);
    editor->release();
}

// A control with tag 3 on the editor's frame must reach the controller's beginEdit and endEdit
// with that tag.
TEST(VSTGUIEditor, EditGesturesOfControlsGoToTheController) {
    auto* controller = new RecordingController();
    auto* editor = new TestEditor(controller);
    editor->attached(nullptr, kPlatformTypeHeadless);
    auto* control = new CControl(CRect(0, 0, 5, 5), nullptr, 3);
    editor->getFrame()->addView(control);
    control->beginEdit();
    control->endEdit();
    EXPECT_EQ(controller->log, (std::vector<std::string>{"attached", "begin 3", "end 3"}));
    editor->removed();
    editor->release();
    controller->release();
}

// release (SDK side) and remember/forget and SharedPointer (toolkit side) must all move one count,
// so the final forget destroys the editor.
TEST(VSTGUIEditor, ToolkitAndSdkShareOneReferenceCount) {
    auto* editor = new TestEditor(nullptr);
    EXPECT_EQ(editor->getNbReference(), 1);
    editor->remember();
    EXPECT_EQ(editor->getNbReference(), 2);
    editor->release();
    {
        SharedPointer<CBaseObject> held(editor);
        EXPECT_EQ(editor->getNbReference(), 2);
    }
    editor->forget(); // the last reference: destroyed (LeakSanitizer would tell otherwise)
}

// The wrapper holds one reference on the host's run loop, and its handlers are registered with the
// host itself.
TEST(Vst3RunLoop, ToolkitHandlersBecomeHostHandlersAndLeaveWithIt) {
    FakePlugFrame host;
    struct Counter : IRunLoopTimerHandler, IRunLoopEventHandler {
        int timers = 0, events = 0;
        void onTimer() override { ++timers; }
        void onEvent() override { ++events; }
    } counter;
    {
        auto loop = makeOwned<Vst3RunLoop>(static_cast<Linux::IRunLoop*>(&host));
        EXPECT_EQ(host.refs, 1);
        EXPECT_TRUE(loop->registerTimer(30, &counter));
        EXPECT_TRUE(loop->registerEventHandler(7, &counter));
        EXPECT_EQ(host.timerIntervals(), std::vector<Linux::TimerInterval>{30u});
        ASSERT_EQ(host.eventHandlerCount(), 1u);
        host.fireTimers();
        host.fireEvents();
        EXPECT_EQ(counter.timers, 1);
        EXPECT_EQ(counter.events, 1);
        // A second registerTimer for the same handler replaces the interval instead of adding a
        // timer.
        EXPECT_TRUE(loop->registerTimer(50, &counter)); // again: replaces
        EXPECT_EQ(host.timerIntervals(), std::vector<Linux::TimerInterval>{50u});
        EXPECT_TRUE(loop->unregisterTimer(&counter));
        // Unregistering a handler that is no longer registered reports false.
        EXPECT_FALSE(loop->unregisterTimer(&counter));
        EXPECT_EQ(host.timerCount(), 0u);
        // A negative file descriptor is refused.
        EXPECT_FALSE(loop->registerEventHandler(-1, &counter));
    }
    EXPECT_EQ(host.eventHandlerCount(), 0u); // the loop's end unregistered what was left
    EXPECT_EQ(host.refs, 0);
}

} // namespace
} // namespace ostrel::test
