// The frame: zoom as one scale of everything, window-pixel size, painting of invalid regions,
// invalidation held back during a paint, pointer, buttons, tooltips and the frame's life.
#include "ToolkitTestSupport.h"

#include "gui/toolkit/CControl.h"
#include "gui/toolkit/CVSTGUITimer.h"
#include "gui/toolkit/CViewContainer.h"
#include "gui/toolkit/VSTGUIEditorInterface.h"

#include <gtest/gtest.h>

namespace ostrel::test {
namespace {

// Each zoom gets a fresh 200 x 100 frame with a green view at (40, 20)-(80, 60) on black. The
// expected view size is the window size rounded: zoom 1.25 gives 250 x 125 and zoom 0.7 gives 140
// x 70. Drawing and pointer input must both go through that one scale.
TEST(Frame, ZoomScalesDrawingAndEventsAlike) {
    for (double zoom : {1.0, 1.25, 2.0, 0.7}) {
        SCOPED_TRACE(zoom);
        TestFrame t(200, 100);
        t.frame->setBackgroundColor(CColor(0, 0, 0));
        auto* view = new ProbeView(CRect(40, 20, 80, 60), CColor(0, 200, 0));
        t.frame->addView(view);
        t.frame->setZoom(zoom);
        EXPECT_EQ(t.frame->getViewSize(), CRect(0, 0, std::round(200 * zoom), std::round(100 * zoom)));
        t.host->paint();
        // Pixels just inside and just outside the view's scaled rectangle.
        const int l = int(std::ceil(40 * zoom)), r = int(std::floor(80 * zoom)) - 1;
        // Ceil for the first inside pixel and floor minus one for the last keep the probes inside
        // edges that fall mid-pixel. At zoom 0.7 the view spans 28 to 56 across, so l is 28 and r
        // is 55. The outside probes sit two pixels further out to stay clear of any blended edge
        // pixel.
        const int top = int(std::ceil(20 * zoom)), b = int(std::floor(60 * zoom)) - 1;
        EXPECT_TRUE(colourNear(t.host->pixel(l, top), CColor(0, 200, 0)));
        EXPECT_TRUE(colourNear(t.host->pixel(r, b), CColor(0, 200, 0)));
        EXPECT_TRUE(colourNear(t.host->pixel(l - 2, top), CColor(0, 0, 0)));
        EXPECT_TRUE(colourNear(t.host->pixel(r + 2, b + 2), CColor(0, 0, 0)));
        // A press at window pixels reaches the view in unscaled units.
        t.host->mouseDown(CPoint(60 * zoom, 30 * zoom));
        ASSERT_EQ(view->count("down"), 1);
        // The press at (60 * zoom, 30 * zoom) is divided back by the zoom, so the view must see
        // (60, 30) to within floating-point rounding.
        EXPECT_NEAR(view->events.back().where.x, 60, 1e-9);
        EXPECT_NEAR(view->events.back().where.y, 30, 1e-9);
    }
}

// At zoom 2, view b at (50, 0)-(70, 20) covers window pixels (100, 0)-(140, 40). Only that
// rectangle may become invalid, and the next paint must redraw b alone and clear its dirty flag.
TEST(Frame, InvalidatingAViewRepaintsOnlyItsPixels) {
    TestFrame t(200, 100, 2.0);
    auto* a = new ProbeView(CRect(0, 0, 20, 20));
    auto* b = new ProbeView(CRect(50, 0, 70, 20));
    t.frame->addView(a);
    t.frame->addView(b);
    // The first paint draws everything and must leave nothing invalid, so the draw counts taken
    // next measure only what the later invalidation adds.
    t.host->paint();
    EXPECT_FALSE(t.host->hasInvalid());
    const int aDraws = a->draws, bDraws = b->draws;
    b->setDirty(true);
    EXPECT_TRUE(b->isDirty());
    ASSERT_EQ(t.host->invalidRects().size(), 1u);
    EXPECT_EQ(t.host->invalidRects()[0], CRect(100, 0, 140, 40));
    t.host->paint();
    EXPECT_EQ(a->draws, aDraws);
    EXPECT_EQ(b->draws, bDraws + 1);
    EXPECT_FALSE(b->isDirty());
}

// The probe invalidates itself from inside its own draw. That request must survive the paint that
// is running and be served by a later one.
TEST(Frame, InvalidationDuringAPaintWaitsForTheNextOne) {
    TestFrame t;
    auto* view = new ProbeView(CRect(0, 0, 20, 20));
    view->invalidateWhileDrawing = true;
    t.frame->addView(view);
    t.host->paint();
    EXPECT_EQ(view->draws, 1);
    // The invalidation raised during the paint is kept rather than absorbed, so a region is still
    // pending once paint returns.
    EXPECT_TRUE(t.host->hasInvalid());
    // Idle serves the pending region and draws the view a second time. Because that draw
    // invalidates again, the view ends up dirty once more.
    t.frame->idle();
    EXPECT_EQ(view->draws, 2);
    EXPECT_TRUE(view->isDirty());
}

// The container marks itself dirty at the end of every drawRect. Each paint must still draw it and
// its child exactly once, then leave one invalid rect equal to the container's frame (10, 10)-(60,
// 60). Its request for redrawing must never loop within a single paint.
TEST(Frame, ContainerThatAlwaysWantsRedrawingIsDrawnOncePerPaint) {
    struct RedrawAlways : CViewContainer {
        using CViewContainer::CViewContainer;
        void drawRect(CDrawContext* c, const CRect& r) override {
            ++draws;
            CViewContainer::drawRect(c, r);
            // Dirtying after the base draw asks for another paint. The loop below checks that this
            // request is left for the following paint.
            setDirty(true);
        }
        int draws = 0;
    };
    TestFrame t;
    auto* container = new RedrawAlways(CRect(10, 10, 60, 60));
    auto* child = new ProbeView(CRect(0, 0, 10, 10));
    container->addView(child);
    t.frame->addView(container);
    for (int paint = 1; paint <= 3; ++paint) {
        t.host->paint();
        EXPECT_EQ(container->draws, paint);
        EXPECT_EQ(child->draws, paint);
        ASSERT_EQ(t.host->invalidRects().size(), 1u);
        EXPECT_EQ(t.host->invalidRects()[0], CRect(10, 10, 60, 60));
    }
}

// The frame is black. The container's white background at alpha 128 over it gives a grey near 128.
// A blue view at alpha 0.5, drawn over a red view in the same rect, gives roughly (127, 0, 128).
TEST(Frame, ContainerBackgroundAlphaAndChildAlpha) {
    TestFrame t(100, 50);
    t.frame->setBackgroundColor(CColor(0, 0, 0));
    auto* c = new CViewContainer(CRect(0, 0, 50, 50));
    c->setBackgroundColor(CColor(255, 255, 255, 128));
    t.frame->addView(c);
    auto* overlap = new ProbeView(CRect(60, 0, 100, 50), CColor(255, 0, 0));
    auto* top = new ProbeView(CRect(60, 0, 100, 50), CColor(0, 0, 255));
    t.frame->addView(overlap);
    t.frame->addView(top);
    // The alpha value scales everything the view draws, not just one of its colours.
    top->setAlphaValue(0.5f);
    t.host->paint();
    EXPECT_TRUE(colourNear(t.host->pixel(10, 10), CColor(128, 128, 128), 3));
    EXPECT_TRUE(colourNear(t.host->pixel(70, 10), CColor(127, 0, 128), 3));
    // At alpha 0 the top view leaves the red view beneath untouched.
    top->setAlphaValue(0.f);
    t.host->paint();
    EXPECT_TRUE(colourNear(t.host->pixel(70, 10), CColor(255, 0, 0)));
}

// The bitmap counts calls of draw, which shows that the container paints its background through
// the bitmap's own draw, exactly once per paint.
TEST(Frame, ContainerBackgroundBitmapIsDrawnThroughTheBitmap) {
    struct CountingBitmap : CBitmap {
        using CBitmap::CBitmap;
        void draw(CDrawContext* c, const CRect& r, const CPoint& o, float a) override {
            ++draws;
            CBitmap::draw(c, r, o, a);
        }
        int draws = 0;
    };
    auto png = makePng(4, 4, true, [](int, int) { return CColor(10, 200, 30); });
    auto bitmap =
        owned(new CountingBitmap(IPlatformBitmap::createFromMemory(png.data(), std::uint32_t(png.size()))));
    TestFrame t(20, 20);
    auto* c = new CViewContainer(CRect(2, 2, 10, 10));
    c->setBackground(bitmap);
    t.frame->addView(c);
    t.host->paint();
    EXPECT_EQ(bitmap->draws, 1);
    // The container's origin is (2, 2), so the 4 x 4 bitmap covers pixels 2 to 5 and pixel (3, 3)
    // lies inside it.
    EXPECT_TRUE(colourNear(t.host->pixel(3, 3), CColor(10, 200, 30)));
    EXPECT_EQ(t.host->pixel(6, 6).alpha, 0); // the bitmap is 4 x 4 units, drawn at the container's origin
}

// setSize takes window pixels. The view size and the host's frame buffer must both become exactly
// 686 x 632, and the whole frame is then waiting to be repainted.
TEST(Frame, SizeIsWindowPixels) {
    TestFrame t(549, 506);
    t.frame->setSize(686, 632);
    EXPECT_EQ(t.frame->getViewSize(), CRect(0, 0, 686, 632));
    EXPECT_EQ(t.host->frameBuffer().width(), 686);
    EXPECT_EQ(t.host->frameBuffer().height(), 632);
    EXPECT_TRUE(t.host->hasInvalid());
}

// Before any pointer event the frame reports no location. After that, location and buttons follow
// the last event the host delivered. Modifier bits travel in the button state, and the release
// clears every bit, shift included. setMouseButtons sets the state without any event.
TEST(Frame, PointerAndButtonsComeFromThePlatform) {
    TestFrame t;
    CPoint where;
    EXPECT_FALSE(t.frame->getCurrentMouseLocation(where));
    t.host->mouseMove(CPoint(12, 34));
    EXPECT_TRUE(t.frame->getCurrentMouseLocation(where));
    EXPECT_EQ(where, CPoint(12, 34));
    t.host->mouseDown(CPoint(12, 34), CButtonState(kRButton | kShift));
    EXPECT_EQ(t.frame->getCurrentMouseButtons(), CButtonState(kRButton | kShift));
    t.host->mouseUp(CPoint(12, 34), CButtonState(kRButton | kShift));
    EXPECT_EQ(t.frame->getCurrentMouseButtons().getButtonState(), 0);
    t.host->setMouseButtons(kLButton);
    EXPECT_EQ(t.frame->getCurrentMouseButtons(), CButtonState(kLButton));
}

// The platform frame records the tooltip's text and rect exactly as given, and hideTooltip clears
// the shown state.
TEST(Frame, TooltipsAreShownByThePlatform) {
    TestFrame t;
    t.frame->getPlatformFrame()->showTooltip(CRect(10, 20, 35, 35), "Decay time");
    EXPECT_TRUE(t.host->isTooltipShown());
    EXPECT_EQ(t.host->getTooltipText(), "Decay time");
    EXPECT_EQ(t.host->getTooltipRect(), CRect(10, 20, 35, 35));
    t.frame->getPlatformFrame()->hideTooltip();
    EXPECT_FALSE(t.host->isTooltipShown());
}

// The tooltip is stored as a view attribute. Its size includes the terminating null, so "Mix"
// needs 4 bytes. A 2-byte buffer is refused, a larger one receives the whole string, and after
// removal even the size query fails.
TEST(Frame, TooltipTextIsAnAttributeOfTheView) {
    ProbeView view(CRect(0, 0, 1, 1));
    const char text[] = "Mix";
    EXPECT_TRUE(view.setAttribute(kCViewTooltipAttribute, sizeof text, text));
    std::uint32_t size = 0;
    ASSERT_TRUE(view.getAttributeSize(kCViewTooltipAttribute, size));
    EXPECT_EQ(size, sizeof text);
    char small[2];
    std::uint32_t outSize = 0;
    EXPECT_FALSE(view.getAttribute(kCViewTooltipAttribute, sizeof small, small, outSize));
    char buffer[16];
    EXPECT_TRUE(view.getAttribute(kCViewTooltipAttribute, sizeof buffer, buffer, outSize));
    EXPECT_STREQ(buffer, "Mix");
    EXPECT_TRUE(view.removeAttribute(kCViewTooltipAttribute));
    EXPECT_FALSE(view.getAttributeSize(kCViewTooltipAttribute, size));
}

// The frame keeps the editor it was built with. Edit gestures of a control with tag 7 reach
// beginEdit and endEdit in order. The log records an end as the negated tag, so {7, -7} proves
// both the kind and the order of the calls.
TEST(Frame, EditGesturesOfControlsReachTheEditor) {
    struct Editor : VSTGUIEditorInterface {
        void beginEdit(std::int32_t tag) override { log.push_back(tag); }
        void endEdit(std::int32_t tag) override { log.push_back(-tag); }
        std::vector<std::int32_t> log;
    } editor;
    auto* frame = new CFrame(CRect(0, 0, 50, 50), &editor);
    // A headless frame opens without any parent window.
    frame->open(nullptr, PlatformType::kHeadless);
    auto* control = new CControl(CRect(0, 0, 10, 10), nullptr, 7);
    frame->addView(control);
    control->beginEdit();
    EXPECT_TRUE(control->isEditing());
    control->endEdit();
    EXPECT_EQ(editor.log, (std::vector<std::int32_t>{7, -7}));
    EXPECT_EQ(frame->getEditor(), &editor);
    frame->close();
}

// A hundred rounds each open a frame, nest a container with a child, paint, click and close.
TEST(Frame, OpeningAndClosingOftenLeavesNothingBehind) {
    // LeakSanitizer checks the rest in the sanitizer build.
    for (int i = 0; i < 100; ++i) {
        auto* frame = new CFrame(CRect(0, 0, 120, 80), nullptr);
        ASSERT_TRUE(frame->open(nullptr, PlatformType::kHeadless));
        auto* c = new CViewContainer(CRect(0, 0, 100, 60));
        c->addView(new ProbeView(CRect(0, 0, 10, 10)));
        frame->addView(c);
        // HeadlessPlatformFrame::of reaches the host of a frame that was opened here rather than
        // through TestFrame.
        HeadlessPlatformFrame::of(frame)->paint();
        HeadlessPlatformFrame::of(frame)->click(CPoint(5, 5));
        frame->close();
    }
}

// Each frame gets its own run loop. Advancing frame a by 100 ms fires its 30 ms timer three times
// (at 30, 60 and 90). b's timer never fires, because b's time does not move.
TEST(Frame, TwoFramesKeepTheirOwnRunLoopsAndFocus) {
    TestFrame a, b;
    EXPECT_NE(a.frame->getRunLoop(), b.frame->getRunLoop());
    int aFired = 0, bFired = 0;
    auto timerA =
        makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { ++aFired; }, 30, false, shared(a.frame->getRunLoop()));
    auto timerB =
        makeOwned<CVSTGUITimer>([&](CVSTGUITimer*) { ++bFired; }, 30, false, shared(b.frame->getRunLoop()));
    ASSERT_TRUE(timerA->start());
    ASSERT_TRUE(timerB->start());
    a.host->advanceTime(100);
    EXPECT_EQ(aFired, 3);
    EXPECT_EQ(bFired, 0);
    // The view belongs to frame a only.
    auto* view = new ProbeView(CRect(0, 0, 10, 10));
    a.frame->addView(view);
    b.frame->setFocusView(view); // a view of another frame cannot take this one's focus
    EXPECT_EQ(b.frame->getFocusView(), nullptr);
}

// An X11 embed open with no parent fails and leaves the frame closed. A headless open afterwards
// succeeds, and a second open of a frame that is already open fails.
TEST(Frame, UnsupportedOpenFailsCleanly) {
    auto* frame = new CFrame(CRect(0, 0, 10, 10), nullptr);
    EXPECT_FALSE(frame->open(nullptr, PlatformType::kX11EmbedWindowID)); // no parent, no run loop
    EXPECT_FALSE(frame->isOpen());
    EXPECT_TRUE(frame->open(nullptr, PlatformType::kHeadless));
    EXPECT_FALSE(frame->open(nullptr, PlatformType::kHeadless));
    frame->close();
}

} // namespace
} // namespace ostrel::test
