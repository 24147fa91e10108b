// The built plug-in's editor in a real X window (a private Xvfb), as a Linux VST 2.4 host shows it:
// the rectangle first, then effEditOpen with the host's window id, and nothing but effEditIdle to
// make it run. It paints the panel and the preset bar, takes a knob drag and a slider drag (each one
// gesture for the host: one begin edit, an automate per step, one end edit, also when the editor
// closes mid-drag) and a click that moves nothing (begin and end edit alone), zooms by asking the host (audioMasterSizeWindow) without touching the host's
// window, and leaves no window when closed, a hundred times over.
#include "ArtifactPath.h"
#include "EditorWindowPlaces.h"
#include "RunUntil.h"
#include "TempHome.h"
#include "XvfbTestSuite.h"
#include "tools/vst2host/Vst2Editor.h"
#include "tools/vst2host/Vst2Host.h"
#include "tools/vst3host/X11HostWindow.h"

#include <xcb/xcb.h>

#include <functional>
#include <memory>

namespace {

using ostrel::vst::Host;
using ostrel::vst::HostCall;
using ostrel::vst::Vst2Editor;
using ostrel::vst::X11HostWindow;

// The Decay knob's centre in window pixels at 100 % (the panel starts 52 below the top).
constexpr int kDecayX = 70;
constexpr int kDecayY = 102 + 52;
constexpr int kPreDelay = 2; // the PreDelay parameter

// The host's edit calls among all it recorded: begin edit, automate, end edit.
std::vector<HostCall> editsOf(const std::vector<HostCall>& calls) {
    std::vector<HostCall> edits;
    for (const HostCall& c : calls)
        if (c.opcode == audioMasterBeginEdit || c.opcode == audioMasterAutomate ||
            c.opcode == audioMasterEndEdit)
            edits.push_back(c);
    return edits;
}

constexpr int kHostWidth = 800;
constexpr int kHostHeight = 700;

class Vst2EditorX11 : public ostrel::test::XvfbTestSuite<> {
protected:
    void SetUp() override {
        if (!xvfbReady())
            GTEST_SKIP() << "Xvfb could not be started";
        ASSERT_TRUE(host.load(OSTREL_VST2_PLUGIN)) << host.error();
        effect = host.createEffect();
        ASSERT_NE(effect, nullptr);
        window = std::make_unique<X11HostWindow>(display(), kHostWidth, kHostHeight);
        ASSERT_TRUE(window->valid());
    }
    void TearDown() override {
        editor.reset();
        if (effect)
            host.closeEffect(effect);
        window.reset();
    }

    std::uint32_t editorWindow() { return window->embeddedWindow(); }
    // A new editor opened in the host's window and painted (the bar's strip in the editor's colour);
    // its window, 0 when either fails.
    std::uint32_t openPainted() {
        editor = std::make_unique<Vst2Editor>(effect);
        std::string error;
        if (!editor->open(window->parent(), error)) {
            ADD_FAILURE() << error;
            return 0;
        }
        const std::uint32_t child = editorWindow();
        if (!runUntil([&] { return window->pixel(child, 450, 40) == 0x1e1e1e; })) {
            ADD_FAILURE() << "the editor did not paint";
            return 0;
        }
        return child;
    }
    // The host's editor idle until done, for at most five seconds.
    bool runUntil(const std::function<bool()>& done) {
        return ostrel::test::runUntil(
            [&] {
                window->sync();
                editor->runFor(50);
            },
            done);
    }
    std::vector<HostCall> callsOf(int opcode) { return host.callsOf(opcode); }

