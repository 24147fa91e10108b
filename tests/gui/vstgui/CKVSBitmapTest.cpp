// Bitmaps of the embedded images: decoded once on first use at scale 2.0, blank for ids outside
// the table, nothing for bytes that do not decode; the engine's bitmap and pixel cursor on them.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "BindingTestSupport.h"
#include "gui/toolkit/CBitmapPixelAccess.h"
#include "gui/toolkit/COffscreenContext.h"
#include "gui/vstgui/CKVSBitmap.h"
#include "gui/vstgui/CKVSBitmapWrapper.h"

namespace ostrel::test {
namespace {

using Korvalis::CKVSBitmapWrapper;

// An image table of the test's own: a 2 x 2 picture (red, green / blue, half-transparent white)
// under id 1, bytes that are no PNG under id 2; every lookup is counted.
std::map<int, int> gLookups;

const unsigned char* testImages(int id, unsigned* size) {
    ++gLookups[id];
    static const std::vector<unsigned char> picture = makePng(2, 2, true, [](int x, int y) {
        static const CColor colours[4] = {CColor(255, 0, 0), CColor(0, 255, 0), CColor(0, 0, 255),
                                          CColor(255, 255, 255, 128)};
        return colours[y * 2 + x];
    });
    static const unsigned char garbage[64] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a,
                                              '\n', 0,   0,   0,   13,   'I',  'H'};
    if (id == 1) {
        *size = static_cast<unsigned>(picture.size());
        return picture.data();
    }
    if (id == 2) {
        *size = sizeof(garbage);
        return garbage;
    }
    *size = 0;
    return nullptr;
}

struct TestBitmap {
    explicit TestBitmap(int id) : bitmap(owned(new CKVSBitmap(id, testImages))) { gLookups.clear(); }
    SharedPointer<CKVSBitmap> bitmap;
};

TEST(CKVSBitmap, SizesInEditorUnits) {
    struct Case {
        KVSImageId id;
        double width;
        double height;
    };
    const Case cases[] = {
        {12177, 935.0, 990.0},                 // small knobs: 1870 x 1980 pixels
        {12101, 549.0, 454.0},                 // panel
        {99990, 29.0, 52.0},                   // slider handle
        {90035, 120.0, 120.0},                 // the picture without alpha
        {12200, 200.0, 175.0},                 // not in the table: the blank image
        {12102, 200.0, 175.0}, {-1, 0.0, 0.0}, // a wrapper without a bitmap
    };
    for (const Case& c : cases) {
        CKVSBitmapWrapper bitmap(c.id);
        EXPECT_EQ(bitmap.getWidth(), c.width) << c.id;
        EXPECT_EQ(bitmap.getHeight(), c.height) << c.id;
    }
}

TEST(CKVSBitmap, NothingIsDecodedUntilFirstUseAndThenOnce) {
    TestBitmap t(1);
    EXPECT_FALSE(t.bitmap->isLoaded());
    EXPECT_EQ(t.bitmap->getNumPlatformBitmaps(), 0u);
    EXPECT_EQ(gLookups[1], 0);

    EXPECT_EQ(t.bitmap->getWidth(), 1.0);
    EXPECT_EQ(t.bitmap->getWidth(), 1.0);
    EXPECT_EQ(t.bitmap->getHeight(), 1.0);
    EXPECT_TRUE(t.bitmap->isLoaded());
    EXPECT_EQ(gLookups[1], 1);
    EXPECT_EQ(t.bitmap->getNumPlatformBitmaps(), 1u);
    EXPECT_EQ(t.bitmap->getPlatformBitmap()->getScaleFactor(), 2.0);
}

TEST(CKVSBitmap, BytesThatDoNotDecodeGiveNoImageAndAreNotTriedAgain) {
    TestBitmap t(2);
    EXPECT_EQ(t.bitmap->getWidth(), 0.0);
    EXPECT_EQ(t.bitmap->getHeight(), 0.0);
    EXPECT_TRUE(t.bitmap->isLoaded());
    EXPECT_EQ(t.bitmap->getPlatformBitmap(), nullptr);

    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    {
        auto context = makeOwned<CDrawContext>(image, 1.0);
        t.bitmap->draw(context, CRect(0, 0, 8, 8));
        context->endDraw();
    }
    EXPECT_EQ(cairo_image_surface_get_data(image)[0], 0);
    cairo_surface_destroy(image);
    EXPECT_EQ(gLookups[2], 1);

    // The engine's bitmap: no image, so no pixel cursor either.
    CKVSBitmapWrapper wrapper(t.bitmap.get());
    EXPECT_EQ(wrapper.getWidth(), 0.0);
    EXPECT_EQ(wrapper.createPixelAccess(), nullptr);
    EXPECT_EQ(gLookups[2], 1);
}

TEST(CKVSBitmap, AnIdOutsideTheTableGivesATransparentBlank) {
    CKVSBitmapWrapper bitmap(12200);
    KVSBitmapPixelAcces* cursor = bitmap.createPixelAccess();
    ASSERT_NE(cursor, nullptr);
    auto* toolkit = static_cast<CKVSBitmap*>(bitmap.getToolkitBitmap());
    EXPECT_EQ(toolkit->getPlatformBitmap()->getPixelWidth(), 400);
    EXPECT_EQ(toolkit->getPlatformBitmap()->getPixelHeight(), 350);
    ASSERT_TRUE(cursor->setPosition(399, 349));
    KVSColour c{1, 2, 3, 4};
    cursor->getColour(&c);
    EXPECT_EQ(c, (KVSColour{0, 0, 0, 0}));
    cursor->forget();
}

TEST(CKVSBitmap, PixelCursorWalksRowsAndReadsPremultipliedColours) {
    TestBitmap t(1);
    CKVSBitmapWrapper wrapper(t.bitmap.get());
    KVSBitmapPixelAcces* cursor = wrapper.createPixelAccess();
    ASSERT_NE(cursor, nullptr);

    struct Step {
        int x, y;
        KVSColour colour;
    };
    const Step walk[] = {
        {0, 0, {255, 0, 0, 255}},
        {1, 0, {0, 255, 0, 255}},
        {0, 1, {0, 0, 255, 255}},
        {1, 1, {128, 128, 128, 128}}, // premultiplied: white at half alpha
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cursor->getX(), walk[i].x) << i;
        EXPECT_EQ(cursor->getY(), walk[i].y) << i;
        KVSColour c;
        cursor->getColour(&c);
        EXPECT_EQ(c, walk[i].colour) << i;
        EXPECT_EQ(cursor->next(), i < 3) << i;
    }
    EXPECT_TRUE(cursor->previous());
    EXPECT_EQ(cursor->getX(), 0);
    EXPECT_EQ(cursor->getY(), 1);

