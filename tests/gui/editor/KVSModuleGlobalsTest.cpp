// The module-wide fonts: made once through the installed factory, with the bar label an alias of
// the bar's Arial 14.
#include <gtest/gtest.h>

#include <string>

#include "GuiFakes.h"
#include "gui/editor/KVSModuleGlobals.h"
#include "gui/engine/KVSModuleFonts.h"

using namespace ostrel::test;

namespace {

// Order matters: SetUp and TearDown walk this list by index, and index 6 is the bar label, which
// may alias gFontBarArial14.
KVSFont** const kGlobals[] = {&gFontArial9,     &gFontArial10,    &gFontArial11,  &gFontArial12,
                              &gFontBarArial10, &gFontBarArial14, &gFontBarLabel, &gFontComicSans32};

// Installs the fake factory with every module font missing; gives back what the test made.
class ModuleFonts : public ::testing::Test {
protected:
    // Clears every global so the code under test sees all fonts missing. The old values are kept
    // in saved and come back in TearDown.
    void SetUp() override {
        savedFactory = getFontFactory();
        for (int i = 0; i < 8; ++i) {
            saved[i] = *kGlobals[i];
            *kGlobals[i] = nullptr;
        }
        setFontFactory(fakeFontFactory);
    }
    void TearDown() override {
        for (int i = 0; i < 8; ++i) {
            KVSFont* font = *kGlobals[i];
            // Releases each font the test made exactly once. The bar label is skipped when it is
            // the same object as the bar's Arial 14, which is released under its own entry.
            if (font && (i != 6 || font != gFontBarArial14))
                font->forget();
        }
        // Restored only after the release, so nothing the test made stays in a global.
        for (int i = 0; i < 8; ++i)
            *kGlobals[i] = saved[i];
        setFontFactory(savedFactory);
    }

    KVSFontFactory savedFactory = nullptr;
    KVSFont* saved[8] = {};
};

TEST_F(ModuleFonts, EachGlobalGetsItsFont) {
    struct Case {
        KVSFont** global;
        const char* name;
        double size;
    };
    const Case cases[] = {
        {&gFontArial9, "Arial", 9},      {&gFontArial10, "Arial", 10},
        {&gFontArial11, "Arial", 11},    {&gFontArial12, "Arial", 12},
        {&gFontBarArial10, "Arial", 10}, {&gFontBarArial14, "Arial", 14},
        {&gFontBarLabel, "Arial", 14},   {&gFontComicSans32, "Comic Sans MS", 32},
    };
    const int live = FakeFont::liveCount();
    createModuleFonts();
    // Eight globals but only seven new fonts, because the bar label shares the Arial 14 object.
    EXPECT_EQ(FakeFont::liveCount(), live + 7);
    for (const Case& c : cases) {
        KVSFont* font = *c.global;
        ASSERT_NE(font, nullptr) << c.name << " " << c.size;
        EXPECT_EQ(std::string(font->getName()), c.name);
        EXPECT_EQ(font->getSize(), c.size);
        EXPECT_EQ(static_cast<FakeFont*>(font)->style(), 0);
        // The alias adds no reference: the shared font still counts one.
        EXPECT_EQ(static_cast<FakeFont*>(font)->references(), 1);
    }
    EXPECT_EQ(gFontBarLabel, gFontBarArial14);
    // The two Arial 10 are separate objects: one may be released without the other.
    EXPECT_NE(gFontBarArial10, gFontArial10);
}

TEST_F(ModuleFonts, ASecondCallMakesNothing) {
    initModuleGlobals();
    KVSFont* before[8];
    for (int i = 0; i < 8; ++i)
        before[i] = *kGlobals[i];
    // Counts creations, not live fonts, so a font made and dropped during the second call would
    // still show here.
    const int created = FakeFont::createdCount();
    initModuleGlobals();
    EXPECT_EQ(FakeFont::createdCount(), created);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(*kGlobals[i], before[i]) << i;
}

TEST_F(ModuleFonts, WithoutAFactoryTheyStayMissingUntilOneExists) {
    setFontFactory(nullptr);
    // With no factory, the call leaves every global null instead of failing. Once a factory is
    // installed, the next call fills all of them, so missing fonts are made on a later call.
    createModuleFonts();
    for (KVSFont** global : kGlobals)
        EXPECT_EQ(*global, nullptr);
    setFontFactory(fakeFontFactory);
    createModuleFonts();
    for (KVSFont** global : kGlobals)
        EXPECT_NE(*global, nullptr);
}

} // namespace