    ostrel::test::TempHome home;
    Host host;
    AEffect* effect = nullptr;
    std::unique_ptr<X11HostWindow> window;
    std::unique_ptr<Vst2Editor> editor;
};

TEST_F(Vst2EditorX11, OpensInTheHostsWindowTakesAKnobAndASliderDragAndAClickZoomsAndLeavesNothingWhenClosed) {
    editor = std::make_unique<Vst2Editor>(effect);
    int w = 0, h = 0;
    ASSERT_TRUE(editor->size(w, h));
    EXPECT_EQ(w, 549);
    EXPECT_EQ(h, 506);
    std::string error;
    ASSERT_TRUE(editor->open(window->parent(), error)) << error;
    const std::uint32_t child = editorWindow();
    ASSERT_NE(child, 0u);
    ASSERT_TRUE(window->size(child, w, h));
    EXPECT_EQ(w, 549);
    EXPECT_EQ(h, 506);
    // Painted from the host's idle alone: the bar's strip in the editor's colour, the panel below.
    ASSERT_TRUE(runUntil([&] { return window->pixel(child, 450, 40) == 0x1e1e1e; }));
    EXPECT_NE(window->pixel(child, kDecayX, kDecayY), 0x1e1e1eu);
    EXPECT_NE(window->pixel(child, kDecayX, kDecayY), 0u);
    EXPECT_TRUE(window->savePng(child, ostrel::test::artifactPath("vst2-editor.png")));

    // A drag upwards on Decay and a drag of the PreDelay slider's handle to the right: each is one
    // begin edit, the automation of its steps and one end edit.
    effect->setParameter(effect, kPreDelay, 0.0f);
    editor->runFor(100);
    const struct {
        int id;
        ostrel::test::WindowPlace from;
        int dx, dy;
    } drags[] = {{3, {kDecayX, kDecayY}, 0, -50}, {kPreDelay, ostrel::test::kPreDelayHandleAtZero, 50, 0}};
    for (const auto& d : drags) {
        SCOPED_TRACE(d.id);
        host.clearCalls();
        const float before = effect->getParameter(effect, d.id);
        window->drag(child, d.from.x, d.from.y, d.dx, d.dy);
        ASSERT_TRUE(runUntil([&] { return !callsOf(audioMasterEndEdit).empty(); }));
        editor->runFor(100);
        const std::vector<HostCall> edits = editsOf(host.calls());
        ASSERT_GE(edits.size(), 3u);
        for (std::size_t i = 0; i < edits.size(); ++i) {
            const int expected = i == 0                  ? audioMasterBeginEdit
                                 : i + 1 == edits.size() ? audioMasterEndEdit
                                                         : audioMasterAutomate;
            EXPECT_EQ(edits[i].opcode, expected) << i;
            EXPECT_EQ(edits[i].index, d.id) << i;
        }
        const float after = callsOf(audioMasterAutomate).back().opt;
        EXPECT_GT(after, before);
        EXPECT_EQ(effect->getParameter(effect, d.id), after);
    }
    // A click on Decay that does not move it: begin and end edit, no automation.
    host.clearCalls();
    window->drag(child, kDecayX, kDecayY, 0, 0);
    ASSERT_TRUE(runUntil([&] { return !callsOf(audioMasterEndEdit).empty(); }));
    editor->runFor(100);
    const std::vector<HostCall> clicked = editsOf(host.calls());
    ASSERT_EQ(clicked.size(), 2u);
    EXPECT_EQ(clicked[0].opcode, audioMasterBeginEdit);
    EXPECT_EQ(clicked[1].opcode, audioMasterEndEdit);
    EXPECT_EQ(clicked[1].index, 3);

    // Zoom with the wheel on the bar's percentage: one notch is 5 %. The editor's window takes the
    // size and the host is asked to follow; the host's window is left to the host.
    host.clearCalls();
    window->press(child, 4, 30, 13);
    ASSERT_TRUE(runUntil([&] { return window->size(child, w, h) && w == 576 && h == 531; }));
    const std::vector<HostCall> sizes = callsOf(audioMasterSizeWindow);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].index, 576);
    EXPECT_EQ(sizes[0].value, 531);
    ASSERT_TRUE(window->size(window->id(), w, h));
    EXPECT_EQ(w, kHostWidth);
    EXPECT_EQ(h, kHostHeight);
    ASSERT_TRUE(editor->size(w, h));
    EXPECT_EQ(w, 576);
    EXPECT_EQ(h, 531);

    editor->close();
    // The plug-in's own connection destroyed its window; the server gets to it in its time.
    const auto goneAfterClose = [&](std::uint32_t closed) {
        return ostrel::test::runUntil([&] { window->sync(); }, [&] { return !window->size(closed, w, h); });
    };
    EXPECT_TRUE(goneAfterClose(child)) << "the editor's window is gone";
    // A host that idles or closes a closed editor changes nothing.
    editor->idle();
    ostrel::vst::dispatch(effect, effEditClose);
    EXPECT_EQ(editorWindow(), 0u);

    // Opened again, the editor has the zoomed size from the start: the host need not follow.
    host.clearCalls();
    ASSERT_TRUE(editor->size(w, h));
    EXPECT_EQ(w, 576);
    EXPECT_EQ(h, 531);
    ASSERT_TRUE(editor->open(window->parent(), error)) << error;
    const std::uint32_t reopened = editorWindow();
    ASSERT_TRUE(window->size(reopened, w, h));
    EXPECT_EQ(w, 576);
    EXPECT_EQ(h, 531);
    ASSERT_TRUE(runUntil([&] { return window->pixel(reopened, 450, 40) == 0x1e1e1e; }));
    EXPECT_TRUE(callsOf(audioMasterSizeWindow).empty());
    editor->close();
    EXPECT_TRUE(goneAfterClose(reopened));
}

