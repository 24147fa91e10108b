// The control view's drawing face over the toolkit context of a real paint: where the widget's
// drawing lands in the window (container origin, zoom), its colours, the pen, clip and styles,
// fonts, and that nothing is drawn outside a paint.
#include <gtest/gtest.h>

#include <memory>

#include "BindingTestSupport.h"
#include "gui/engine/KVSFont.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/toolkit/CDrawContext.h"
#include "gui/toolkit/FrameBuffer.h"
#include "gui/vstgui/CKVSBaseControlWrapper.h"
#include "gui/vstgui/CKVSFontDesc.h"
#include "gui/vstgui/CKVSFontWrapper.h"

namespace ostrel::test {
namespace {

using Korvalis::CKVSBaseControlWrapper;

// A frame of 200 x 100 units at a zoom; a container at (50, 20); the widget at (10, 10, 40, 30)
// in the container.
class DrawFace : public ::testing::Test, protected ShownWidget {
protected:
    void open(double zoom) { show(200, 100, zoom, KVSRect{50, 20, 200, 100}, KVSRect{10, 10, 40, 30}, 3); }
    void TearDown() override { hide(); }
    // Paints the whole window once.
    void paint() { editor.host->paintAll(); }
    CColor pixel(int x, int y) { return editor.host->pixel(x, y); }
    // Bounding box of the window pixels whose alpha is above half.
    CRect ink() {
        FrameBuffer& fb = editor.host->frameBuffer();
        return inkBounds(fb.width(), fb.height(), 127, [&fb](int x, int y) { return fb.pixel(x, y).alpha; });
    }
};

TEST_F(DrawFace, WidgetDrawingLandsOnItsViewScaledByTheZoom) {
    struct Case {
        double zoom;
        CRect window; // (50 + 10, 20 + 10, 50 + 40, 20 + 30) x zoom
    };
    for (const Case& c : {Case{1.0, CRect(60, 30, 90, 50)}, Case{2.0, CRect(120, 60, 180, 100)},
                          Case{1.5, CRect(90, 45, 135, 75)}}) {
        SCOPED_TRACE(c.zoom);
        open(c.zoom);
        widget->painter = [](KVSDrawContext& dc) {
            dc.setFillColour(kRed);
            // Far beyond the widget: the paint is clipped to the view.
            dc.drawRect(KVSRect{-100, -100, 300, 300}, ::kDrawFilled);
        };
        paint();
        EXPECT_EQ(ink(), c.window);
        EXPECT_TRUE(colourNear(pixel(int(c.window.left), int(c.window.top)), CColor(220, 30, 10)));
        EXPECT_TRUE(
            colourNear(pixel(int(c.window.right) - 1, int(c.window.bottom) - 1), CColor(220, 30, 10)));
        TearDown();
    }
}

TEST_F(DrawFace, ShapesInTheWidgetsCoordinates) {
    open(1.0);
    widget->painter = [](KVSDrawContext& dc) {
        dc.setFillColour(kBlue);
        dc.setFrameColour(kRed);
        dc.drawRect(KVSRect{12, 12, 16, 16}, ::kDrawFilled);       // window (62, 32, 66, 36)
        dc.drawRect(KVSRect{20, 12, 30, 22}, KVSDrawStyle(3));     // nothing
        dc.drawEllipse(KVSRect{20, 12, 30, 22}, KVSDrawStyle(-1)); // nothing
        dc.drawLine(30, 25, 38, 25);                               // window row 45, columns 80..87
        dc.drawPoint(KVSPoint{35, 14}, kRed);                      // window (85, 34)
        const KVSPoint triangle[3] = {{12, 20}, {18, 20}, {12, 26}};
        dc.drawPolygon(triangle, 3, ::kDrawFilled); // window (62..68, 40..46)
        dc.drawPolygon(triangle, 0, ::kDrawFilled);
        dc.drawPolygon(nullptr, 5, ::kDrawFilled);
    };
    paint();
    EXPECT_TRUE(colourNear(pixel(62, 32), CColor(10, 40, 230)));
    EXPECT_TRUE(colourNear(pixel(65, 35), CColor(10, 40, 230)));
    EXPECT_EQ(pixel(66, 35).alpha, 0);
    EXPECT_EQ(pixel(75, 37).alpha, 0); // the style-3 rectangle and ellipse
    EXPECT_EQ(pixel(70, 32).alpha, 0);
    EXPECT_TRUE(colourNear(pixel(80, 45), CColor(220, 30, 10)));
    EXPECT_TRUE(colourNear(pixel(87, 45), CColor(220, 30, 10)));
    EXPECT_EQ(pixel(88, 45).alpha, 0);
    EXPECT_EQ(pixel(80, 44).alpha, 0);
    EXPECT_TRUE(colourNear(pixel(85, 34), CColor(220, 30, 10)));
    EXPECT_TRUE(colourNear(pixel(63, 41), CColor(10, 40, 230)));
    EXPECT_EQ(pixel(67, 45).alpha, 0); // beyond the triangle's slope
}

TEST_F(DrawFace, ThePenMovesOutsideAPaintButNothingIsDrawn) {
    open(1.0);
    view->moveTo(KVSPoint{15, 12});
    view->lineTo(KVSPoint{30, 12});
    view->drawLine(KVSPoint{1, 1}, KVSPoint{30, 12});
    view->setFillColour(kRed);
    view->drawRect(KVSRect{10, 10, 40, 30}, ::kDrawFilled);
    EXPECT_EQ(view->getPen(), (KVSPoint{30, 12}));
    KVSRect clip{1, 2, 3, 4};
    view->getClipRect(&clip);
    EXPECT_EQ(clip, KVSRect{});
    EXPECT_EQ(view->getStringWidth("Reverb"), 0.0);
    paint();
    EXPECT_EQ(ink(), CRect());

    // The first line of the next paint starts at the pen.
    widget->painter = [](KVSDrawContext& dc) {
        dc.setFrameColour(kRed);
        dc.lineTo(KVSPoint{30, 28});
    };
    paint();
    EXPECT_EQ(ink(), CRect(80, 32, 81, 48)); // column 30 of the container, rows 12..28
    EXPECT_EQ(view->getPen(), (KVSPoint{30, 28}));
}

TEST_F(DrawFace, EveryPaintStartsAntiAliased) {
    open(1.0);
    std::vector<int> modes;
    widget->painter = [&](KVSDrawContext& dc) {
        modes.push_back(view->getPaintContext()->getDrawMode().mode);
        dc.setDrawMode(0);
    };
    paint();
    paint();
    EXPECT_EQ(modes, (std::vector<int>{VSTGUI::kAntiAliasing, VSTGUI::kAntiAliasing}));
    EXPECT_EQ(view->getPaintContext(), nullptr);
    EXPECT_FALSE(view->isDirty());
}

TEST_F(DrawFace, TheClipIsAnsweredNormalisedInTheWidgetsUnits) {
    open(2.0);
    std::vector<KVSRect> clips;
    widget->painter = [&](KVSDrawContext& dc) {
        KVSRect clip;
        dc.getClipRect(&clip);
        clips.push_back(clip);
        dc.setClipRect(KVSRect{30, 28, 20, 15}); // stored as given
        dc.getClipRect(&clip);
        clips.push_back(clip);
        dc.setFillColour(kRed);
        dc.drawRect(KVSRect{0, 0, 100, 100}, ::kDrawFilled);
        dc.resetClipRect();
        dc.getClipRect(&clip);
        clips.push_back(clip);
    };
    paint();
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0], (KVSRect{10, 10, 40, 30})); // the view
    EXPECT_EQ(clips[1], (KVSRect{20, 15, 30, 28}));
    EXPECT_EQ(ink(), CRect(140, 70, 160, 96)); // (50 + 20, 20 + 15, 50 + 30, 20 + 28) x 2
    // Reset: the region of the whole paint, in the container's units.
    EXPECT_EQ(clips[2], (KVSRect{-50, -20, 150, 80}));
}

