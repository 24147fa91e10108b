// The copy/paste memo through the settings store.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PresetTestSupport.h"
#include "core/KVSPresetManager.h"
#include "core/KVSSettingsStore.h"
#include "core/presets/KVSPresetMemo.h"
#include "platform/SettingsStore.h"

using namespace ostrel::test;

namespace {

void storeRawMemo(const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(ostrel::platform::userSettings().writeBinary(kSettingsMemoName, bytes.data(), bytes.size()),
              ostrel::platform::SettingsStatus::ok);
}

} // namespace

TEST(PresetMemo, CopyThenPasteGivesTheProgramBack) {
    PresetHome home;
    FakeMasterController host;
    host.createProductObjects(false, true);
    const KVSProgram copied = makeProgram("clipboard 14:03:27", 0.2f);
    ASSERT_TRUE(storePresetMemo(host.manager, copied));

    KVSProgram pasted = makeProgram("other", 0.5f);
    ASSERT_TRUE(loadPresetMemo(&pasted));
    EXPECT_EQ(std::memcmp(&pasted, &copied, sizeof pasted), 0);
    EXPECT_EQ(ostrel::platform::userSettings().path(),
              home.home.config() + "/Korvalis-works/KVSOstrel.settings");
    host.destroyProductObjects();
}

TEST(PresetMemo, UnusableMemosChangeNothing) {
    PresetHome home;
    KVSProgram p = makeProgram("keep", 0.3f);
    const KVSProgram before = p;
    EXPECT_FALSE(loadPresetMemo(&p)); // no memo at all

    float values[16] = {};
    ChunkBytes wrongKind;
    wrongKind.programChunk("bank", values, 56);
    for (const std::vector<uint8_t>& bytes :
         {std::vector<uint8_t>{'w', '7', 'z', 'Q'}, std::vector<uint8_t>{'a', 'b', 'c', 'd', 36, 0},
          wrongKind.bytes}) {
        storeRawMemo(bytes);
        EXPECT_FALSE(loadPresetMemo(&p));
        EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
    }
}

TEST(PresetMemo, AnOutOfRangeValueKeepsThePreviousMemo) {
    PresetHome home;
    float values[16];
    for (int i = 0; i < 16; ++i)
        values[i] = 0.75f;
    values[4] = -0.5f;
    ChunkBytes c;
    c.programChunk("bad memo", values);
    storeRawMemo(c.bytes);
    KVSProgram p = makeProgram("previous", 0.3f);
    const KVSProgram before = p;
    EXPECT_TRUE(loadPresetMemo(&p)); // applied: as it was before the paste began
    EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
}
