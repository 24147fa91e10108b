// Module-wide bitmap handles: made from the installed factory, destroyed with the handle, and
// independent of the order in which the factory and the handles come to exist.
#include <gtest/gtest.h>

#include "GuiFakes.h"
#include "gui/engine/KVSBitmap.h"
#include "gui/engine/KVSBitmapAutoReleaseHandler.h"

using namespace ostrel::test;

TEST(KVSBitmapAutoReleaseHandler, OwnsOneBitmapOfItsImage) {
    FakeImageBitmaps images;
    const int before = FakeBitmap::liveCount();
    {
        KVSBitmapAutoReleaseHandler knobs(12171);
        EXPECT_EQ(FakeBitmap::liveCount(), before + 1);
        KVSBitmap* bitmap = knobs.getBitmap();
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(knobs.getBitmap(), bitmap);
        EXPECT_EQ(bitmap->getWidth(), 1190.0);
        EXPECT_EQ(bitmap->getHeight(), 1260.0);
        EXPECT_EQ(knobs.getImageId(), 12171);
    }
    EXPECT_EQ(FakeBitmap::liveCount(), before);
}

TEST(KVSBitmapAutoReleaseHandler, MadeBeforeTheFactoryItGetsItsBitmapAtFirstUse) {
    ASSERT_EQ(getImageBitmapFactory(), nullptr);
    KVSBitmapAutoReleaseHandler early(12200);
    {
        FakeImageBitmaps images;
        KVSBitmap* bitmap = early.getBitmap();
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->getWidth(), 200.0);
        EXPECT_EQ(bitmap->getHeight(), 175.0);
    }
    EXPECT_EQ(getImageBitmapFactory(), nullptr);

    KVSBitmapAutoReleaseHandler none(12101);
    EXPECT_EQ(none.getBitmap(), nullptr);
}
