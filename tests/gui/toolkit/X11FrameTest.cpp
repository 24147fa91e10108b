// The X11 frame under a private Xvfb server: embedded in a parent window as a host embeds it, it
// paints what the headless frame paints, takes synthetic clicks and keys, resizes, shows tooltips,
// and opens and closes without leaving anything behind.
#include "X11TestSupport.h"

#include "gui/toolkit/CTextEdit.h"
#include "gui/toolkit/CVSTGUITimer.h"
#include "gui/toolkit/CViewContainer.h"
#include "gui/toolkit/FontSystem.h"
#include "gui/toolkit/VSTGUIEditor.h"
#include "gui/toolkit/X11PlatformFrame.h"
#include "gui/toolkit/X11TooltipWindow.h"
#include "gui/toolkit/X11Windows.h"
#include "tools/vst3host/HostPlugFrame.h"
#include "tools/vst3host/X11TrafficProxy.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <functional>
#include <map>

namespace ostrel::test {
namespace {

// The scene of the comparison: background, a container with a coloured child, a text, a bitmap.
void buildScene(CFrame* frame) {
    // Builds the same scene for the X11 frame and for the headless reference, so that both must
    // draw it alike.
    frame->setBackgroundColor(CColor(30, 30, 30));
    auto* panel = new CViewContainer(CRect(10, 10, 150, 110));
    panel->setBackgroundColor(CColor(60, 70, 80));
    panel->addView(new ProbeView(CRect(10, 10, 60, 40), CColor(220, 120, 20)));
    auto* label = new CTextLabel(CRect(0, 60, 140, 90), "Decay 2.5 s");
    label->setBackColor(CColor(0, 0, 0, 0));
    label->setFontColor(CColor(230, 230, 230));
    panel->addView(label);
    frame->addView(panel);
    // Each pixel's colour follows its position, and its alpha alternates between 255 and 128 like
    // a checkerboard, so blending shows up in the comparison.
    auto png = makePng(40, 40, true,
                       [](int x, int y) { return CColor(x * 6, y * 6, 200, (x + y) % 2 ? 255 : 128); });
    auto pb = IPlatformBitmap::createFromMemory(png.data(), static_cast<std::uint32_t>(png.size()));
    // At scale factor 2 the 40 x 40 pixel image covers 20 x 20 units, which is the size of the
    // picture view (170 to 190, 20 to 40).
    pb->setScaleFactor(2.0);
    auto bitmap = makeOwned<CBitmap>(pb);
    auto* picture = new CView(CRect(170, 20, 190, 40));
    picture->setBackground(bitmap);
    frame->addView(picture);
}

class X11FrameShown : public X11Frame {
protected:
    // Waits until the frame's window shows what a headless frame built alike shows; answers how
    // many pixels still differ by more than 1 in a channel (-1: no picture of the window).
    int differingFromHeadless(CFrame* frame, const std::function<void(CFrame*)>& build, double zoom = 1.0) {
        const int w = int(frame->getWidth()), h = int(frame->getHeight());
        TestFrame reference(200, 120);
        build(reference.frame);
        reference.frame->setZoom(zoom);
        reference.host->paint();
        int differing = -1;
        runUntil([&]() {
            const auto shown = screenshot(windowOf(frame), w, h);
            // A capture of the wrong size means there is no picture yet, so returning false keeps
            // waiting. If a full picture never comes, differing stays -1.
            if (shown.size() != std::size_t(w * h))
                return false;
            // The count is reset on each capture, so it only covers the latest picture.
            differing = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const CColor r = reference.host->pixel(x, y);
                    const std::uint32_t p = shown[y * w + x];
                    // The captured pixel is read with red in bits 16 to 23, green in 8 to 15 and
                    // blue in 0 to 7; the top byte is ignored.
                    const int dr = std::abs(int((p >> 16) & 0xff) - r.red),
                              dg = std::abs(int((p >> 8) & 0xff) - r.green),
                              db = std::abs(int(p & 0xff) - r.blue);
                    // A pixel counts once if its largest channel difference is above 1. For
                    // example, (100, 50, 50) against (102, 50, 50) counts.
                    differing += std::max({dr, dg, db}) > 1;
                }
            }
            return differing == 0;
        });
        return differing;
    }
};

