// What the module has once it is loaded, before any editor opens: the toolkit's font and bitmap
// factories behind the engine's, the module fonts, and the skin bitmaps made but not decoded.
#include <gtest/gtest.h>

#include <string>

#include "gui/editor/KVSSkinBitmaps.h"
#include "gui/engine/KVSBitmapAutoReleaseHandler.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/vstgui/CKVSBitmap.h"
#include "gui/vstgui/CKVSBitmapWrapper.h"
#include "gui/vstgui/CKVSFontWrapper.h"
#include "gui/vstgui/KVSModuleResources.h"

namespace {

using Korvalis::CKVSBitmapWrapper;
using Korvalis::CKVSFontWrapper;

TEST(KVSModuleResources, AtLoadEverythingExistsAndNothingIsDecoded) {
    // Nothing in this test has called installModuleResources: the module did, at load.
    ASSERT_NE(getFontFactory(), nullptr);
    ASSERT_NE(getImageBitmapFactory(), nullptr);

    for (KVSFont* font : {gFontArial9, gFontArial10, gFontArial11, gFontArial12, gFontBarArial10,
                          gFontBarArial14, gFontComicSans32})
        ASSERT_NE(dynamic_cast<CKVSFontWrapper*>(font), nullptr);
    EXPECT_EQ(gFontBarLabel, gFontBarArial14);
    EXPECT_STREQ(gFontComicSans32->getName(), "Comic Sans MS");
    EXPECT_EQ(gFontArial11->getSize(), 11.0);

    KVSSkinBitmaps& skin = getModuleSkinBitmaps();
    for (int i = 0; i < KVSSkinBitmaps::kCount; ++i) {
        auto* wrapper = dynamic_cast<CKVSBitmapWrapper*>(skin.handle(i)->getBitmap());
        ASSERT_NE(wrapper, nullptr) << i;
        auto* bitmap = dynamic_cast<CKVSBitmap*>(wrapper->getToolkitBitmap());
        ASSERT_NE(bitmap, nullptr) << i;
        EXPECT_EQ(bitmap->getImageId(), KVSSkinBitmaps::kImageIds[i]);
        EXPECT_FALSE(bitmap->isLoaded()) << i;
    }
    EXPECT_EQ(getSkinBitmap(12171)->getWidth(), 1190.0);
}

TEST(KVSModuleResources, ASecondInstallChangesNothing) {
    KVSFont* arial = gFontArial12;
    KVSBitmap* panel = getSkinBitmap(12101);
    Korvalis::installModuleResources();
    EXPECT_EQ(gFontArial12, arial);
    EXPECT_EQ(getSkinBitmap(12101), panel);
    KVSBitmap* made = createImageBitmap(12133);
    ASSERT_NE(dynamic_cast<CKVSBitmapWrapper*>(made), nullptr);
    EXPECT_EQ(made->getHeight(), 1273.0);
    delete made;
}

} // namespace
