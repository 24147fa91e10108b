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

// The bytes are written straight under the memo name, not through storePresetMemo, so damaged or
// foreign memos can be planted. ASSERT_EQ in a void helper ends only the helper, not the test.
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
    // The name and all sixteen values are saved together as one memo.
    ASSERT_TRUE(storePresetMemo(host.manager, copied));

    KVSProgram pasted = makeProgram("other", 0.5f);
    ASSERT_EQ(loadPresetMemo(&pasted), KVSMemoStatus::pasted);
    // Pasting must give back every byte of the copied program, including the name.
    EXPECT_EQ(std::memcmp(&pasted, &copied, sizeof pasted), 0);
    EXPECT_EQ(ostrel::platform::userSettings().path(),
              home.home.config() + "/Korvalis-works/KVSOstrel.settings");
    host.destroyProductObjects();
}

TEST(PresetMemo, UnusableMemosChangeNothing) {
    PresetHome home;
    KVSProgram p = makeProgram("keep", 0.3f);
    const KVSProgram before = p;
    // With no memo stored, the status is missing rather than refused.
    EXPECT_EQ(loadPresetMemo(&p), KVSMemoStatus::missing); // no memo at all

    float values[16] = {};
    ChunkBytes wrongKind;
    // The third argument, 56, sets the kind. The result is a whole chunk of a kind the memo does
    // not take, so like the 4-byte and foreign-code memos it is refused.
    wrongKind.programChunk("bank", values, 56);
    for (const std::vector<uint8_t>& bytes :
         {std::vector<uint8_t>{'w', '7', 'z', 'Q'}, std::vector<uint8_t>{'a', 'b', 'c', 'd', 36, 0},
          wrongKind.bytes}) {
        storeRawMemo(bytes);
        EXPECT_EQ(loadPresetMemo(&p), KVSMemoStatus::refused);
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
    // Index 4 holds -0.5, outside the range; the status still says pasted, yet the program ends
    // exactly as it was.
    KVSProgram p = makeProgram("previous", 0.3f);
    const KVSProgram before = p;
    EXPECT_EQ(loadPresetMemo(&p), KVSMemoStatus::pasted); // applied: as it was before the paste began
    EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
}

// The header announces 17 records: a memo that holds fewer, or whose last record is cut, or
// whose header alone is there, pastes nothing at all (not the name and the first values).
TEST(PresetMemo, AMemoWhoseRecordsDoNotFitIsRefusedWhole) {
    PresetHome home;
    float values[16];
    for (int i = 0; i < 16; ++i)
        values[i] = 0.75f;
    ChunkBytes whole;
    whole.programChunk("cut memo", values);
    ASSERT_EQ(whole.bytes.size(), 721u);
    // 721 = 41-byte header + 168-byte program record + 16 × 32 value records. 41 is the header
    // alone, 209 adds only the name, and 720 and 700 cut into the last value record.
    for (size_t size : {size_t(41), size_t(41 + 168), size_t(720), size_t(700)}) {
        storeRawMemo(std::vector<uint8_t>(whole.bytes.begin(), whole.bytes.begin() + long(size)));
        KVSProgram p = makeProgram("previous", 0.3f);
        const KVSProgram before = p;
        EXPECT_EQ(loadPresetMemo(&p), KVSMemoStatus::refused) << size;
        EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0) << size;
    }
    // A record whose size field reaches past the memo.
    ChunkBytes lying;
    // One record whose size field claims 100000 bytes, though only 168 follow the header.
    lying.header(36, 1, 0, 168).i32(0).i32(100000).i32(0).zeros(156);
    storeRawMemo(lying.bytes);
    KVSProgram p = makeProgram("previous", 0.3f);
    EXPECT_EQ(loadPresetMemo(&p), KVSMemoStatus::refused);
    // The refusal leaves the name, as well as the values, untouched.
    EXPECT_STREQ(p.name, "previous");
}