TEST_F(X11FrameShown, EmbedsInTheParentAndShowsWhatTheHeadlessFrameRenders) {
    for (double zoom : {1.0, 1.5}) {
        SCOPED_TRACE(zoom);
        // The frame is opened at 200 x 120, the size of the headless reference it is compared
        // with.
        CFrame* frame = openFrame(200, 120, buildScene);
        ASSERT_NE(frame, nullptr);
        frame->setZoom(zoom);
        auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, windowOf(frame)), nullptr);
        ASSERT_NE(tree, nullptr);
        // The frame's window must be a direct child of the test's parent window.
        EXPECT_EQ(tree->parent, parent);
        free(tree);
        EXPECT_EQ(differingFromHeadless(frame, buildScene, zoom), 0);
        frame->close();
    }
}

// The server loses the window's pixels and asks for them (as when a window over it goes away):
// the server's copy of the frame's pixels fills the hole, nothing is painted again.
TEST_F(X11FrameShown, AnExposedAreaIsShownAgainWithoutPainting) {
    ProbeView* probe = nullptr;
    CFrame* frame = openFrame(200, 120, [&](CFrame* f) {
        buildScene(f);
        probe = new ProbeView(CRect(120, 60, 190, 110), CColor(20, 200, 90));
        f->addView(probe);
    });
    ASSERT_NE(frame, nullptr);
    const auto reference = [](CFrame* f) {
        buildScene(f);
        f->addView(new ProbeView(CRect(120, 60, 190, 110), CColor(20, 200, 90)));
    };
    ASSERT_EQ(differingFromHeadless(frame, reference), 0);
    settle();
    // Settling first means that only draws caused by the expose below could raise the count.
    const int draws = probe->draws;
    // Cleared to white, and an expose event for the whole window.
    const std::uint32_t white[] = {screen->white_pixel};
    // The background becomes white, and clear_area with exposures on wipes the whole window (width
    // and height 0 mean all of it) and sends an expose event. If the scene is back with the draw
    // count unchanged, it came from stored pixels.
    xcb_change_window_attributes(connection, windowOf(frame), XCB_CW_BACK_PIXEL, white);
    xcb_clear_area(connection, 1, windowOf(frame), 0, 0, 0, 0);
    settle();
    EXPECT_EQ(differingFromHeadless(frame, reference), 0);
    EXPECT_EQ(probe->draws, draws);
    frame->close();
}

