// Copy and Paste through the memo, between two instances of the plug-in (two managers, two bars
// on two editors), and what a memo that cannot be used or stored changes: nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "PresetBarTestSupport.h"
#include "core/KVSParameterIds.h"
#include "core/KVSPresetManager.h"
#include "core/KVSSettingsStore.h"
#include "gui/presetbar/PresetBarNameControl.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"

using namespace ostrel::test;

namespace {

// A second instance: its own manager and editor.
struct SecondInstance {
    SecondInstance() : bar(engine) {
        host.createProductObjects(false, true);
        bar.manager = host.manager;
        bar.connect();
        bar.build();
    }
    ~SecondInstance() {
        bar.forgetWidgets();
        host.destroyProductObjects();
    }
    FakeMasterController host;
    FakeEngine engine;
    TestPresetBar bar;
};

class PresetBarMemo : public BarFixture {
protected:
    void SetUp() override {
        BarFixture::SetUp();
        ostrel::platform::setLocalTimeHook([](std::tm& out) {
            out = std::tm{};
            out.tm_hour = 14;
            out.tm_min = 3;
            out.tm_sec = 27;
            return true;
        });
    }
    void TearDown() override {
        ostrel::platform::setLocalTimeHook({});
        BarFixture::TearDown();
    }
    void storeRawMemo(const std::vector<uint8_t>& bytes) {
        ASSERT_EQ(ostrel::platform::userSettings().writeBinary(kSettingsMemoName, bytes.data(), bytes.size()),
                  ostrel::platform::SettingsStatus::ok);
    }
    int undoable(KVSPresetManager& manager) const {
        return (manager.undoRing.cursor - manager.undoRing.tail) & kUndoRingMask;
    }
};

} // namespace

TEST_F(PresetBarMemo, CopyInOneInstancePasteInAnother) {
    SecondInstance other;
    clock.advance(100);
    host.editParameter(3, 0.875);
    const KVSProgram copied = *m().currentProgram;
    bar->refreshPresetName();
    bar->controlChanged('A', 1.0);
    EXPECT_STREQ(m().memoProgram.name, "clipboard 14:03:27");
    EXPECT_STREQ(m().currentProgram->name, "Default");
    EXPECT_STREQ(bar->nameField->getText(), "Default *") << "Copy leaves the name field";
    EXPECT_TRUE(bar->messages.empty());

    KVSPresetManager& target = *other.host.manager;
    clock.advance(100);
    other.host.editParameter(5, 0.1);
    const int steps = undoable(target);
    other.host.edits.clear();
    other.bar.controlChanged('C', 1.0);
    EXPECT_STREQ(target.currentProgram->name, "clipboard 14:03:27");
    EXPECT_EQ(std::memcmp(target.currentProgram->values, copied.values, sizeof copied.values), 0);
    EXPECT_EQ(std::memcmp(target.storedCopy, target.currentProgram, sizeof copied), 0);
    EXPECT_EQ(*target.modified, 0);
    EXPECT_EQ(target.selection.preset, -1);
    EXPECT_EQ(undoable(target), steps) << "a paste opens no undo step";
    EXPECT_STREQ(other.bar.nameField->getText(), "clipboard 14:03:27");
    // Pushed to the second instance's host between the group notices.
    ASSERT_FALSE(other.host.edits.empty());
    EXPECT_EQ(other.host.edits.front().first, kParamBeginGroup);
    EXPECT_EQ(other.host.edits.back().first, kParamEndGroup);
    EXPECT_EQ(other.host.values[3], 0.875);
    // The first instance is untouched by the other's paste.
    EXPECT_FLOAT_EQ(m().currentProgram->values[5], copied.values[5]);
}

// Memos the paste refuses: nothing changes in the pasting instance; a damaged one is told, a
// missing one (nothing ever copied) only refreshes the name.
TEST_F(PresetBarMemo, RefusedMemosPasteNothing) {
    float values[16];
    for (float& v : values)
        v = 0.75f;
    ChunkBytes whole;
    whole.programChunk("memo", values);
    ChunkBytes bank;
    bank.programChunk("bank", values, 56);
    std::vector<uint8_t> cut(whole.bytes.begin(), whole.bytes.begin() + 700);
    std::vector<uint8_t> headerOnly(whole.bytes.begin(), whole.bytes.begin() + 41);
    ChunkBytes lying;
    lying.header(36, 1, 0, 168).i32(0).i32(1 << 30).i32(0).zeros(156);
    const std::vector<std::vector<uint8_t>> memos = {
        {'w', '7', 'z', 'Q'}, {'a', 'b', 'c', 'd', 36, 0, 0, 0}, bank.bytes, cut, headerOnly, lying.bytes,
    };

    std::strcpy(m().currentProgram->name, "Mine");
    clock.advance(100);
    host.editParameter(3, 0.3);
    bar->refreshPresetName();
    const KVSProgram program = *m().currentProgram;
    const KVSProgram stored = *m().storedCopy;
    const KVSProgram memo = m().memoProgram;

    bar->controlChanged('C', 1.0); // nothing was ever copied
    EXPECT_TRUE(bar->messages.empty());
    for (const auto& bytes : memos) {
        storeRawMemo(bytes);
        bar->messages.clear();
        host.edits.clear();
        bar->controlChanged('C', 1.0);
        EXPECT_EQ(std::memcmp(&program, m().currentProgram, sizeof program), 0) << bytes.size();
        EXPECT_EQ(std::memcmp(&stored, m().storedCopy, sizeof stored), 0);
        EXPECT_EQ(std::memcmp(&memo, &m().memoProgram, sizeof memo), 0);
        EXPECT_EQ(*m().modified, 1);
        EXPECT_TRUE(host.edits.empty());
        ASSERT_EQ(bar->messages.size(), 1u) << bytes.size();
        EXPECT_EQ(bar->messages[0].first, "Paste preset");
        EXPECT_STREQ(bar->nameField->getText(), "Mine *");
    }
}

// A memo that cannot be stored is told, and the memo program and the stored memo stay as they
// were.
TEST_F(PresetBarMemo, ACopyThatCannotBeStoredChangesNothing) {
    bar->controlChanged('A', 1.0);
    const KVSProgram memo = m().memoProgram;
    std::string storedBytes;
    ASSERT_EQ(ostrel::platform::userSettings().readBinary(kSettingsMemoName, storedBytes),
              ostrel::platform::SettingsStatus::ok);

    // The settings file cannot be written: its folder is a file.
    PresetHome::writeBytes(home.home.root() + "/blocked", {1});
    ostrel::platform::setUserSettingsPath(home.home.root() + "/blocked/KVSOstrel.settings");
    clock.advance(100);
    host.editParameter(3, 0.123);
    bar->controlChanged('A', 1.0);
    ostrel::platform::setUserSettingsPath("");

    ASSERT_EQ(bar->messages.size(), 1u);
    EXPECT_EQ(bar->messages[0].first, "Copy preset");
    EXPECT_EQ(std::memcmp(&memo, &m().memoProgram, sizeof memo), 0);
    std::string after;
    ASSERT_EQ(ostrel::platform::userSettings().readBinary(kSettingsMemoName, after),
              ostrel::platform::SettingsStatus::ok);
    EXPECT_EQ(after, storedBytes);
}
