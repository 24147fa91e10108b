// The preset menu's folder names and factory designers.
#include <gtest/gtest.h>

#include <cstring>

#include "TempHome.h"
#include "core/presets/KVSPresetLists.h"
#include "gui/engine/KVSPresetListHelpers.h"

// 0, 2 and 14 map to designer 2, 15 to 19 map to 0, and 20 to 26 map to 1. From 27 upward the
// answer is 2 again. Index 1, index -1 and a null index pointer all answer -1.
TEST(GetFactoryPresetDesigner, AnswersTheBanksDesignerOrMinusOne) {
    struct Case {
        int index;
        int designer;
    };
    const Case cases[] = {{0, 2},  {2, 2},  {14, 2}, {15, 0}, {19, 0}, {20, 1},
                          {26, 1}, {27, 2}, {99, 2}, {1, -1}, {-1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(getFactoryPresetDesigner(&c.index), c.designer) << c.index;
    EXPECT_EQ(getFactoryPresetDesigner(nullptr), -1);
}

// TempHome gives initPresetLists a scratch home to build the three lists in. The buffer is filled
// with "stale" before each call, so a lookup that left it untouched would fail the empty-string
// check.
TEST(GetPresetFolderName, NamesExistingFoldersEmptiesMissingOnesAndIgnoresOtherLists) {
    ostrel::test::TempHome home;
    initPresetLists();
    ASSERT_TRUE(presetListsInitialised());

    char out[kPresetNameSize];
    for (int list = 0; list < 3; ++list) {
        const KVSPresetFolder* first = getPresetFolder(list, 0);
        ASSERT_NE(first, nullptr);
        std::strcpy(out, "stale");
        getPresetFolderName(list, 0, out);
        EXPECT_STREQ(out, first->name) << list;

        // Only indices that getPresetFolder itself rejects are checked, so the test does not
        // depend on how many folders a list holds.
        for (int folder : {-1, 126, 128, 1000}) {
            if (getPresetFolder(list, folder))
                continue;
            std::strcpy(out, "stale");
            getPresetFolderName(list, folder, out);
            EXPECT_STREQ(out, "") << list << "/" << folder;
        }
    }
    const KVSPresetFolder* category = getPresetFolder(0, 1);
    ASSERT_NE(category, nullptr);
    getPresetFolderName(0, 1, out);
    EXPECT_STREQ(out, category->name);
    EXPECT_STRNE(out, "");

    // Out-of-range lists must not write at all, unlike missing folders, which empty the buffer. A
    // null output buffer must also return without failing.
    for (int list : {-1, 3, 7}) {
        std::strcpy(out, "untouched");
        getPresetFolderName(list, 0, out);
        EXPECT_STREQ(out, "untouched") << list;
    }
    getPresetFolderName(0, 0, nullptr);
    freePresetLists();
}