// Measured on the frame's own connection, through a counting proxy display: a repaint that
// changes no pixel sends none; a change sends its own pixels, not the window's.
TEST_F(X11FrameShown, OnlyChangedPixelsGoToTheServer) {
    // The proxy offers a display of its own, forwards to the real server and counts what passes
    // through.
    vst::X11TrafficProxy proxy(display());
    ASSERT_FALSE(proxy.display.empty());
    ProbeView* probe = nullptr;
    ::setenv("DISPLAY", proxy.display.c_str(), 1);
    CFrame* frame = openFrame(200, 120, [&](CFrame* f) {
        buildScene(f);
        probe = new ProbeView(CRect(120, 60, 170, 90), CColor(20, 200, 90));
        f->addView(probe);
    });
    ::setenv("DISPLAY", display().c_str(), 1);
    ASSERT_NE(frame, nullptr);
    const auto sentPixels = [&]() {
        return proxy.counts().bytes + proxy.counts().sharedBytes;
    };
    // On a loaded machine the first picture may still be on its way: wait until it is shown and
    // the traffic has stopped, so what follows counts only the repaints below.
    const auto quiet = [&]() {
        // Pumps settle(100) until the summed count stops changing.
        ASSERT_TRUE(runUntilStill([&] { settle(100); }, sentPixels));
    };
    const auto reference = [](CFrame* f) {
        buildScene(f);
        f->addView(new ProbeView(CRect(120, 60, 170, 90), CColor(20, 200, 90)));
    };
    ASSERT_EQ(differingFromHeadless(frame, reference), 0);
    quiet();

    proxy.reset();
    const int draws = probe->draws;
    // Everything is painted again with unchanged pixels, so neither counter may grow.
    frame->setDirty(true); // everything painted again, every pixel as it was
    ASSERT_TRUE(runUntil([&]() { return probe->draws > draws; }));
    quiet();
    EXPECT_EQ(proxy.counts().bytes, 0u);
    EXPECT_EQ(proxy.counts().sharedBytes, 0u);

    proxy.reset();
    // Only the probe changes colour and is invalidated. Its rect is 50 x 30, which at 4 bytes per
    // pixel is 6000 bytes; these must arrive, with less than 200 bytes on top.
    probe->fill = CColor(200, 20, 90);
    probe->invalid();
    const std::uint64_t area = 50 * 30 * 4;
    EXPECT_TRUE(runUntil([&]() { return sentPixels() >= area; }));
    quiet();
    EXPECT_LT(sentPixels(), area + 200); // and a few requests around them
    frame->close();
}

TEST_F(X11Frame, SyntheticClicksReachTheViewAndPairsBecomeDoubleClicks) {
    ProbeView* view = nullptr;
    CFrame* frame = openFrame(200, 120, [&](CFrame* f) {
        view = new ProbeView(CRect(20, 20, 100, 80));
        f->addView(view);
    });
    ASSERT_NE(frame, nullptr);
    // At zoom 2 a window point is halved for the frame, so (100, 60) arrives as (50, 30), inside
    // the view at 20 to 100.
    frame->setZoom(2.0);
    settle();
    const xcb_window_t w = windowOf(frame);
    // The arguments are window, event type, button or keycode, x, y, modifier and button state,
    // and time in milliseconds. The release's state carries the button mask because the button was
    // still down.
    send(w, XCB_BUTTON_PRESS, 1, 100, 60, 0, 1000);
    send(w, XCB_BUTTON_RELEASE, 1, 100, 60, XCB_BUTTON_MASK_1, 1050);
    // This press comes 200 ms after the first, one pixel away and with shift held, and must arrive
    // flagged as a double click.
    send(w, XCB_BUTTON_PRESS, 1, 101, 61, XCB_MOD_MASK_SHIFT, 1200);
    send(w, XCB_BUTTON_RELEASE, 1, 101, 61, XCB_BUTTON_MASK_1 | XCB_MOD_MASK_SHIFT, 1250);
    // Button 4 becomes one step of the vertical wheel, with distance 1.
    send(w, XCB_BUTTON_PRESS, 4, 100, 60, 0, 1300); // wheel up
    // The wheel is the last event sent, so once it arrives the clicks before it have been handled.
    runUntil([&]() { return view->count("wheelY") == 1; });
    std::vector<ProbeView::Event> downs;
    for (const auto& e : view->events)
        if (e.name == "down")
            downs.push_back(e);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].where, CPoint(50, 30));
    EXPECT_EQ(downs[0].buttons, kLButton);
    EXPECT_EQ(downs[1].buttons, kLButton | kShift | kDoubleClick);
    EXPECT_EQ(view->count("up"), 2);
    EXPECT_EQ(view->count("wheelY"), 1);
    EXPECT_EQ(view->lastDistance, 1.f);
    frame->close();
}

