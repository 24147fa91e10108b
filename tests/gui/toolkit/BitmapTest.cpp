// Bitmaps decoded from PNG bytes in memory, their size in units, pixel cursors and offscreen drawing.
#include "ToolkitTestSupport.h"

#include "gui/toolkit/CBitmapPixelAccess.h"
#include "gui/toolkit/COffscreenContext.h"

#include <gtest/gtest.h>

namespace ostrel::test {
namespace {

SharedPointer<IPlatformBitmap> decode(const std::vector<unsigned char>& png) {
    return IPlatformBitmap::createFromMemory(png.data(), static_cast<std::uint32_t>(png.size()));
}

TEST(Bitmap, DecodesPngBytesWithAndWithoutAlpha) {
    // Red follows x, and alpha is 0 for x below 20, so the decoded image has both transparent and
    // opaque pixels.
    auto rgba = decode(makePng(58, 104, true, [](int x, int) { return CColor(x, 0, 0, x < 20 ? 0 : 255); }));
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->getSize(), CPoint(58, 104));
    EXPECT_TRUE(rgba->hasAlpha());
    auto rgb = decode(makePng(24, 24, false, [](int, int) { return CColor(1, 2, 3); }));
    ASSERT_TRUE(rgb);
    EXPECT_FALSE(rgb->hasAlpha());
}

TEST(Bitmap, BytesThatAreNoPngGiveNothing) {
    auto good = makePng(8, 8, true, [](int, int) { return CColor(); });
    // Each entry must fail: no bytes, a signature with nothing after it, a valid file cut in half,
    // and 100 bytes of filler.
    std::vector<std::vector<unsigned char>> bad = {
        {},
        {0x89, 'P', 'N', 'G'},
        std::vector<unsigned char>(good.begin(), good.begin() + good.size() / 2), // cut short
        std::vector<unsigned char>(100, 0xab),
    };
    auto corrupt = good;
    corrupt[40] ^= 0xff; // inside the image data: the checksum fails
    bad.push_back(corrupt);
    auto huge = good;
    huge[16] = 0x7f; // width field of the header
    bad.push_back(huge);
    for (std::size_t i = 0; i < bad.size(); ++i) {
        EXPECT_FALSE(
            IPlatformBitmap::createFromMemory(bad[i].data(), static_cast<std::uint32_t>(bad[i].size())))
            << i;
    }
    // A null pointer with a nonzero length also gives no bitmap.
    EXPECT_FALSE(IPlatformBitmap::createFromMemory(nullptr, 100));
}

TEST(Bitmap, SizeInUnitsIsPixelsOverTheScaleFactor) {
    auto pb = decode(makePng(1870, 1980, true, [](int, int) { return CColor(); }));
    pb->setScaleFactor(2.0);
    CBitmap bitmap(pb);
    // 1870 pixels over a scale of 2 give 935 units, and 1980 give 990.
    EXPECT_EQ(bitmap.getWidth(), 935.0);
    EXPECT_EQ(bitmap.getHeight(), 990.0);
    CBitmap empty;
    EXPECT_EQ(empty.getWidth(), 0.0);
    EXPECT_EQ(empty.getPlatformBitmap(), nullptr);
    const CPoint size(400, 350);
    // A bitmap made from a size has no decoded data, but it scales the same way: 400 / 2 = 200 and
    // 350 / 2 = 175.
    auto blank = IPlatformBitmap::create(&size);
    blank->setScaleFactor(2.0);
    CBitmap blankBitmap(blank);
    EXPECT_EQ(blankBitmap.getWidth(), 200.0);
    EXPECT_EQ(blankBitmap.getHeight(), 175.0);
    const CPoint none(0, 10);
    // A zero width gives no bitmap at all.
    EXPECT_FALSE(IPlatformBitmap::create(&none));
}

TEST(BitmapPixelAccess, WalksEveryPixelInRowOrder) {
    CBitmap bitmap(decode(makePng(2, 2, true, [](int x, int y) { return CColor(x, y, 0); })));
    auto* cursor = CBitmapPixelAccess::create(&bitmap);
    ASSERT_NE(cursor, nullptr);
    // The cursor starts at (0, 0), and ++ runs along a row before it moves to the next one.
    std::vector<CPoint> seen{CPoint(cursor->getX(), cursor->getY())};
    while (++*cursor)
        seen.push_back(CPoint(cursor->getX(), cursor->getY()));
    EXPECT_EQ(seen, (std::vector<CPoint>{CPoint(0, 0), CPoint(1, 0), CPoint(0, 1), CPoint(1, 1)}));
    // When ++ fails at the end, the cursor stays on the last pixel (1, 1).
    EXPECT_EQ(cursor->getX(), 1u);
    EXPECT_EQ(cursor->getY(), 1u);
    EXPECT_TRUE(--*cursor);
    EXPECT_EQ(cursor->getX(), 0u);
    EXPECT_EQ(cursor->getY(), 1u);
    // An x outside the 2-pixel width is refused, and the position does not move.
    EXPECT_FALSE(cursor->setPosition(2, 0));
    EXPECT_EQ(cursor->getX(), 0u);
    EXPECT_TRUE(cursor->setPosition(0, 0));
    // Stepping back from the first pixel fails.
    EXPECT_FALSE(--*cursor);
    cursor->forget();
}

TEST(BitmapPixelAccess, ReadsAndWritesPremultipliedOrPlain) {
    CBitmap bitmap(decode(makePng(2, 1, true, [](int, int) { return CColor(200, 100, 50, 128); })));
    auto* pre = CBitmapPixelAccess::create(&bitmap, true);
    auto* plain = CBitmapPixelAccess::create(&bitmap, false);
    CColor c;
    pre->getColor(c);
    // Premultiplied reads scale each channel by alpha: 200 x 128 / 255 is about 100, then 50 and
    // 25; plain reads get a wider tolerance because undoing the premultiplication rounds.
    EXPECT_TRUE(colourNear(c, CColor(100, 50, 25, 128), 1));
    plain->getColor(c);
    EXPECT_TRUE(colourNear(c, CColor(200, 100, 50, 128), 2));
    plain->setPosition(1, 0);
    plain->setColor(CColor(255, 0, 0, 64));
    pre->setPosition(1, 0);
    pre->getColor(c);
    // A plain write of (255, 0, 0, 64) reads back premultiplied as 255 x 64 / 255 = 64 red.
    EXPECT_TRUE(colourNear(c, CColor(64, 0, 0, 64), 1));
    // The bitmap itself changed: drawing it shows the new pixel.
    Canvas canvas(2, 1);
    canvas.context->drawBitmap(&bitmap, CRect(0, 0, 2, 1));
    EXPECT_TRUE(colourNear(canvas.pixel(1, 0), CColor(255, 0, 0, 64), 4));
    pre->forget();
    plain->forget();
}

TEST(BitmapPixelAccess, OpaqueImagesAnswerFullAlpha) {
    CBitmap bitmap(decode(makePng(1, 1, false, [](int, int) { return CColor(9, 8, 7); })));
    auto* cursor = CBitmapPixelAccess::create(&bitmap);
    CColor c;
    cursor->getColor(c);
    EXPECT_EQ(c, CColor(9, 8, 7, 255));
    // In an image without alpha the written alpha of 0 is ignored, and reads still give 255.
    cursor->setColor(CColor(1, 1, 1, 0));
    cursor->getColor(c);
    EXPECT_EQ(c.alpha, 255);
    cursor->forget();
}

TEST(BitmapPixelAccess, NoCursorWithoutPixels) {
    CBitmap empty;
    EXPECT_EQ(CBitmapPixelAccess::create(&empty), nullptr);
    EXPECT_EQ(CBitmapPixelAccess::create(nullptr), nullptr);
}

TEST(BitmapPixelAccess, CursorKeepsItsBitmapAlive) {
    auto* bitmap = new CBitmap(decode(makePng(1, 1, true, [](int, int) { return CColor(1, 2, 3); })));
    auto* cursor = CBitmapPixelAccess::create(bitmap);
    // The test drops its own reference here, so only the cursor still holds the bitmap.
    bitmap->forget();
    CColor c;
    cursor->getColor(c); // LeakSanitizer and AddressSanitizer watch the rest
    EXPECT_EQ(c, CColor(1, 2, 3));
    cursor->forget();
}

TEST(OffscreenContext, DrawsIntoAPlainBitmapAtItsScale) {
    // A width of 0.5 or a height of 0 gives no context.
    EXPECT_FALSE(COffscreenContext::create(0.5, 100));
    EXPECT_FALSE(COffscreenContext::create(100, 0));
    auto offscreen = COffscreenContext::create(10, 5, 2.0);
    ASSERT_TRUE(offscreen);
    CBitmap* bitmap = offscreen->getBitmap();
    EXPECT_EQ(bitmap->getWidth(), 10.0);
    EXPECT_EQ(bitmap->getHeight(), 5.0);
    // 10 units at a scale of 2 give 20 device pixels.
    EXPECT_EQ(bitmap->getPlatformBitmap()->getPixelWidth(), 20);
    offscreen->setFillColor(CColor(0, 128, 255));
    offscreen->drawRect(CRect(5, 0, 10, 5), kDrawFilled);
    offscreen->endDraw();
    // The extra reference is taken before the context is released; without it the bitmap could go
    // with the context.
    SharedPointer<CBitmap> kept(bitmap);
    offscreen = nullptr; // the bitmap outlives its context
    Canvas canvas(20, 10);
    canvas.context->drawBitmap(kept, CRect(0, 0, 10, 5));
    // The fill covered units 5 to 10 only, so the left half stays transparent when the bitmap is
    // drawn at 1:1 onto the canvas.
    EXPECT_EQ(canvas.alpha(2, 2), 0);
    EXPECT_TRUE(colourNear(canvas.pixel(7, 2), CColor(0, 128, 255)));
}

TEST(OffscreenContext, PlatformFrameMakesThem) {
    TestFrame t;
    // The frame's platform layer can make an offscreen context too, here 30 x 20 units at a scale
    // of 1.
    auto offscreen = t.frame->getPlatformFrame()->createOffscreenContext(30, 20, 1.0);
    ASSERT_TRUE(offscreen);
    EXPECT_EQ(offscreen->getWidth(), 30.0);
}

} // namespace
} // namespace ostrel::test