    // Outside the bitmap: refused, the cursor stays.
    EXPECT_FALSE(cursor->setPosition(2, 0));
    EXPECT_FALSE(cursor->setPosition(0, 2));
    EXPECT_EQ(cursor->getX(), 0);
    EXPECT_EQ(cursor->getY(), 1);
    EXPECT_TRUE(cursor->setPosition(1, 1));
    EXPECT_EQ(cursor->getX(), 1);
    EXPECT_EQ(cursor->getY(), 1);

    // Writes reach the image.
    cursor->setColour(KVSColour{10, 20, 30, 255});
    KVSBitmapPixelAcces* second = wrapper.createPixelAccess();
    ASSERT_TRUE(second->setPosition(1, 1));
    KVSColour c;
    second->getColour(&c);
    EXPECT_EQ(c, (KVSColour{10, 20, 30, 255}));
    second->forget();
    cursor->getColour(nullptr);
    cursor->forget();
}

TEST(CKVSBitmap, PixelCursorLivesUntilItsLastForget) {
    TestBitmap t(1);
    CKVSBitmapWrapper wrapper(t.bitmap.get());
    const int held = t.bitmap->getNbReference();
    KVSBitmapPixelAcces* cursor = wrapper.createPixelAccess();
    // A living toolkit cursor keeps a reference on its bitmap.
    EXPECT_EQ(t.bitmap->getNbReference(), held + 1);
    cursor->remember();
    cursor->forget();
    EXPECT_EQ(t.bitmap->getNbReference(), held + 1);
    cursor->forget();
    EXPECT_EQ(t.bitmap->getNbReference(), held);
}