TEST_F(X11Frame, ModifierKeysOfAPressReachTheView) {
    ProbeView* view = nullptr;
    CFrame* frame = openFrame(200, 120, [&](CFrame* f) {
        view = new ProbeView(CRect(20, 20, 100, 80));
        f->addView(view);
    });
    ASSERT_NE(frame, nullptr);
    settle();
    const struct {
        std::uint16_t state;
        std::int32_t buttons;
    } cases[] = {
        {XCB_MOD_MASK_CONTROL, kLButton | kControl},
        {XCB_MOD_MASK_1, kLButton | kAlt},
        {XCB_MOD_MASK_4, kLButton | kApple}, // the Super key
        {XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4, kLButton | kControl | kAlt | kApple},
        {XCB_MOD_MASK_2, kLButton}, // Num Lock is no modifier
    };
    const xcb_window_t w = windowOf(frame);
    std::uint32_t time = 1000;
    for (const auto& c : cases) {
        send(w, XCB_BUTTON_PRESS, 1, 50, 50, c.state, time);
        send(w, XCB_BUTTON_RELEASE, 1, 50, 50, c.state | XCB_BUTTON_MASK_1, time + 10);
        time += 1000; // no double clicks
    }
    // Five releases mean every press has been handled.
    runUntil([&]() { return view->count("up") == 5; });
    std::vector<std::int32_t> seen;
    for (const auto& e : view->events)
        if (e.name == "down")
            seen.push_back(e.buttons);
    ASSERT_EQ(seen.size(), 5u);
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], cases[i].buttons) << i;
    frame->close();
}

TEST_F(X11Frame, KeysReachAnOpenTextEditor) {
    CTextEdit* field = nullptr;
    CFrame* frame = openFrameWithField(200, 120, field, "old");
    ASSERT_NE(frame, nullptr);
    // Giving the field focus opens its editor, which takes the X keyboard focus.
    field->takeFocus();
    // The frame asks on a connection of its own: wait until the server has seen it.
    runUntil([&]() { return focusedWindow() == windowOf(frame); });
    EXPECT_EQ(focusedWindow(), windowOf(frame)); // the editor takes the keyboard
    const std::uint8_t a = keycodeOf('a'), ret = keycodeOf(0xff0d);
    // A keycode of 0 would make the key events below meaningless.
    ASSERT_NE(a, 0);
    ASSERT_NE(ret, 0);
    const xcb_window_t w = windowOf(frame);
    // Shift with 'a' types 'A', plain 'a' types 'a', and ret ends the editing.
    send(w, XCB_KEY_PRESS, a, 0, 0, XCB_MOD_MASK_SHIFT, 10);
    send(w, XCB_KEY_RELEASE, a, 0, 0, XCB_MOD_MASK_SHIFT, 11);
    send(w, XCB_KEY_PRESS, a, 0, 0, 0, 12);
    send(w, XCB_KEY_PRESS, ret, 0, 0, 0, 13);
    runUntil([&]() { return !field->isEditing(); });
    EXPECT_FALSE(field->isEditing());
    // The result replaces "old" rather than being appended to it.
    EXPECT_EQ(field->getText(), "Aa");
    runUntil([&]() { return focusedWindow() != windowOf(frame); });
    EXPECT_NE(focusedWindow(), windowOf(frame)); // and gives it back when done
    frame->close();
}

TEST_F(X11Frame, ResizesTooltipsAndTimersWork) {
    CFrame* frame = openFrame(200, 120);
    ASSERT_NE(frame, nullptr);
    frame->setSize(300, 180);
    // The frame resizes on a connection of its own: wait until the server has seen it.
    runUntil([&]() {
        auto* g = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, windowOf(frame)), nullptr);
        const bool resized = g && g->width == 300 && g->height == 180;
        free(g);
        return resized;
    });
    auto* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, windowOf(frame)), nullptr);
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->width, 300);
    EXPECT_EQ(geometry->height, 180);
    free(geometry);

    // Counts the viewable override-redirect windows among the root's children, which is how a
    // shown tooltip appears.
    auto mappedPopups = [&]() {
        int n = 0;
        auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), nullptr);
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            auto* a = xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, children[i]), nullptr);
            if (a && a->override_redirect && a->map_state == XCB_MAP_STATE_VIEWABLE)
                ++n;
            free(a);
        }
        free(tree);
        return n;
    };
    EXPECT_EQ(mappedPopups(), 0);
    frame->getPlatformFrame()->showTooltip(CRect(10, 10, 35, 25), "Pre-delay time");
    EXPECT_TRUE(runUntil([&]() { return mappedPopups() == 1; }));
    frame->getPlatformFrame()->hideTooltip();
    EXPECT_TRUE(runUntil([&]() { return mappedPopups() == 0; }));

    int ticks = 0;
    auto timer =
        makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { ++ticks; }, 10, false, shared(frame->getRunLoop()));
    ASSERT_TRUE(timer->start());
    // Ticks that a loaded machine delays still come: counted, not timed.
    EXPECT_TRUE(ostrel::test::runUntil([&] { loop->runFor(20); }, [&] { return ticks >= 5; }));
    timer->stop();
    CPoint where;
    // Reading the pointer position must succeed.
    EXPECT_TRUE(frame->getCurrentMouseLocation(where));
    frame->close();
}

