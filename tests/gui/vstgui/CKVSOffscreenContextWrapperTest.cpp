// Offscreen contexts made by a control view: the origin moves every coordinate, the clip comes
// back in the caller's units, the surface copies into a paint and lends out its image, and a
// context without a surface does nothing.
#include <gtest/gtest.h>

#include <memory>

#include "BindingTestSupport.h"
#include "gui/vstgui/CKVSBaseControlWrapper.h"
#include "gui/vstgui/CKVSBitmapWrapper.h"
#include "gui/vstgui/CKVSOffscreenContextWrapper.h"

namespace ostrel::test {
namespace {

using Korvalis::CKVSBaseControlWrapper;
using Korvalis::CKVSOffscreenContextWrapper;

// SetUp shows a widget through ShownWidget before every test and TearDown hides it again, so each
// test starts from its own view and editor and leaves nothing shown behind.
class Offscreen : public ::testing::Test, protected ShownWidget {
protected:
    void SetUp() override { show(100, 100, 1.0, KVSRect{0, 0, 100, 100}, KVSRect{10, 10, 60, 60}, 1); }
    void TearDown() override { hide(); }
    // The colour of a pixel of a bitmap (pixel coordinates).
    static KVSColour pixelOf(KVSBitmap* bitmap, unsigned x, unsigned y) {
        // The colour starts as {1, 2, 3, 4}, so a position the cursor cannot reach comes back as
        // that value rather than as a colour any test compares against.
        KVSColour c{1, 2, 3, 4};
        KVSBitmapPixelAcces* cursor = bitmap->createPixelAccess();
        if (cursor && cursor->setPosition(x, y))
            cursor->getColour(&c);
        // The cursor is released whether or not setPosition succeeded; the null check covers a
        // bitmap that gives no pixel access.
        if (cursor)
            cursor->forget();
        return c;
    }
};

// With the origin at (5, 5), the filled rect (0, 0, 10, 10) lands on pixels 5..14, so pixels 4 and
// 15 stay transparent, and the line at y 20 lands on row 25.
TEST_F(Offscreen, TheOriginMovesEveryCoordinate) {
    KVSOffscreenContext* surface = view->createOffscreenContext(30, 30, 1.0);
    surface->setOrigin(KVSPoint{5, 5});
    surface->setFillColour(kRed);
    surface->drawRect(KVSRect{0, 0, 10, 10}, ::kDrawFilled); // reaches the toolkit as (5, 5, 15, 15)
    surface->setFrameColour(kRed);
    surface->moveTo(KVSPoint{0, 20});
    surface->lineTo(KVSPoint{10, 20}); // row 25, columns 5..14
    KVSRect clip;
    surface->setClipRect(KVSRect{0, 0, 10, 10});
    surface->getClipRect(&clip);
    EXPECT_EQ(clip, (KVSRect{0, 0, 10, 10}));
    // The rect is given with left and right swapped and top and bottom swapped, and it comes back
    // ordered as {0, 5, 10, 20}, still without the origin.
    surface->setClipRect(KVSRect{10, 20, 0, 5});
    surface->getClipRect(&clip);
    EXPECT_EQ(clip, (KVSRect{0, 5, 10, 20}));
    // The pen is reported in toolkit coordinates: the last lineTo point (10, 20) plus the origin
    // (5, 5) gives (15, 25).
    EXPECT_EQ(static_cast<CKVSOffscreenContextWrapper*>(surface)->getPen(), (KVSPoint{15, 25}));

    KVSBitmap* image = surface->getBitmap();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixelOf(image, 5, 5), kRed);
    EXPECT_EQ(pixelOf(image, 14, 14), kRed);
    EXPECT_EQ(pixelOf(image, 4, 4).alpha, 0);
    EXPECT_EQ(pixelOf(image, 15, 15).alpha, 0);
    EXPECT_EQ(pixelOf(image, 5, 25), kRed);
    EXPECT_EQ(pixelOf(image, 14, 25), kRed);
    EXPECT_EQ(pixelOf(image, 15, 25).alpha, 0);
    // The context is released before its image is read again and deleted, which is what shows the
    // image outlives it.
    surface->forget();
    // The image outlives the context.
    EXPECT_EQ(image->getWidth(), 30.0);
    EXPECT_EQ(pixelOf(image, 5, 5), kRed);
    delete image;
}

// At scale 2 the size and the drawing stay in units while pixelOf reads pixels. The rect from 2 to
// 4 units covers pixels 4..7, so pixel 8 stays transparent.
TEST_F(Offscreen, UnitsStayUnitsAtAnyScale) {
    KVSOffscreenContext* surface = view->createOffscreenContext(20, 10, 2.0);
    surface->setFillColour(kRed);
    surface->drawRect(KVSRect{2, 2, 4, 4}, ::kDrawFilled);
    KVSBitmap* image = surface->getBitmap();
    EXPECT_EQ(image->getWidth(), 20.0);
    EXPECT_EQ(image->getHeight(), 10.0);
    EXPECT_EQ(pixelOf(image, 4, 4), kRed);
    EXPECT_EQ(pixelOf(image, 7, 7), kRed);
    EXPECT_EQ(pixelOf(image, 8, 8).alpha, 0);
    delete image;
    surface->forget();
}

TEST_F(Offscreen, CopiesIntoThePaintOfAControlView) {
    KVSOffscreenContext* surface = view->createOffscreenContext(10, 10, 1.0);
    surface->setFillColour(kRed);
    surface->drawRect(KVSRect{0, 0, 10, 10}, ::kDrawFilled);
    // Outside a paint, and into another offscreen context: nothing.
    surface->copyTo(view, KVSRect{10, 10, 20, 20});
    KVSOffscreenContext* other = view->createOffscreenContext(10, 10, 1.0);
    surface->copyTo(other, KVSRect{0, 0, 10, 10});
    KVSBitmap* otherImage = other->getBitmap();
    EXPECT_EQ(pixelOf(otherImage, 5, 5).alpha, 0);
    delete otherImage;
    other->forget();

    // The copy happens only inside the painter, which paintAll runs with a live draw context.
    // Target (20, 30, 30, 40) fills host pixels 20..29 and 30..39, so (30, 39) and (19, 35) stay
    // clear.
    widget->painter = [&](KVSDrawContext& dc) {
        surface->copyTo(&dc, KVSRect{20, 30, 30, 40});
    };
    editor.host->paintAll();
    EXPECT_TRUE(colourNear(editor.host->pixel(20, 30), CColor(220, 30, 10)));
    EXPECT_TRUE(colourNear(editor.host->pixel(29, 39), CColor(220, 30, 10)));
    EXPECT_EQ(editor.host->pixel(30, 39).alpha, 0);
    EXPECT_EQ(editor.host->pixel(19, 35).alpha, 0);
    surface->forget();
}

TEST_F(Offscreen, CountedLikeAFont) {
    auto* surface = static_cast<CKVSOffscreenContextWrapper*>(view->createOffscreenContext(10, 10, 1.0));
    ASSERT_NE(surface->getSurface(), nullptr);
    // The surface count is read first so the later check shows getBitmap adds no reference to the
    // surface.
    const int surfaceReferences = surface->getSurface()->getNbReference();
    surface->remember();
    EXPECT_EQ(surface->getReferenceCount(), 2);
    surface->forget();
    EXPECT_EQ(surface->getReferenceCount(), 1);
    // A bitmap handed out holds the image, not the context.
    KVSBitmap* image = surface->getBitmap();
    EXPECT_EQ(surface->getSurface()->getNbReference(), surfaceReferences);
    surface->forget();
    EXPECT_EQ(image->getWidth(), 10.0);
    delete image;
}

TEST_F(Offscreen, WithoutASurfaceNothingHappens) {
    struct Case {
        double width, height;
    };
    // Each size here is under a unit, zero or NaN, so no surface is made; drawing then does
    // nothing and queries return empty values.
    for (const Case& c : {Case{0.5, 100}, Case{100, 0.5}, Case{0, 0}, Case{std::nan(""), 10}}) {
        KVSOffscreenContext* surface = view->createOffscreenContext(c.width, c.height, 1.0);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(static_cast<CKVSOffscreenContextWrapper*>(surface)->getSurface(), nullptr);
        surface->setFillColour(kRed);
        surface->drawRect(KVSRect{0, 0, 10, 10}, ::kDrawFilled);
        surface->drawString("x", KVSRect{0, 0, 10, 10}, kAlignLeft);
        // The clip is filled with ones first, so the check shows getClipRect really writes an
        // empty rect.
        KVSRect clip{1, 1, 1, 1};
        surface->getClipRect(&clip);
        EXPECT_EQ(clip, KVSRect{});
        EXPECT_EQ(surface->getStringWidth("x"), 0.0);
        EXPECT_EQ(surface->getBitmap(), nullptr);
        surface->forget();
    }
    // No frame to make one from: a context without a surface too.
    editor.close();
    KVSOffscreenContext* surface = view->createOffscreenContext(10, 10, 1.0);
    EXPECT_EQ(static_cast<CKVSOffscreenContextWrapper*>(surface)->getSurface(), nullptr);
    surface->forget();
}

} // namespace
} // namespace ostrel::test
