// The bundle's editor in a real X window (a private Xvfb), as a Linux host shows it: the test host
// lends its plug frame and run loop, the view is attached to the host's window, paints the panel,
// takes a knob drag and a slider drag (each one gesture for the host: one begin edit, a perform per
// batch of pointer moves, one end edit) and a click that moves nothing (no perform), zooms through the
// host (resizeView answered with onSize) and is removed, leaving nothing registered and no window,
// a hundred times over; a user's round through the bar: a factory preset from the preset menu (the
// host hears its values as edits), the zoom menu's 150 % (the host asked for the size), an undo.
#include "BundleFixture.h"
#include "EditorWindowPlaces.h"
#include "RunUntil.h"
#include "XvfbTestSuite.h"
#include "core/KVSParameterTable.h"
#include "tools/vst3host/HostPlugFrame.h"
#include "tools/vst3host/VST3Editor.h"
#include "tools/vst3host/X11HostWindow.h"

#include <xcb/xcb.h>

#include <functional>
#include <vector>

using ostrel::vst::HandlerEvent;
using ostrel::vst::HostPlugFrame;
using ostrel::vst::VST3Editor;
using ostrel::vst::X11HostWindow;

namespace {

// The Decay knob's centre in window pixels at 100 % (the panel starts 52 below the top).
constexpr int kDecayX = 70;
constexpr int kDecayY = 102 + 52;

class BundleEditorX11 : public ostrel::test::XvfbTestSuite<BundleTest> {
protected:
    void SetUp() override {
        if (!xvfbReady())
            GTEST_SKIP() << "Xvfb could not be started";
        BundleTest::SetUp();
        window = std::make_unique<X11HostWindow>(display(), 800, 700);
        ASSERT_TRUE(window->valid());
    }
    void TearDown() override {
        window.reset();
        BundleTest::TearDown();
    }

    std::uint32_t editorWindow() { return window->embeddedWindow(); }
    bool runUntil(const std::function<bool()>& done) {
        return ostrel::test::runUntil(
            [&] {
                window->sync();
                host.runFor(50);
            },
            done);
    }