TEST(CKVSBitmap, AWrapperWithoutABitmapAnswersNothing) {
    CKVSBitmapWrapper none(-1);
    EXPECT_EQ(none.getToolkitBitmap(), nullptr);
    EXPECT_EQ(none.createPixelAccess(), nullptr);
    none.remember();
    none.forget();
    none.forget();
    EXPECT_EQ(none.getWidth(), 0.0);
    EXPECT_EQ(Korvalis::toolkitBitmapOf(nullptr), nullptr);
}

TEST(CKVSBitmap, APlainToolkitBitmapIsUsedAsItIs) {
    // An offscreen surface's image: nothing to decode, its pixels are what was drawn.
    auto surface = COffscreenContext::create(4, 3, 2.0);
    ASSERT_TRUE(surface);
    surface->setFillColor(CColor(0, 0, 255));
    surface->drawRect(CRect(1, 1, 2, 2), VSTGUI::kDrawFilled);
    surface->endDraw();

    CKVSBitmapWrapper wrapper(surface->getBitmap());
    EXPECT_EQ(wrapper.getWidth(), 4.0);
    EXPECT_EQ(wrapper.getHeight(), 3.0);
    KVSBitmapPixelAcces* cursor = wrapper.createPixelAccess();
    ASSERT_NE(cursor, nullptr);
    KVSColour c;
    ASSERT_TRUE(cursor->setPosition(3, 3)); // unit (1, 1) at scale 2
    cursor->getColour(&c);
    EXPECT_EQ(c, (KVSColour{0, 0, 255, 255}));
    ASSERT_TRUE(cursor->setPosition(1, 1));
    cursor->getColour(&c);
    EXPECT_EQ(c.alpha, 0);
    cursor->forget();
}

TEST(CKVSBitmap, DrawShowsThePartAtTheOffsetClippedToTheRectangle) {
    // A strip of two frames side by side: left red, right blue; 1 x 1 unit each at scale 2.
    static const std::vector<unsigned char> strip =
        makePng(4, 2, true, [](int x, int) { return x < 2 ? CColor(255, 0, 0) : CColor(0, 0, 255); });
    auto lookup = [](int, unsigned* size) -> const unsigned char* {
        *size = static_cast<unsigned>(strip.size());
        return strip.data();
    };
    auto bitmap = owned(new CKVSBitmap(5, lookup));

    TestEditor editor;
    editor.open(10, 10, 2.0); // window pixels = 2 x units: the strip's pixels land one to one
    cairo_surface_t* image = editor.host->frameBuffer().surface();
    auto context = makeOwned<CDrawContext>(image, 2.0);
    CRect before;
    context->getClipRect(before);
    // The second frame into (3, 3, 4, 4); the bitmap would reach further right, the rectangle stops it.
    bitmap->draw(context, CRect(3, 3, 4, 4), CPoint(1, 0));
    CRect after;
    context->getClipRect(after);
    EXPECT_EQ(after, before);
    context->endDraw();

    EXPECT_TRUE(colourNear(editor.host->pixel(6, 6), CColor(0, 0, 255)));
    EXPECT_TRUE(colourNear(editor.host->pixel(7, 7), CColor(0, 0, 255)));
    EXPECT_EQ(editor.host->pixel(8, 6).alpha, 0);
    EXPECT_EQ(editor.host->pixel(5, 6).alpha, 0);
}

} // namespace
} // namespace ostrel::test