TEST(X11TooltipPlacement, BelowTheAreaElseAboveAlwaysOnScreen) {
    struct Case {
        const char* name;
        CRect area;
        int w, h;
        CRect placed;
    };
    // The screen is 1024 x 768. With room below, the top is the area's bottom 115 plus 4, giving
    // 119 to 139. With no room below, 765 + 4 + 20 passes 768, so the tooltip ends 4 above the
    // area, at 746. At the right edge, 1000 + 80 passes 1024, so it moves left to 944. Left of the
    // screen, it is pushed to 0. If neither side fits, it sits at the top, even when taller than
    // the screen.
    const Case cases[] = {
        {"room below", CRect(100, 100, 125, 115), 80, 20, CRect(100, 119, 180, 139)},
        {"no room below", CRect(100, 750, 125, 765), 80, 20, CRect(100, 726, 180, 746)},
        {"at the right edge", CRect(1000, 100, 1025, 115), 80, 20, CRect(944, 119, 1024, 139)},
        {"left of the screen", CRect(-30, 100, -5, 115), 80, 20, CRect(0, 119, 80, 139)},
        {"no room above either", CRect(0, 10, 25, 25), 80, 760, CRect(0, 0, 80, 760)},
        {"taller than the screen", CRect(0, 10, 25, 25), 80, 900, CRect(0, 0, 80, 900)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(X11TooltipWindow::place(c.area, c.w, c.h, 1024, 768), c.placed);
    }
}

// A pop-up menu sits right at its area's edge, and stays whole on the screen when the host's window
// reaches past it.
TEST(X11MenuPlacement, RightBelowOrAboveTheAreaWhollyOnScreen) {
    struct Case {
        const char* name;
        CRect area;
        CRect placed;
    };
    // Each case places a 120 x 100 menu. With room below it starts at the area's bottom, 120 to
    // 220. With none, 720 + 100 passes 768, so it ends at the area's top, 700. An area below the
    // screen puts it at the bottom, 668 to 768. An area above the screen puts it at 0.
    const Case cases[] = {
        {"room below", CRect(100, 100, 220, 120), CRect(100, 120, 220, 220)},
        {"no room below", CRect(100, 700, 220, 720), CRect(100, 600, 220, 700)},
        {"area below the screen", CRect(100, 800, 220, 820), CRect(100, 668, 220, 768)},
        {"area above the screen", CRect(100, -60, 220, -40), CRect(100, 0, 220, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(X11Windows::placeNextTo(c.area, 0, 120, 100, 1024, 768), c.placed);
    }
}

// The tooltip belongs to the 25 x 15 area the editor gives, but is as large as its text: every line
// of it, inside the screen even at its corner.
TEST_F(X11Frame, TooltipWindowFitsItsTextAndStaysOnTheScreen) {
    CFrame* frame = openFrame(200, 120);
    ASSERT_NE(frame, nullptr);
    // Finds the last viewable override-redirect child of the root and returns its screen rect, or
    // an empty rect when none is shown.
    auto tooltipGeometry = [&]() {
        CRect found;
        auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), nullptr);
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            auto* a = xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, children[i]), nullptr);
            auto* g = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, children[i]), nullptr);
            if (a && g && a->override_redirect && a->map_state == XCB_MAP_STATE_VIEWABLE)
                found = CRect(g->x, g->y, g->x + g->width, g->y + g->height);
            free(a);
            free(g);
        }
        free(tree);
        return found;
    };
    const CRect anchor(10, 10, 35, 25);
    const char* oneLine = "Pre-delay";
    const char* threeLines = "Pre-delay\nThe time before the reverb starts\n0 to 250 ms";
    // The widest line of threeLines sets the expected width of the three-line tooltip.
    const double lineWidth = FontSystem::get().textWidth("Arial", 12, 0, "The time before the reverb starts");

    frame->getPlatformFrame()->showTooltip(anchor, oneLine);
    ASSERT_TRUE(runUntil([&]() { return !tooltipGeometry().isEmpty(); }));
    const CRect one = tooltipGeometry();
    EXPECT_EQ(one.left, 10 + 10); // below the area: the parent sits at (10, 10) on the screen
    EXPECT_EQ(one.top, 10 + 25 + 4);
    EXPECT_GE(one.getWidth(), FontSystem::get().textWidth("Arial", 12, 0, oneLine));

    frame->getPlatformFrame()->showTooltip(anchor, threeLines);
    ASSERT_TRUE(runUntil([&]() { return tooltipGeometry().getHeight() > one.getHeight(); }));
    const CRect three = tooltipGeometry();
    // The tooltip must be at least as wide as its widest line with under 20 units of padding, and
    // at least three 12-point lines high.
    EXPECT_GE(three.getWidth(), lineWidth);
    EXPECT_LT(three.getWidth(), lineWidth + 20);
    EXPECT_GE(three.getHeight(), 3 * 12.0);

    // The host's window in the screen's bottom right corner: the tooltip goes above the area and
    // to the left, inside the screen.
    const std::uint32_t corner[] = {1024 - 200, 768 - 120};
    // Moving the parent to (824, 648) puts its right and bottom edges on the screen's edges.
    xcb_configure_window(connection, parent, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, corner);
    xcb_flush(connection);
    settle();
    const CRect cornerAnchor(190, 100, 215, 115);
    frame->getPlatformFrame()->showTooltip(cornerAnchor, threeLines);
    // cornerAnchor's top is 648 + 100 = 748 on the screen, and there is no room below it for the
    // tooltip.
    ASSERT_TRUE(runUntil([&]() { return tooltipGeometry().bottom <= 768 - 120 + 100; }));
    const CRect placed = tooltipGeometry();
    EXPECT_LE(placed.right, 1024);
    EXPECT_GE(placed.left, 0);
    // The tooltip ends 4 above the area, at 748 - 4 = 744.
    EXPECT_EQ(placed.bottom, 768 - 120 + 100 - 4);
    EXPECT_EQ(placed.getHeight(), three.getHeight());
    frame->getPlatformFrame()->hideTooltip();
    EXPECT_TRUE(runUntil([&]() { return tooltipGeometry().isEmpty(); }));
    frame->close();
}

