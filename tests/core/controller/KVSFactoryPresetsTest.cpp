// The factory bank functions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/KVSFactoryPresets.h"
#include "core/KVSParameterTable.h"

// Checks sample rows of the bank against their name, category, designer and three of the sixteen
// values. EXPECT_EQ on doubles needs a bit-exact match, so index 2's expected value is written as
// the arithmetic 0.232222 * 0.9 + 0.025 rather than as a rounded literal.
TEST(FactoryPresets, RowsAsTabled) {
    struct Case {
        int index;
        const char* name;
        int category, designer;
        double v1, v3, v15;
    };
    const Case cases[] = {
        {0, "Default", 6, 2, 0.2, 0.5, 0.5},
        {2, "Basic Ostrel", 1, 2, 0.232222 * 0.9 + 0.025, 0.5, 0.5},
        {8, "Retro Ostrel", 0, 2, 0.25, 0.6, 0.5833333333333334},
        {14, "Steel Plate 2", 6, 2, 0.25, 0.7, 0.5833333333333334},
        {15, "Drum Distance", 5, 0, 0.234, 0.672215, 0.269141},
        {19, "Voc Widener short", 4, 0, 0.234, 0.171841, 0.334035},
        {26, "Vintage Slap Echo", 6, 1, 0.222222, 0.404874, 0.5},
    };
    for (const Case& c : cases) {
        double values[16] = {};
        char name[24] = {};
        // Category and designer start at -1, so a row that leaves either one unwritten fails the
        // comparison.
        int cd[2] = {-1, -1};
        getFactoryPreset(c.index, values, name, cd);
        EXPECT_STREQ(name, c.name);
        EXPECT_EQ(cd[0], c.category) << c.name;
        EXPECT_EQ(cd[1], c.designer) << c.name;
        EXPECT_EQ(values[1], c.v1) << c.name;
        EXPECT_EQ(values[3], c.v3) << c.name;
        EXPECT_EQ(values[15], c.v15) << c.name;
    }
    double painter[16];
    // Null name and category pointers are accepted, and only the values are filled; index 10's
    // last two values are checked here.
    getFactoryPreset(10, painter, nullptr, nullptr);
    EXPECT_EQ(painter[15], 0.5840000000000001);
    EXPECT_EQ(painter[14], 0.6);
}

// Index 1 is a hole in the bank, and negative indexes are out of range. Every output is pre-filled
// with a sentinel (9.0, "keep", 7), so any write at all shows up.
TEST(FactoryPresets, HoleAndNegativeIndexWriteNothing) {
    for (int index : {1, -1, -100}) {
        double values[16];
        for (double& v : values)
            v = 9.0;
        char name[24] = "keep";
        int cd[2] = {7, 7};
        getFactoryPreset(index, values, name, cd);
        EXPECT_STREQ(name, "keep");
        EXPECT_EQ(cd[0], 7);
        EXPECT_EQ(cd[1], 7);
        for (double v : values)
            EXPECT_EQ(v, 9.0);
    }
}

// Indexes 27 and beyond yield an Init program with designer 2 and every value equal to the
// parameter table's default. Category is preset to 5 to prove that its slot is left alone.
TEST(FactoryPresets, IndexesFrom27AreInitWithDefaults) {
    for (int index : {27, 99}) {
        double values[16] = {};
        char name[24] = {};
        int cd[2] = {5, -1};
        getFactoryPreset(index, values, name, cd);
        EXPECT_STREQ(name, "Init");
        EXPECT_EQ(cd[0], 5) << "category untouched";
        EXPECT_EQ(cd[1], 2);
        for (int id = 0; id < 16; ++id)
            EXPECT_EQ(values[id], getParameterDefault(id)) << id;
    }
}

// Walks every index below kFactoryPresetCount. The name buffer is 31 'x' characters plus a
// terminator, so a name written without its terminator would measure 31 and fail the 23-character
// limit. Index 1 is skipped because it writes nothing and keeps the x's.
TEST(FactoryPresets, NamesFitAProgram) {
    for (int index = 0; index < kFactoryPresetCount; ++index) {
        char name[32];
        std::memset(name, 'x', sizeof name);
        name[31] = '\0';
        getFactoryPreset(index, nullptr, name, nullptr);
        if (index != 1) {
            EXPECT_LE(std::strlen(name), 23u) << index;
        }
        double values[16] = {};
        getFactoryPreset(index, values, nullptr, nullptr);
        for (double v : values) {
            EXPECT_GE(v, 0.0) << index;
            EXPECT_LE(v, 1.0) << index;
        }
    }
}

// Out of range, 7 and -1 give an empty string over a buffer pre-filled with 'x'. In range, the
// whole 64-byte buffer past the name must be zero, not just the byte after it.
TEST(FactoryPresets, CategoryNames) {
    const char* expected[] = {"Small Spaces", "Medium Spaces", "Large Spaces", "Guitar",
                              "Vocals",       "Drums",         "Miscelenious"};
    char out[64];
    for (int i = 0; i < 7; ++i) {
        getPresetCategoryName(i, out);
        EXPECT_STREQ(out, expected[i]);
        for (size_t k = std::strlen(out); k < 64; ++k)
            ASSERT_EQ(out[k], '\0');
    }
    for (int i : {7, -1}) {
        std::memset(out, 'x', sizeof out);
        getPresetCategoryName(i, out);
        EXPECT_STREQ(out, "");
    }
}

// The info block is memset to 'x' first, so any field left unwritten fails the strlen bounds.
// Designers 0..2 each get their logo and a link of 9 to 63 characters, and only designer 2 has an
// empty name.
TEST(FactoryPresets, Designers) {
    struct Case {
        int index;
        int logo;
        bool named;
    };
    for (const Case& c : {Case{0, 90005, true}, Case{1, 90035, true}, Case{2, 90001, false}}) {
        KVSDesignerInfo info;
        std::memset(&info, 'x', sizeof info);
        getPresetDesignerInfo(c.index, &info);
        EXPECT_EQ(info.logo, c.logo);
        EXPECT_EQ(info.name[0] != '\0', c.named) << c.index;
        EXPECT_LT(std::strlen(info.name), 64u);
        EXPECT_GT(std::strlen(info.link), 8u);
        EXPECT_LT(std::strlen(info.link), 64u);
    }
    // An unknown designer (3) clears the name and logo but keeps the caller's link. A null info
    // pointer must be tolerated.
    KVSDesignerInfo other = {};
    std::strcpy(other.name, "x");
    std::strcpy(other.link, "caller's link");
    other.logo = 5;
    getPresetDesignerInfo(3, &other);
    EXPECT_STREQ(other.name, "");
    EXPECT_EQ(other.logo, 0);
    EXPECT_STREQ(other.link, "caller's link");
    getPresetDesignerInfo(0, nullptr);
}
