// The module's skin bitmaps: one handle per image id, made in a fixed order through the installed
// factory, destroyed in the reverse order, and independent of when the factory comes to exist.
#include <gtest/gtest.h>

#include <vector>

#include "GuiFakes.h"
#include "gui/editor/KVSSkinBitmaps.h"
#include "gui/engine/KVSBitmapAutoReleaseHandler.h"

using namespace ostrel::test;

namespace {

// LoggedBitmap logs image ids here as bitmaps are made and destroyed; LoggedFactory clears both
// vectors when it installs itself.
std::vector<KVSImageId> gMade;
std::vector<KVSImageId> gDestroyed;

class LoggedBitmap : public FakeBitmap {
public:
    // Logs the id at construction, and the destructor logs it again, so the two vectors record the
    // order of the skin's make and destroy calls.
    explicit LoggedBitmap(KVSImageId imageIdToLog) : FakeBitmap(FakeBitmap::forImage(imageIdToLog)) {
        gMade.push_back(imageIdToLog);
    }
    ~LoggedBitmap() override { gDestroyed.push_back(imageId()); }
};

KVSBitmap* makeLoggedBitmap(KVSImageId id) {
    return new LoggedBitmap(id);
}

// Installs makeLoggedBitmap for its own lifetime and then restores the factory it found, so each
// test leaves the global factory as it was.
struct LoggedFactory {
    LoggedFactory() : saved(getImageBitmapFactory()) {
        gMade.clear();
        gDestroyed.clear();
        setImageBitmapFactory(makeLoggedBitmap);
    }
    ~LoggedFactory() { setImageBitmapFactory(saved); }
    KVSImageBitmapFactory saved;
};

// The 22 ids in the order the skin set makes them. Handle indexes follow this order, so handle(9)
// is 12101.
const std::vector<KVSImageId> kOrder = {90005, 90035, 90001, 99990, 99992, 12200, 12172, 12104,
                                        12108, 12101, 19003, 12111, 12112, 12113, 12110, 12133,
                                        12171, 12132, 12105, 12177, 12120, 12106};

TEST(KVSSkinBitmaps, MadeInOrderAndDestroyedInReverse) {
    LoggedFactory factory;
    {
        KVSSkinBitmaps skin;
        EXPECT_EQ(gMade, kOrder);
        EXPECT_TRUE(gDestroyed.empty());
    }
    EXPECT_EQ(gDestroyed, std::vector<KVSImageId>(kOrder.rbegin(), kOrder.rend()));
}

TEST(KVSSkinBitmaps, LooksBitmapsUpByImageId) {
    LoggedFactory factory;
    KVSSkinBitmaps skin;
    for (KVSImageId id : kOrder) {
        KVSBitmap* bitmap = skin.get(id);
        ASSERT_NE(bitmap, nullptr) << id;
        EXPECT_EQ(static_cast<FakeBitmap*>(bitmap)->imageId(), id);
    }
    // 12100 is in the image table but has no module-wide handle.
    for (KVSImageId id : {12100, 12102, -1, 0})
        EXPECT_EQ(skin.get(id), nullptr) << id;
    // Indexes outside 0..kCount-1 give null rather than a handle.
    EXPECT_EQ(skin.handle(KVSSkinBitmaps::kCount), nullptr);
    EXPECT_EQ(skin.handle(-1), nullptr);
    EXPECT_EQ(skin.handle(9)->getImageId(), 12101);
}

// Requires that no factory is installed at the start. The skin made at that point creates its
// bitmap at the first get after a factory exists, and creates only that one.
TEST(KVSSkinBitmaps, MadeBeforeTheFactoryTheyAppearAtFirstUse) {
    ASSERT_EQ(getImageBitmapFactory(), nullptr);
    KVSSkinBitmaps skin;
    {
        LoggedFactory factory;
        KVSBitmap* background = skin.get(12101);
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getWidth(), 549.0);
        EXPECT_EQ(background->getHeight(), 454.0);
        EXPECT_EQ(gMade, std::vector<KVSImageId>{12101});
    }
}

TEST(KVSSkinBitmaps, TheModuleSetIsOneObjectMadeOnce) {
    FakeImageBitmaps images;
    KVSSkinBitmaps& skin = getModuleSkinBitmaps();
    // Loading again keeps the same module-wide object, and repeated lookups return the same
    // bitmap.
    loadSkinBitmaps();
    EXPECT_EQ(&getModuleSkinBitmaps(), &skin);
    KVSBitmap* knobs = getSkinBitmap(12177);
    ASSERT_NE(knobs, nullptr);
    EXPECT_EQ(getSkinBitmap(12177), knobs);
    EXPECT_EQ(knobs->getWidth(), 935.0);
    EXPECT_EQ(getSkinBitmap(12100), nullptr);
}

} // namespace