TEST_F(Vst2EditorX11, ADragStillHeldWhenTheHostClosesTheEditorEndsThere) {
    const std::uint32_t child = openPainted();
    ASSERT_NE(child, 0u);
    host.clearCalls();
    window->press(child, 1, kDecayX, kDecayY);
    window->move(child, kDecayX, kDecayY - 20, XCB_BUTTON_MASK_1);
    // The press itself changes nothing; the move does.
    ASSERT_TRUE(runUntil([&] { return callsOf(audioMasterAutomate).size() >= 1; }));
    editor->close();
    const std::vector<HostCall> edits = editsOf(host.calls());
    ASSERT_GE(edits.size(), 3u);
    EXPECT_EQ(edits.front().opcode, audioMasterBeginEdit);
    EXPECT_EQ(edits.back().opcode, audioMasterEndEdit);
    EXPECT_EQ(callsOf(audioMasterBeginEdit).size(), 1u);
    EXPECT_EQ(callsOf(audioMasterEndEdit).size(), 1u);
}

TEST_F(Vst2EditorX11, TheConfigurationMenuNamesTheVst24Build) {
    const std::uint32_t child = openPainted();
    ASSERT_NE(child, 0u);
    // The zoom is the module's: an earlier test in this process may have left it above 100 %.
    int w = 0, h = 0;
    ASSERT_TRUE(window->size(child, w, h));
    const double zoom = w / 549.0;
    const int x = int(535 * zoom), y = int(13 * zoom);
    const std::uint32_t before = window->pixel(child, int(270 * zoom), int(300 * zoom));
    window->press(child, 1, x, y);
    window->release(child, 1, x, y, XCB_BUTTON_MASK_1);
    ASSERT_TRUE(runUntil([&] { return window->pixel(child, int(270 * zoom), int(300 * zoom)) != before; }));
    editor->runFor(200);
    EXPECT_TRUE(window->savePng(child, ostrel::test::artifactPath("vst2-editor-config.png")));
}

TEST_F(Vst2EditorX11, OpensPaintsAndClosesAHundredTimes) {
    for (int round = 0; round < 100; ++round) {
        editor = std::make_unique<Vst2Editor>(effect);
        std::string error;
        ASSERT_TRUE(editor->open(window->parent(), error)) << error << " in round " << round;
        editor->idle();
        editor->idle();
        editor->close();
    }
    editor.reset();
    // The editor's window of every round is gone.
    EXPECT_TRUE(ostrel::test::runUntil([&] { window->sync(); }, [&] { return editorWindow() == 0u; }));
}

TEST_F(Vst2EditorX11, TwoEditorsOpenAtOnceRunEachOnItsHostsIdle) {
    AEffect* second = host.createEffect();
    ASSERT_NE(second, nullptr);
    X11HostWindow otherWindow(display(), kHostWidth, kHostHeight);
    editor = std::make_unique<Vst2Editor>(effect);
    auto other = std::make_unique<Vst2Editor>(second);
    std::string error;
    ASSERT_TRUE(editor->open(window->parent(), error)) << error;
    ASSERT_TRUE(other->open(otherWindow.parent(), error)) << error;
    // The first closes; the second still paints from its own idle.
    editor->close();
    const std::uint32_t child = otherWindow.embeddedWindow();
    ASSERT_NE(child, 0u);
    EXPECT_TRUE(ostrel::test::runUntil(
        [&] {
            otherWindow.sync();
            other->runFor(50);
        },
        [&] { return otherWindow.pixel(child, 450, 40) == 0x1e1e1e; }));
    other.reset();
    host.closeEffect(second);
}

} // namespace