TEST_F(DrawFace, TextInTheRectangleWithItsAlignment) {
    open(1.0);
    Korvalis::installModuleResources();
    KVSFont* font = createFont("Arial", 12, 0);
    std::vector<CRect> inks;
    for (int align : {0, 1, 2, 7}) {
        widget->painter = [&](KVSDrawContext& dc) {
            dc.setFont(font);
            dc.setFontColour(KVSColour{255, 255, 255, 255});
            dc.drawString("Mix", KVSRect{10, 10, 40, 30}, KVSTextAlign(align));
        };
        paint();
        inks.push_back(ink());
    }
    ASSERT_FALSE(inks[0].isEmpty());
    // Left starts at the left edge, right ends at the right edge, any other value centres.
    EXPECT_LE(inks[0].left, 62);
    EXPECT_GE(inks[2].right, 88);
    EXPECT_LT(inks[0].left, inks[1].left);
    EXPECT_LT(inks[1].left, inks[2].left);
    EXPECT_EQ(inks[3], inks[1]);
    // Vertically centred on the rectangle (rows 30..50).
    EXPECT_NEAR((inks[1].top + inks[1].bottom) / 2.0, 40.0, 2.0);
    font->forget();
}

TEST_F(DrawFace, FontsGiveTheirOwnSizeANamelessOneChangesNothing) {
    open(1.0);
    Korvalis::installModuleResources();
    KVSFont* large = createFont("Arial", 26, 0);
    KVSFont* nameless = createFont(nullptr, 40, 0);
    std::vector<double> widths;
    widget->painter = [&](KVSDrawContext& dc) {
        dc.setFont(large);
        widths.push_back(dc.getStringWidth("Reverb"));
        dc.setFont(nameless);
        widths.push_back(dc.getStringWidth("Reverb"));
        dc.setFont(nullptr);
        widths.push_back(dc.getStringWidth("Reverb"));
    };
    paint();
    const double expected = Korvalis::toolkitFontOf(large)->getStringWidth("Reverb");
    EXPECT_GT(expected, 0.0);
    EXPECT_EQ(widths, (std::vector<double>{expected, expected, expected}));
    large->forget();
    nameless->forget();
}

TEST_F(DrawFace, TextAtAPointHasItsBaselineThere) {
    open(1.0);
    Korvalis::installModuleResources();
    widget->painter = [&](KVSDrawContext& dc) {
        dc.setFont(gFontArial12);
        dc.setFontColour(KVSColour{255, 255, 255, 255});
        dc.drawStringAt("HH", KVSPoint{12, 25});
    };
    paint();
    const CRect r = ink();
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.bottom, 75.0 - 50.0 + 20.0); // capitals end on the baseline: row 45 is the last above it
    EXPECT_NEAR(r.left, 62.0, 1.0);
}

} // namespace
} // namespace ostrel::test