TEST_F(X11Frame, OpeningAndClosingOftenLeavesNothingBehind) {
    for (int i = 0; i < 100; ++i) {
        // Each round opens a frame with the full scene, runs the loop once without waiting, and
        // closes it.
        CFrame* frame = openFrame(120, 80, buildScene);
        ASSERT_NE(frame, nullptr);
        loop->runOnce(0);
        frame->close();
    }
    settle(50);
    auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, parent), nullptr);
    // No window may remain under the parent after the hundred rounds.
    EXPECT_EQ(xcb_query_tree_children_length(tree), 0);
    free(tree);
}

// An editor that opens its own frame holding a green probe view. It counts the timer messages it
// is notified of and passes each one on, so the base editor's handling still runs.
class EmbeddedEditor : public Steinberg::Vst::VSTGUIEditor {
public:
    EmbeddedEditor() : VSTGUIEditor(nullptr) { setIdleRate(30); }
    bool PLUGIN_API open(void* parent, const PlatformType& type) override {
        frame = new CFrame(CRect(0, 0, 200, 120), this);
        // If the frame cannot open, it is released and open reports failure.
        if (!frame->open(parent, type)) {
            frame->forget();
            frame = nullptr;
            return false;
        }
        view = new ProbeView(CRect(10, 10, 60, 60), CColor(0, 255, 0));
        frame->addView(view);
        return true;
    }
    void PLUGIN_API close() override {
        if (frame)
            frame->close();
        frame = nullptr;
    }
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override {
        if (message == CVSTGUITimer::kMsgTimer)
            ++ticks;
        return VSTGUIEditor::notify(sender, message);
    }
    ProbeView* view = nullptr;
    int ticks = 0;
};

