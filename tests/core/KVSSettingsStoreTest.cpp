/*
 * Tests reading and writing user settings. Each setting is stored as the four bytes of a float
 * under a name built from its index, and is taken on reading only when exactly four bytes hold a
 * float in 0..1; otherwise the caller's default stays. The fixture works inside a TempHome, plants
 * raw bytes through the platform store and reads raw bytes back to check what a write stored.
 */
#include "core/KVSSettingsStore.h"
#include "core/KVSParameterIds.h"

#include "platform/SettingsStore.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

using ostrel::platform::SettingsStatus;
using ostrel::test::TempHome;

namespace {

std::string floatBytes(float f) {
    std::string s(4, '\0');
    std::memcpy(&s[0], &f, 4); // the test machine is little-endian, as the file is
    return s;
}

class SettingsTest : public ::testing::Test {
protected:
    // Writes bytes under the name for index exactly as given, so sizes and values that
    // writeRegistrySetting would not produce can be planted.
    void storeRaw(int index, const std::string& bytes) {
        char name[32];
        getSettingValueName(index, name);
        ASSERT_EQ(ostrel::platform::userSettings().writeBinary(name, bytes.data(), bytes.size()),
                  SettingsStatus::ok);
    }
    std::string raw(int index) {
        char name[32];
        getSettingValueName(index, name);
        std::string bytes;
        ostrel::platform::userSettings().readBinary(name, bytes);
        return bytes;
    }
    TempHome home;
};

TEST_F(SettingsTest, ValueNamesCarryTheIndex) {
    char name[32];
    getSettingValueName(kSettingZoom, name);
    EXPECT_STREQ(name, "KVSOstrel: 75");
    // INT_MIN shows that the 32-byte name buffer holds the longest index text.
    getSettingValueName(-2147483647 - 1, name);
    EXPECT_STREQ(name, "KVSOstrel: -2147483648");
}

TEST_F(SettingsTest, MissingStoreLeavesTheDefaultAndCreatesNothing) {
    double v = 0.1;
    // Nonzero because no store exists yet; both the value and the disk must stay untouched.
    EXPECT_NE(readRegistrySetting(kSettingZoom, &v), 0);
    EXPECT_EQ(v, 0.1);
    EXPECT_FALSE(std::filesystem::exists(home.config()));
    // A store without this value: read succeeds, the default stays.
    storeRaw(kSettingZoom, floatBytes(0.2f));
    double hints = 1.0;
    EXPECT_EQ(readRegistrySetting(kSettingHints, &hints), 0);
    EXPECT_EQ(hints, 1.0);
}

struct StoredCase {
    const char* what;
    std::string bytes;
    double expected; // starting from a default of 1.0
};

// 0.9 is compared with double(0.9f) because only float precision is stored; 0.0 and 1.0 count as
// inside the range.
TEST_F(SettingsTest, OnlyFourByteFloatsInZeroToOneAreTaken) {
    const StoredCase cases[] = {
        {"1.5", floatBytes(1.5f), 1.0},
        {"-0.2", floatBytes(-0.2f), 1.0},
        {"NaN", floatBytes(std::numeric_limits<float>::quiet_NaN()), 1.0},
        {"0.0", floatBytes(0.0f), 0.0},
        {"0.9", floatBytes(0.9f), double(0.9f)},
        {"1.0", floatBytes(1.0f), 1.0},
        {"three bytes", std::string("\0\0\0", 3), 1.0},
        {"five bytes", floatBytes(0.5f) + std::string(1, '\0'), 1.0},
        {"empty", std::string(), 1.0},
    };
    for (const StoredCase& c : cases) {
        storeRaw(kSettingHints, c.bytes);
        double v = 1.0;
        EXPECT_EQ(readRegistrySetting(kSettingHints, &v), 0) << c.what;
        EXPECT_EQ(v, c.expected) << c.what;
    }
}

TEST_F(SettingsTest, WriteStoresTheFloatUnlimitedAndCreatesTheStore) {
    EXPECT_EQ(writeRegistrySetting(kSettingZoom, 0.125), 0);
    EXPECT_EQ(raw(kSettingZoom), floatBytes(0.125f));
    double v = 0.1;
    EXPECT_EQ(readRegistrySetting(kSettingZoom, &v), 0);
    EXPECT_EQ(v, 0.125);

    // Out of range values are stored as they are and ignored when read back.
    EXPECT_EQ(writeRegistrySetting(kSettingZoom, 2.0), 0);
    // The write does not hold 2.0 to the range; the read does the filtering.
    EXPECT_EQ(raw(kSettingZoom), floatBytes(2.0f));
    v = 0.1;
    readRegistrySetting(kSettingZoom, &v);
    EXPECT_EQ(v, 0.1);
    // The other setting and the memo are untouched by these writes.
    EXPECT_EQ(writeRegistrySetting(kSettingHints, 0.0), 0);
    EXPECT_EQ(raw(kSettingZoom), floatBytes(2.0f));
}

// A store that fails to parse reads as corrupt and leaves the default. A following write succeeds
// and the value reads back as double(0.2f).
TEST_F(SettingsTest, CorruptStoreReadsAsMissing) {
    TempHome::writeText(ostrel::platform::userSettingsPath(), "not a settings file\n");
    double v = 0.1;
    EXPECT_EQ(readRegistrySetting(kSettingZoom, &v), int(SettingsStatus::corrupt));
    EXPECT_EQ(v, 0.1);
    EXPECT_EQ(writeRegistrySetting(kSettingZoom, 0.2), 0);
    EXPECT_EQ(readRegistrySetting(kSettingZoom, &v), 0);
    EXPECT_EQ(v, double(0.2f));
}

} // namespace
