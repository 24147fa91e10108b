// The module's idle handler: its 33 ms timer runs on the loop of an open editor view, moves to
// another open view when that one closes and stops with the last; each tick hands the SDK's
// deferred notifications to their dependents.
#include "TestProductEditor.h"

#include "gui/toolkit/HeadlessPlatformFrame.h"
#include "gui/toolkit/ManualRunLoop.h"
#include "gui/vstgui/IdleUpdate_KVS_Handler.h"
#include "gui/vstgui/KVSEditorViewList.h"
#include "gui/vstgui/KVSVSTGUIEditorWrapperV4_PresetBar.h"

#include "base/source/updatehandler.h"

#include <gtest/gtest.h>

namespace ostrel::test {
namespace {

using namespace VSTGUI;
using Korvalis::IdleUpdate_KVS_Handler;
using Korvalis::KVSVSTGUIEditorWrapperV4_PresetBar;

TEST(IdleUpdateHandler, RunsOnTheFirstOpenViewsLoopMovesOnAndStopsWithTheLast) {
    IdleUpdate_KVS_Handler* handler = IdleUpdate_KVS_Handler::instance();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(IdleUpdate_KVS_Handler::instance(), handler);
    EXPECT_TRUE(handler->isA("IdleUpdate_KVS_Handler"));
    // The handler tells views apart by address only, so two ints give it two distinct views
    // without building an editor.
    int a = 0, b = 0;
    auto first = makeOwned<ManualRunLoop>();
    auto second = makeOwned<ManualRunLoop>();
    handler->viewOpened(&a, first);
    handler->viewOpened(&b, second);
    // The later view gets no timer: the handler stays on the loop of the view that opened first,
    // so one timer exists across both loops.
    EXPECT_EQ(handler->getRunLoop(), first.get());
    EXPECT_EQ(first->timerCount(), 1u);
    EXPECT_EQ(second->timerCount(), 0u);
    // Closing the view whose loop carries the timer takes the timer off that loop and puts a new
    // one on the loop of a view still open.
    handler->viewClosed(&a);
    EXPECT_EQ(handler->getRunLoop(), second.get());
    EXPECT_EQ(first->timerCount(), 0u);
    EXPECT_EQ(second->timerCount(), 1u);
    handler->viewClosed(&b);
    // With no view open the handler holds no loop and no timer is left, so the shared instance is
    // back to its starting state for the next test.
    EXPECT_EQ(handler->getRunLoop(), nullptr);
    EXPECT_EQ(second->timerCount(), 0u);
}

TEST(IdleUpdateHandler, EachTickDeliversDeferredNotifications) {
    // Records each message it receives, so the test can see when a deferred update reaches it.
    struct Dependent : Steinberg::FObject {
        void PLUGIN_API update(Steinberg::FUnknown*, Steinberg::int32 message) override {
            messages.push_back(message);
        }
        std::vector<Steinberg::int32> messages;
    };
    IdleUpdate_KVS_Handler* handler = IdleUpdate_KVS_Handler::instance();
    auto* source = new Steinberg::FObject();
    auto* dependent = new Dependent();
    source->addDependent(dependent);
    // Deferred rather than sent: the message stays queued until a handler tick, which is why the
    // list is still empty on the next line.
    source->deferUpdate(7);
    EXPECT_TRUE(dependent->messages.empty());
    int view = 0;
    auto loop = makeOwned<ManualRunLoop>();
    handler->viewOpened(&view, loop);
    // Advancing the manual loop by exactly one interval fires the handler's timer once, and that
    // tick delivers the queued 7.
    loop->advance(IdleUpdate_KVS_Handler::kIntervalMs);
    EXPECT_EQ(dependent->messages, std::vector<Steinberg::int32>{7});
    // The view is closed first so no further tick runs, then the dependent is detached before both
    // objects are released.
    handler->viewClosed(&view);
    source->removeDependent(dependent);
    dependent->release();
    source->release();
}

TEST(IdleUpdateHandler, FollowsTheEditorViewsAsTheyOpenAndClose) {
    auto* first = new KVSVSTGUIEditorWrapperV4_PresetBar(nullptr, makeTestProductEditor);
    auto* second = new KVSVSTGUIEditorWrapperV4_PresetBar(nullptr, makeTestProductEditor);
    // Attaching with the headless platform gives each wrapper a frame and registers its view with
    // the handler, as the run-loop check below shows.
    ASSERT_EQ(first->attached(nullptr, kPlatformTypeHeadless), Steinberg::kResultOk);
    ASSERT_EQ(second->attached(nullptr, kPlatformTypeHeadless), Steinberg::kResultOk);
    IdleUpdate_KVS_Handler* handler = IdleUpdate_KVS_Handler::instance();
    EXPECT_EQ(handler->getRunLoop(), first->getFrame()->getRunLoop());
    // removed() unregisters the view, so the handler moves to the second frame's loop just as
    // viewClosed did in the first test.
    first->removed();
    EXPECT_EQ(handler->getRunLoop(), second->getFrame()->getRunLoop());
    second->removed();
    EXPECT_EQ(handler->getRunLoop(), nullptr);
    // This build lists no views: only the AAX plug-in's does.
    EXPECT_FALSE(Korvalis::KVSEditorViewList::isFilled());
    EXPECT_TRUE(Korvalis::KVSEditorViewList::views().empty());
    // release() drops the reference taken by new, after removed() has taken the view off the
    // handler.
    first->release();
    second->release();
}

} // namespace
} // namespace ostrel::test