TEST_F(X11Frame, VstEditorEmbedsThroughTheHostsRunLoop) {
    vst::HostPlugFrame host;
    auto* editor = new EmbeddedEditor();
    editor->setFrame(&host);
    // The parent window id is passed as a pointer-sized integer, together with the X11 embed type
    // string.
    ASSERT_EQ(
        editor->attached(reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent)), "X11EmbedWindowID"),
        Steinberg::kResultOk);
    // The frame's 200 x 120 size reaches the host as a resize request.
    ASSERT_FALSE(host.resizeRequests.empty());
    EXPECT_EQ(host.resizeRequests.back().getWidth(), 200);
    EXPECT_EQ(host.resizeRequests.back().getHeight(), 120);
    EXPECT_EQ(host.eventHandlerCount(), 1u); // the frame's connection
    EXPECT_EQ(host.timerCount(), 1u);        // the editor's idle, which paints the frame too
    const xcb_window_t w = windowOf(editor->getFrame());
    auto hostRunsUntil = [&](const std::function<bool()>& done) {
        return ostrel::test::runUntil([&] { host.runFor(50); }, done);
    };
    EXPECT_TRUE(hostRunsUntil([&]() {
        const auto shown = screenshot(w, 200, 120);
        // The view covers (10, 10) to (60, 60), so pixel (20, 20) turns green once the host's loop
        // has painted it. The top byte is masked off.
        return shown.size() == 200u * 120u && (shown[20 * 200 + 20] & 0xffffff) == 0x00ff00u;
    }));
    // Timer messages keep arriving through the host's run loop.
    EXPECT_TRUE(hostRunsUntil([&]() { return editor->ticks >= 3; }));
    send(w, XCB_BUTTON_PRESS, 1, 20, 20, 0, 5);
    send(w, XCB_BUTTON_RELEASE, 1, 20, 20, XCB_BUTTON_MASK_1, 6);
    EXPECT_TRUE(hostRunsUntil([&]() { return editor->view->count("up") == 1; }));
    EXPECT_EQ(editor->view->count("down"), 1);
    // Detaching unregisters the frame's event handler and the idle timer from the host.
    EXPECT_EQ(editor->removed(), Steinberg::kResultOk);
    EXPECT_EQ(host.eventHandlerCount(), 0u);
    EXPECT_EQ(host.timerCount(), 0u);
    editor->setFrame(nullptr);
    editor->release();
}

TEST_F(X11Frame, ParentThatIsNoWindowIsRefused) {
    auto* frame = new CFrame(CRect(0, 0, 10, 10), nullptr);
    IPlatformFrameConfig config{loop};
    // Open must fail for a parent id the server does not know as a window.
    EXPECT_FALSE(frame->open(reinterpret_cast<void*>(std::uintptr_t(0x7fffff)),
                             PlatformType::kX11EmbedWindowID, &config));
    EXPECT_FALSE(frame->open(reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent)),
                             PlatformType::kX11EmbedWindowID));
    frame->forget();
}

} // namespace
} // namespace ostrel::test