    std::unique_ptr<X11HostWindow> window;
    HostPlugFrame host;
};

TEST_F(BundleEditorX11, AttachedItPaintsTakesAKnobAndASliderDragAndAClickZoomsAndLeavesNothingWhenRemoved) {
    VST3Editor editor(plugin->controller(), host);
    std::string error;
    ASSERT_TRUE(editor.open(window->parent(), "X11EmbedWindowID", error)) << error;
    // The view's idle (which also paints the frame) and the module's handler run on the host's
    // loop; the frame keeps no timer of its own.
    EXPECT_EQ(host.timerIntervals(), (std::vector<Linux::TimerInterval>{30, 33}));
    const std::uint32_t child = editorWindow();
    ASSERT_NE(child, 0u);
    int w = 0, h = 0;
    ASSERT_TRUE(window->size(child, w, h));
    EXPECT_EQ(w, 549);
    EXPECT_EQ(h, 506);
    // Painted: the bar's strip in the editor's colour, the panel's knob below it.
    ASSERT_TRUE(runUntil([&] { return window->pixel(child, 450, 40) == 0x1e1e1e; }));
    EXPECT_NE(window->pixel(child, kDecayX, kDecayY), 0x1e1e1eu);
    EXPECT_NE(window->pixel(child, kDecayX, kDecayY), 0u);

    // A drag upwards on Decay and a drag of the PreDelay slider's handle to the right: each is one
    // gesture, its fifty moves queued at once make few performs.
    plugin->controller()->setParamNormalized(kParamPreDelay, 0.0);
    const struct {
        ParamID id;
        ostrel::test::WindowPlace from;
        int dx, dy;
    } drags[] = {{3, {kDecayX, kDecayY}, 0, -50},
                 {kParamPreDelay, ostrel::test::kPreDelayHandleAtZero, 50, 0}};
    for (const auto& d : drags) {
        SCOPED_TRACE(d.id);
        plugin->handler().clear();
        const double before = plugin->controller()->getParamNormalized(d.id);
        window->drag(child, d.from.x, d.from.y, d.dx, d.dy);
        ASSERT_TRUE(runUntil([&] { return plugin->handler().eventsOf(HandlerEvent::kEndEdit).size() >= 1; }));
        host.runFor(100);
        const auto& events = plugin->handler().events();
        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(events.front(), (HandlerEvent{HandlerEvent::kBeginEdit, d.id, 0.0, 0}));
        EXPECT_EQ(events.back(), (HandlerEvent{HandlerEvent::kEndEdit, d.id, 0.0, 0}));
        const auto performs = plugin->handler().eventsOf(HandlerEvent::kPerformEdit);
        EXPECT_EQ(performs.size(), events.size() - 2);
        EXPECT_LE(performs.size(), 4u);
        for (const HandlerEvent& e : performs)
            EXPECT_EQ(e.id, d.id);
        EXPECT_GT(performs.back().value, before);
        EXPECT_DOUBLE_EQ(plugin->controller()->getParamNormalized(d.id), performs.back().value);
    }
    // A click on Decay that does not move it: begin and end edit, no value for the host to record.
    plugin->handler().clear();
    window->drag(child, kDecayX, kDecayY, 0, 0);
    ASSERT_TRUE(runUntil([&] { return plugin->handler().eventsOf(HandlerEvent::kEndEdit).size() >= 1; }));
    host.runFor(100);
    EXPECT_EQ(plugin->handler().events(), (std::vector<HandlerEvent>{{HandlerEvent::kBeginEdit, 3, 0.0, 0},
                                                                     {HandlerEvent::kEndEdit, 3, 0.0, 0}}));

    // Zoom with the wheel on the bar's percentage: one notch is 5 %. The host is asked for the size
    // and answers with onSize; the window takes it.
    host.resizeRequests.clear();
    window->press(child, 4, 30, 13);
    ASSERT_TRUE(runUntil([&] { return window->size(child, w, h) && w == 576 && h == 531; }));
    ASSERT_FALSE(host.resizeRequests.empty());
    EXPECT_EQ(host.resizeRequests.back().getWidth(), 576);
    EXPECT_EQ(host.resizeRequests.back().getHeight(), 531);
    ViewRect size;
    editor.view()->getSize(&size);
    EXPECT_EQ(size.getWidth(), 576);

    editor.close();
    EXPECT_EQ(host.timerCount(), 0u);
    EXPECT_EQ(host.eventHandlerCount(), 0u);
    EXPECT_EQ(host.refs, 0);
    // The plug-in's own connection destroyed it; the server gets to it in its time.
    EXPECT_TRUE(runUntil([&] { return !window->size(child, w, h); })) << "the editor's window is gone";
}

// Places in the window at 100 %, where the user sees them (the bar's strip is 52 high, the preset
// menu and the zoom menu open below it).
constexpr int kNameField[] = {250, 13};
constexpr int kZoomButton[] = {30, 13};
constexpr int kUndoArrow[] = {327, 38};
constexpr int kVocalsFolder[] = {40, 197}; // the factory list's sixth category
constexpr int kThirdPreset[] = {300, 137}; // its third preset, "Warm Vocal Ostrel"
constexpr int kZoom100[] = {40, 107};      // the zoom menu's third entry
constexpr int kZoom150[] = {40, 147};      // its fifth

TEST_F(BundleEditorX11, AFactoryPresetFromTheMenuAZoomTo150AndAnUndo) {
    VST3Editor editor(plugin->controller(), host);
    std::string error;
    ASSERT_TRUE(editor.open(window->parent(), "X11EmbedWindowID", error)) << error;
    const std::uint32_t child = editorWindow();
    ASSERT_NE(child, 0u);
    ASSERT_TRUE(runUntil([&] { return window->pixel(child, 450, 40) == 0x1e1e1e; }));
    // The zoom an earlier editor of the process left (the window's height over the unzoomed 506).
    int w = 0, h = 0;
    ASSERT_TRUE(window->size(child, w, h));
    double zoom = h / 506.0;
    // A hand on the mouse: the pointer comes to the place and rests there for a few idle ticks
    // (what the view reads of it), then the button goes down and up.
    auto clickAt = [&](const int* place) {
        const int x = static_cast<int>(place[0] * zoom), y = static_cast<int>(place[1] * zoom);
        window->pointTo(child, x, y);
        window->sync();
        host.runFor(100);
        window->press(child, 1, x, y);
        window->release(child, 1, x, y, XCB_BUTTON_MASK_1);
        window->sync();
        host.runFor(100);
    };
    Steinberg::Vst::IEditController* controller = plugin->controller();
    std::vector<double> before;
    for (Steinberg::Vst::ParamID id = 0; id < 16; ++id)
        before.push_back(controller->getParamNormalized(id));
    // The host's last edit of each parameter, and whether it is what the controller now holds.
    auto editsMatchTheController = [&](std::size_t from) {
        const auto performs = plugin->handler().eventsOf(HandlerEvent::kPerformEdit);
        int matching = 0;
        for (std::size_t i = from; i < performs.size(); ++i)
            matching += performs[i].value == controller->getParamNormalized(performs[i].id);
        return matching;
    };

    // The preset menu, the "Vocals" category, its third preset.
    plugin->handler().clear();
    clickAt(kNameField);
    clickAt(kVocalsFolder);
    clickAt(kThirdPreset);
    const auto loaded = plugin->handler().eventsOf(HandlerEvent::kPerformEdit);
    ASSERT_GE(loaded.size(), 5u) << "the host hears the program's values as edits";
    int changed = 0;
    for (Steinberg::Vst::ParamID id = 0; id < 16; ++id)
        changed += controller->getParamNormalized(id) != before[id];
    EXPECT_GE(changed, 5);
    EXPECT_GE(editsMatchTheController(0), changed);
    EXPECT_EQ(plugin->handler().eventsOf(HandlerEvent::kBeginEdit).size(), loaded.size());
    EXPECT_EQ(plugin->handler().eventsOf(HandlerEvent::kEndEdit).size(), loaded.size());
    std::vector<double> preset;
    for (Steinberg::Vst::ParamID id = 0; id < 16; ++id)
        preset.push_back(controller->getParamNormalized(id));
    clickAt(kNameField); // closed again

    // The zoom menu's "150%": the host is asked for the size and the window takes it.
    host.resizeRequests.clear();
    clickAt(kZoomButton);
    clickAt(kZoom150);
    ASSERT_FALSE(host.resizeRequests.empty());
    EXPECT_EQ(host.resizeRequests.back().getWidth(), 823);
    EXPECT_EQ(host.resizeRequests.back().getHeight(), 759);
    ASSERT_TRUE(runUntil([&] { return window->size(child, w, h) && w == 823 && h == 759; }));
    zoom = 1.5;
    for (Steinberg::Vst::ParamID id = 0; id < 16; ++id)
        EXPECT_EQ(controller->getParamNormalized(id), preset[id]) << "a zoom is no edit: " << id;

    // Undo at 150 %: the values before the preset come back, and the host hears them as edits.
    const std::size_t undoFrom = plugin->handler().eventsOf(HandlerEvent::kPerformEdit).size();
    clickAt(kUndoArrow);
    EXPECT_GE(plugin->handler().eventsOf(HandlerEvent::kPerformEdit).size() - undoFrom,
              static_cast<std::size_t>(changed));
    EXPECT_GE(editsMatchTheController(undoFrom), changed);
    for (Steinberg::Vst::ParamID id = 0; id < 16; ++id)
        EXPECT_NEAR(controller->getParamNormalized(id), before[id], 1e-6) << "parameter " << id;

    // Back to 100 %, as the next editor of the process will open at the zoom left here.
    clickAt(kZoomButton);
    clickAt(kZoom100);
    EXPECT_EQ(host.resizeRequests.back().getWidth(), 549);
    EXPECT_EQ(host.resizeRequests.back().getHeight(), 506);
    editor.close();
    EXPECT_EQ(host.timerCount(), 0u);
    EXPECT_EQ(host.eventHandlerCount(), 0u);
    EXPECT_EQ(host.refs, 0);
    EXPECT_TRUE(runUntil([&] { return !window->size(child, w, h); })) << "the editor's window is gone";
}

TEST_F(BundleEditorX11, OpensPaintsAndClosesAHundredTimes) {
    for (int round = 0; round < 100; ++round) {
        VST3Editor editor(plugin->controller(), host);
        std::string error;
        ASSERT_TRUE(editor.open(window->parent(), "X11EmbedWindowID", error))
            << error << " in round " << round;
        host.pump(0);
        editor.close();
        ASSERT_EQ(host.timerCount(), 0u) << round;
        ASSERT_EQ(host.eventHandlerCount(), 0u) << round;
    }
    EXPECT_EQ(host.refs, 0);
}

} // namespace
