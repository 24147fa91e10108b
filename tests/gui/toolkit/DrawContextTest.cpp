// Drawing through the cairo draw context: geometry conventions, zoom, clip, alpha, bitmaps and text,
// proved by the pixels they touch.
#include "ToolkitTestSupport.h"

#include "gui/toolkit/CBitmap.h"
#include "gui/toolkit/FontSystem.h"

#include <gtest/gtest.h>

#include <functional>

namespace ostrel::test {
namespace {

// One drawing call and the pixels it must ink; an empty CRect means nothing may be inked.
struct ShapeCase {
    const char* name;
    std::function<void(CDrawContext&)> draw;
    CRect ink; // pixels with more than half coverage
};

TEST(DrawContext, ShapesCoverTheirDocumentedPixels) {
    const CColor red(255, 0, 0);
    const std::vector<ShapeCase> cases = {
        {"filled rect", [](CDrawContext& c) { c.drawRect(CRect(2, 3, 12, 8), kDrawFilled); },
         CRect(2, 3, 12, 8)},
        {"stroked rect stays inside", [](CDrawContext& c) { c.drawRect(CRect(2, 3, 12, 8), kDrawStroked); },
         CRect(2, 3, 12, 8)},
        {"wide stroked rect stays inside",
         [](CDrawContext& c) {
             // Even with a width of 3, the stroke stays within the rectangle's own pixels.
             c.setLineWidth(3);
             c.drawRect(CRect(2, 3, 12, 10));
         },
         CRect(2, 3, 12, 10)},
        {"unnormalised rect", [](CDrawContext& c) { c.drawRect(CRect(12, 8, 2, 3), kDrawFilled); },
         CRect(2, 3, 12, 8)},
        {"1-unit line covers its row", [](CDrawContext& c) { c.drawLine(CPoint(0, 5), CPoint(10, 5)); },
         CRect(0, 5, 10, 6)},
        {"1-unit line covers its column", [](CDrawContext& c) { c.drawLine(CPoint(4, 1), CPoint(4, 9)); },
         CRect(4, 1, 5, 9)},
        {"2-unit line straddles its row",
         [](CDrawContext& c) {
             c.setLineWidth(2);
             // A 2-unit line is centred on y = 5, so it inks rows 4 and 5.
             c.drawLine(CPoint(0, 5), CPoint(10, 5));
         },
         CRect(0, 4, 10, 6)},
        {"point", [](CDrawContext& c) { c.drawPoint(CPoint(4, 7), CColor(255, 0, 0)); }, CRect(4, 7, 5, 8)},
        {"filled ellipse", [](CDrawContext& c) { c.drawEllipse(CRect(0, 0, 20, 10), kDrawFilled); },
         CRect(0, 0, 20, 10)},
        {"filled polygon",
         [](CDrawContext& c) {
             c.drawPolygon({CPoint(2, 2), CPoint(8, 2), CPoint(8, 6), CPoint(2, 6)}, kDrawFilled);
         },
         CRect(2, 2, 8, 6)},
        {"stroked polygon",
         [](CDrawContext& c) {
             // The stroked outline reaches one pixel past the filled polygon's right and bottom
             // edges, because each 1-unit edge covers the row or column it names, as lines do.
             c.drawPolygon({CPoint(2, 2), CPoint(8, 2), CPoint(8, 6), CPoint(2, 6)});
         },
         CRect(2, 2, 9, 7)},
        {"style 3 draws nothing", [](CDrawContext& c) { c.drawRect(CRect(0, 0, 10, 10), CDrawStyle(3)); },
         CRect()},
        {"ellipse style -1 draws nothing",
         [](CDrawContext& c) { c.drawEllipse(CRect(0, 0, 10, 10), CDrawStyle(-1)); }, CRect()},
        {"polygon of no points", [](CDrawContext& c) { c.drawPolygon({}, kDrawFilled); }, CRect()},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // A fresh canvas for each case keeps ink from earlier cases out of the bounds.
        Canvas canvas(40, 20);
        canvas.context->setFillColor(red);
        canvas.context->setFrameColor(red);
        tc.draw(*canvas.context);
        EXPECT_EQ(canvas.inkBounds(127), tc.ink);
    }
}

TEST(DrawContext, StrokedRectLeavesItsInsideEmpty) {
    Canvas canvas(20, 20);
    canvas.context->setFrameColor(CColor(0, 0, 255));
    canvas.context->drawRect(CRect(2, 2, 12, 12));
    EXPECT_TRUE(colourNear(canvas.pixel(2, 6), CColor(0, 0, 255)));
    EXPECT_TRUE(colourNear(canvas.pixel(11, 6), CColor(0, 0, 255)));
    // Pixel 6 is inside the frame and pixel 12 is just outside the right edge, so both stay
    // transparent.
    EXPECT_EQ(canvas.alpha(6, 6), 0);
    EXPECT_EQ(canvas.alpha(12, 6), 0);
}

TEST(DrawContext, FilledAndStrokedUsesBothColours) {
    Canvas canvas(20, 20);
    canvas.context->setFillColor(CColor(0, 255, 0));
    canvas.context->setFrameColor(CColor(0, 0, 255));
    // The edge pixels take the frame colour and the inside takes the fill colour.
    canvas.context->drawRect(CRect(2, 2, 12, 12), kDrawFilledAndStroked);
    EXPECT_TRUE(colourNear(canvas.pixel(2, 6), CColor(0, 0, 255)));
    EXPECT_TRUE(colourNear(canvas.pixel(6, 6), CColor(0, 255, 0)));
}

TEST(DrawContext, ScaleFactorMapsUnitsToPixels) {
    Canvas canvas(40, 40, 2.0);
    canvas.context->setFillColor(CColor(255, 0, 0));
    canvas.context->drawRect(CRect(1, 1, 3, 4), kDrawFilled);
    // At a scale of 2, units 1..3 x 1..4 become pixels 2..6 x 2..8.
    EXPECT_EQ(canvas.inkBounds(127), CRect(2, 2, 6, 8));
    Canvas lines(40, 40, 2.0);
    lines.context->drawLine(CPoint(0, 5), CPoint(10, 5));
    // The line at unit row 5 covers pixel rows 10 and 11 across 20 pixels.
    EXPECT_EQ(lines.inkBounds(127), CRect(0, 10, 20, 12));
}

TEST(DrawContext, AliasedDrawingHasNoPartialPixels) {
    auto partials = [](CDrawMode mode) {
        Canvas canvas(30, 30);
        canvas.context->setDrawMode(mode);
        canvas.context->setFillColor(CColor(0, 0, 0));
        canvas.context->drawEllipse(CRect(1, 1, 29, 29), kDrawFilled);
        int n = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                n += canvas.alpha(x, y) > 0 && canvas.alpha(x, y) < 255;
        return n;
    };
    EXPECT_EQ(partials(kAliasing), 0);
    EXPECT_GT(partials(kAntiAliasing), 10);
}

TEST(DrawContext, ArcsRunClockwiseFromThreeOClock) {
    Canvas stroke(40, 40);
    stroke.context->setLineWidth(2);
    stroke.context->setFrameColor(CColor(0, 0, 0));
    stroke.context->drawArc(CRect(0, 0, 40, 40), 0.f, 90.f, kDrawStroked);
    // Angles grow clockwise on screen, so 0 to 90 degrees runs from 3 to 6 o'clock; (33, 33) lies
    // on the ring of radius 20 about (20, 20).
    EXPECT_GT(stroke.alpha(33, 33), 100); // lower right: between 3 and 6 o'clock
    EXPECT_EQ(stroke.alpha(6, 6), 0);
    EXPECT_EQ(stroke.alpha(33, 6), 0);

    Canvas pie(40, 40);
    pie.context->setFillColor(CColor(0, 0, 0));
    pie.context->drawArc(CRect(0, 0, 40, 40), 0.f, 90.f, kDrawFilled);
    // A filled arc is a pie slice, so only the lower-right quarter around the centre is inked.
    EXPECT_EQ(pie.alpha(25, 25), 255);
    EXPECT_EQ(pie.alpha(15, 25), 0);
    EXPECT_EQ(pie.alpha(25, 15), 0);
}

TEST(DrawContext, ClipIsAnsweredAsGivenInCurrentCoordinates) {
    Canvas canvas(50, 50);
    CDrawContext& c = *canvas.context;
    CRect clip;
    c.setClipRect(CRect(10, 20, 0, 5));
    // A clip with right below left is stored as given, not normalised.
    EXPECT_EQ(c.getClipRect(clip), CRect(10, 20, 0, 5));
    {
        CGraphicsTransform t;
        CDrawContext::Transform shift(c, t.translate(5, 5));
        // Under a (5, 5) translation the same clip is answered shifted by -5.
        EXPECT_EQ(c.getClipRect(clip), CRect(5, 15, -5, 0));
        c.setClipRect(CRect(0, 0, 10, 10));
        // A clip set while the transform is active is read in the translated coordinates.
        EXPECT_EQ(c.getClipRect(clip), CRect(0, 0, 10, 10));
    }
    // After the Transform leaves its scope, the clip set inside it stays in place at device (5, 5,
    // 15, 15).
    EXPECT_EQ(c.getClipRect(clip), CRect(5, 5, 15, 15));
    c.setFillColor(CColor(0, 0, 0));
    c.drawRect(CRect(0, 0, 50, 50), kDrawFilled);
    EXPECT_EQ(canvas.inkBounds(), CRect(5, 5, 15, 15));
    c.resetClipRect();
    // Resetting gives the whole 50 x 50 canvas back.
    EXPECT_EQ(c.getClipRect(clip), CRect(0, 0, 50, 50));
}

TEST(DrawContext, ClipNeverReachesOutsideThePaintRegion) {
    Canvas canvas(50, 50);
    canvas.context->setPaintBounds(CRect(10, 10, 20, 20));
    canvas.context->setClipRect(CRect(0, 0, 50, 50));
    canvas.context->setFillColor(CColor(0, 0, 0));
    canvas.context->drawRect(CRect(0, 0, 50, 50), kDrawFilled);
    // The paint bounds cap the clip, so a clip wider than them still inks only 10..20.
    EXPECT_EQ(canvas.inkBounds(), CRect(10, 10, 20, 20));
}

TEST(DrawContext, ClearRectMakesTransparentAndAlphaBlends) {
    Canvas canvas(20, 20);
    CDrawContext& c = *canvas.context;
    c.setFillColor(CColor(200, 100, 50));
    c.drawRect(CRect(0, 0, 20, 20), kDrawFilled);
    c.clearRect(CRect(5, 5, 10, 10));
    // clearRect makes pixels transparent rather than painting over them.
    EXPECT_EQ(canvas.alpha(7, 7), 0);
    EXPECT_TRUE(colourNear(canvas.pixel(2, 2), CColor(200, 100, 50)));

    Canvas half(4, 4);
    half.context->setGlobalAlpha(0.5f);
    half.context->setFillColor(CColor(0, 0, 255));
    half.context->drawRect(CRect(0, 0, 4, 4), kDrawFilled);
    // A global alpha of 0.5 gives about 128 for alpha.
    EXPECT_TRUE(colourNear(half.pixel(1, 1), CColor(0, 0, 255, 128)));
}

TEST(DrawContext, SavedStateComesBack) {
    Canvas canvas(10, 10);
    CDrawContext& c = *canvas.context;
    c.setFillColor(CColor(1, 2, 3));
    c.setLineWidth(4);
    c.setClipRect(CRect(1, 1, 5, 5));
    // The fill colour, line width and clip are all saved here and come back on restore.
    c.saveGlobalState();
    c.setFillColor(CColor(9, 9, 9));
    c.setLineWidth(1);
    c.setClipRect(CRect(0, 0, 2, 2));
    c.restoreGlobalState();
    CRect clip;
    EXPECT_EQ(c.getFillColor(), CColor(1, 2, 3));
    EXPECT_EQ(c.getLineWidth(), 4.0);
    EXPECT_EQ(c.getClipRect(clip), CRect(1, 1, 5, 5));
}

// A 2x-scaled bitmap whose pixel (x, y) has red = 40 x + 1, green = 40 y + 1.
SharedPointer<CBitmap> gradientBitmap(int w, int h, bool alpha = true) {
    auto png = makePng(w, h, alpha, [](int x, int y) { return CColor(40 * x + 1, 40 * y + 1, 7); });
    auto pb = IPlatformBitmap::createFromMemory(png.data(), static_cast<std::uint32_t>(png.size()));
    // A scale of 2 makes each 2 x 2 pixel block one unit.
    pb->setScaleFactor(2.0);
    return makeOwned<CBitmap>(pb);
}

TEST(DrawContext, BitmapPartStartsAtTheSourceOffset) {
    auto bitmap = gradientBitmap(6, 4); // 3 x 2 units
    Canvas canvas(20, 20, 2.0);         // a context at the bitmap's own resolution
    // The destination is one unit at (1, 1), which covers device pixels 2..3, and the source
    // offset (2, 1) is also in units.
    canvas.context->drawBitmap(bitmap, CRect(1, 1, 2, 2), CPoint(2, 1));
    // Unit (2, 1) of the bitmap is its pixels 4..5 x 2..3, drawn at device pixels 2..3.
    EXPECT_TRUE(colourNear(canvas.pixel(2, 2), CColor(161, 81, 7), 0));
    // Device pixel 3 maps to bitmap pixel 5 and row 3, so red is 40 x 5 + 1 = 201 and green is 40
    // x 3 + 1 = 121; a tolerance of 0 shows the pixels are copied unfiltered at matching
    // resolution.
    EXPECT_TRUE(colourNear(canvas.pixel(3, 3), CColor(201, 121, 7), 0));
    // Only the one unit asked for is inked.
    EXPECT_EQ(canvas.inkBounds(), CRect(2, 2, 4, 4));
}

TEST(DrawContext, FilmStripFrameDoesNotBleedIntoItsNeighbour) {
    // Two frames of 1 x 1 unit (2 x 2 pixels) stacked: red above blue.
    auto png = makePng(2, 4, true, [](int, int y) { return y < 2 ? CColor(255, 0, 0) : CColor(0, 0, 255); });
    auto pb = IPlatformBitmap::createFromMemory(png.data(), static_cast<std::uint32_t>(png.size()));
    pb->setScaleFactor(2.0);
    auto strip = makeOwned<CBitmap>(pb);
    // At 1.25 the frame edge falls between device pixels, which is where sampling could pull in
    // the red frame above.
    for (double scale : {1.0, 1.25, 3.0}) {
        SCOPED_TRACE(scale);
        Canvas canvas(16, 16, scale);
        // The source offset (0, 1) picks the lower, blue frame, so any red in the ink would come
        // from its neighbour.
        canvas.context->drawBitmap(strip, CRect(4, 4, 5, 5), CPoint(0, 1));
        const CRect ink = canvas.inkBounds(100);
        ASSERT_FALSE(ink.isEmpty());
        for (int y = int(ink.top); y < int(ink.bottom); ++y)
            for (int x = int(ink.left); x < int(ink.right); ++x)
                EXPECT_EQ(canvas.pixel(x, y).red, 0) << x << "," << y;
    }
}

TEST(DrawContext, BitmapAlphaAndGlobalAlphaMultiply) {
    auto bitmap = gradientBitmap(2, 2);
    Canvas canvas(4, 4, 2.0);
    canvas.context->setGlobalAlpha(0.5f);
    canvas.context->drawBitmap(bitmap, CRect(0, 0, 1, 1), CPoint(), 0.5f);
    // The bitmap's 0.5 and the global 0.5 multiply to 0.25, and 255 x 0.25 is about 64.
    EXPECT_NEAR(canvas.alpha(0, 0), 64, 2);
}

TEST(DrawContext, BitmapWithoutAlphaIsOpaque) {
    auto bitmap = gradientBitmap(2, 2, false);
    EXPECT_FALSE(bitmap->getPlatformBitmap()->hasAlpha());
    Canvas canvas(4, 4, 2.0);
    canvas.context->drawBitmap(bitmap, CRect(0, 0, 1, 1));
    // A bitmap without alpha is drawn fully opaque.
    EXPECT_EQ(canvas.alpha(1, 1), 255);
}

TEST(Fonts, NamesResolveToTheShippedFaces) {
    struct Case {
        const char* name;
        std::int32_t style;
        const char* file;
    };
    const Case cases[] = {
        {"Arial", kNormalFace, "/LiberationSans-Regular.ttf"},
        {"arial", kNormalFace, "/LiberationSans-Regular.ttf"},
        {"Arial", kBoldFace, "/LiberationSans-Bold.ttf"},
        {"Arial", kItalicFace, "/LiberationSans-Italic.ttf"},
        {"Comic Sans MS", kNormalFace, "/ComicNeue-Regular.otf"},
        {"No Such Font", kNormalFace, "/LiberationSans-Regular.ttf"},
        {"", kNormalFace, "/LiberationSans-Regular.ttf"},
    };
    for (const auto& c : cases) {
        // The resolved path is checked by its ending only; matching is case-insensitive, and
        // unknown or empty names fall back to the regular face.
        const std::string file = FontSystem::get().resolvedFile(c.name, c.style);
        EXPECT_TRUE(file.size() > std::strlen(c.file) &&
                    file.compare(file.size() - std::strlen(c.file), std::string::npos, c.file) == 0)
            << c.name << " -> " << file;
    }
}

TEST(Fonts, ArialStandInHasArialsAdvanceWidths) {
    // Arial's advances in font units of 2048 per em: A 1366, r 682, i 455, a 1139, l 455.
    CFontDesc font("Arial", 2048.0);
    // At a size of 2048 one unit is one font unit, so the expected width is 1366 + 682 + 455 +
    // 1139 + 455 = 4097.
    EXPECT_NEAR(font.getStringWidth("Arial"), 1366 + 682 + 455 + 1139 + 455, 0.5);
}

TEST(Fonts, WidthIsTheSumOfTheCharactersAdvances) {
    CFontDesc font("Arial", 14.0);
    const char* text = "AVATAR Wave 12.5 ms";
    double sum = 0.0;
    // Each character is measured on its own; an equal sum shows that joining these characters
    // changes no width.
    for (const char* p = text; *p; ++p)
        sum += font.getStringWidth(std::string(1, *p).c_str());
    EXPECT_NEAR(font.getStringWidth(text), sum, 1e-6);
    // Empty and null strings both measure 0.
    EXPECT_EQ(font.getStringWidth(""), 0.0);
    EXPECT_EQ(font.getStringWidth(nullptr), 0.0);
}

// Preset and folder names in any script: every character has a face (no boxes) and the text is
// drawn where it was measured, fallback faces included.
TEST(Fonts, NamesInOtherScriptsHaveGlyphsAndAreDrawnWhereMeasured) {
    const char* const names[] = {
        "Caf\xc3\xa9 \xc3\x9c"
        "bers\xc3\xa4ttigt", // Latin with accents
        "\xd0\x97\xd0\xb0\xd0\xbb \xce\x91\xce\xaf\xce\xb8\xce\xbf\xcf\x85\xcf\x83\xce\xb1", // Cyrillic, Greek
        "\xd9\x82\xd8\xa7\xd8\xb9\xd8\xa9 \xd7\x90\xd7\x95\xd7\x9c\xd7\x9d",                 // Arabic, Hebrew
        "\xe0\xa4\xb9\xe0\xa5\x89\xe0\xa4\xb2",                                              // Devanagari
        "\xe0\xb8\xab\xe0\xb9\x89\xe0\xb8\xad\xe0\xb8\x87",                                  // Thai
        "Hall \xe9\x9f\xb3\xe8\x89\xb2 \xe3\x83\x97\xe3\x83\xaa\xe3\x82\xbb\xe3\x83\x83\xe3\x83\x88", // Chinese, Japanese
        "\xed\x94\x84\xeb\xa6\xac\xec\x85\x8b", // Korean
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The count of characters with no glyph must be zero, fallback faces included.
        EXPECT_EQ(FontSystem::get().missingGlyphs("Arial", kNormalFace, name), 0);
        Canvas canvas(300, 40);
        auto font = makeOwned<CFontDesc>("Arial", 16.0);
        canvas.context->setFont(font);
        canvas.context->setFontColor(CColor(0, 0, 0));
        const double width = canvas.context->getStringWidth(name);
        EXPECT_GT(width, 10.0);
        // Right-aligned in 10..290, the ink must end near 290 and start near 290 minus the
        // measured width, within 3 units.
        canvas.context->drawString(name, CRect(10, 0, 290, 40), kRightText);
        const CRect ink = canvas.inkBounds(40);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_NEAR(ink.right, 290, 3.0);
        EXPECT_NEAR(ink.left, 290 - width, 3.0);
    }
}

TEST(Fonts, ScriptsAreShaped) {
    CFontDesc font("Arial", 20.0);
    // Arabic lam and alef join into one ligature, narrower than the two letters side by side.
    const double lamAlef = font.getStringWidth("\xd9\x84\xd8\xa7");
    // The ligature must save more than 2 units over the two separate letters.
    EXPECT_LT(lamAlef, font.getStringWidth("\xd9\x84") + font.getStringWidth("\xd8\xa7") - 2.0);
    // Devanagari ka + virama + ssa form the conjunct kssa: one glyph, not three side by side.
    const double kssa = font.getStringWidth("\xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7");
    // The conjunct must be more than 4 units narrower than its three parts side by side.
    EXPECT_LT(kssa, font.getStringWidth("\xe0\xa4\x95") + font.getStringWidth("\xe0\xa5\x8d") +
                        font.getStringWidth("\xe0\xa4\xb7") - 4.0);
}

struct AlignCase {
    CHoriTxtAlign align;
    double scale;
};

TEST(DrawContext, StringInRectIsAlignedByItsMeasuredWidth) {
    const AlignCase cases[] = {{kLeftText, 1.0},       {kCenterText, 1.0}, {kRightText, 1.0},
                               {kLeftText, 2.0},       {kCenterText, 2.0}, {kRightText, 2.0},
                               {CHoriTxtAlign(7), 1.0}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(::testing::Message() << "align " << tc.align << " scale " << tc.scale);
        // The canvas size is in device pixels, scaled so that the 240 x 40 unit area fits at every
        // scale.
        Canvas canvas(int(240 * tc.scale), int(40 * tc.scale), tc.scale);
        auto font = makeOwned<CFontDesc>("Arial", 20.0);
        canvas.context->setFont(font);
        canvas.context->setFontColor(CColor(0, 0, 0));
        const CRect box(20, 0, 220, 40);
        const double width = canvas.context->getStringWidth("HIH");
        canvas.context->drawString("HIH", box, tc.align);
        const CRect ink = canvas.inkBounds(60);
        ASSERT_FALSE(ink.isEmpty());
        // "H" and "I" have side bearings of about 1.5 units at this size.
        const double left = ink.left / tc.scale, right = ink.right / tc.scale;
        double expectedLeft = box.left;
        if (tc.align == kRightText)
            expectedLeft = box.right - width;
        else if (tc.align != kLeftText)
            expectedLeft = box.left + (box.getWidth() - width) / 2;
        // Side bearings move the ink about 1.5 units inside the measured span at both ends.
        EXPECT_NEAR(left, expectedLeft + 1.5, 1.5);
        EXPECT_NEAR(right, expectedLeft + width - 1.5, 1.5);
        // Capitals sit in the middle of the rectangle.
        EXPECT_NEAR((ink.top + ink.bottom) / 2 / tc.scale, 20.0, 1.5);
    }
}

TEST(DrawContext, StringAtPointStandsOnItsBaseline) {
    Canvas canvas(100, 60);
    auto font = makeOwned<CFontDesc>("Arial", 30.0);
    canvas.context->setFont(font);
    canvas.context->setFontColor(CColor(0, 0, 0));
    canvas.context->drawString("H", CPoint(10, 40));
    const CRect ink = canvas.inkBounds(127);
    // The point is the baseline, and "H" has no descender, so the ink ends exactly at row 40.
    EXPECT_EQ(ink.bottom, 40);
    // 0.716 x 30 = 21.48, so the top is expected near row 18.5.
    EXPECT_NEAR(ink.top, 40 - 0.716 * 30, 1.6); // Arial's capital height, hinted
    EXPECT_NEAR(ink.left, 10 + 2.4, 1.0);
}

TEST(DrawContext, BrokenUtf8IsDrawnAndLeavesTheContextWorking) {
    Canvas canvas(200, 40);
    auto font = makeOwned<CFontDesc>("Arial", 20.0);
    canvas.context->setFont(font);
    canvas.context->setFontColor(CColor(0, 0, 0));
    canvas.context->drawString("Caf\xe9 \xff\xfe", CPoint(5, 30)); // Windows-1252 bytes
    EXPECT_FALSE(canvas.inkBounds().isEmpty());
    // The stray byte still gets a measured width, so the text is not cut short at it.
    EXPECT_GT(canvas.context->getStringWidth("Caf\xe9"), canvas.context->getStringWidth("Caf"));
    canvas.context->setFillColor(CColor(0, 0, 255));
    // A fill after the broken text must still draw, which shows the context keeps working.
    canvas.context->drawRect(CRect(190, 0, 200, 10), kDrawFilled);
    EXPECT_TRUE(colourNear(canvas.pixel(195, 5), CColor(0, 0, 255)));
}

TEST(DrawContext, FontGivenWithSizeOrStyleIsACopy) {
    Canvas canvas(10, 10);
    auto font = makeOwned<CFontDesc>("Arial", 12.0);
    // Passing a size gives the context a copy at 30 and leaves the caller's 12-unit font
    // unchanged.
    canvas.context->setFont(font, 30.0);
    EXPECT_EQ(canvas.context->getFont()->getSize(), 30.0);
    EXPECT_EQ(font->getSize(), 12.0);
    // A size of 0 and a style of -1 leave the font as given, so the context keeps the same object.
    canvas.context->setFont(font, 0.0, -1);
    EXPECT_EQ(canvas.context->getFont(), font.get());
    // A null font is ignored, and the previous font stays set.
    canvas.context->setFont(nullptr);
    EXPECT_EQ(canvas.context->getFont(), font.get());
}

} // namespace
} // namespace ostrel::test
