// The bar's tag dispatch: preset steps, undo/redo, A/B, the catchers and the two menus, with and
// without a manager, and the notices the editor view hands it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "PresetBarTestSupport.h"
#include "core/KVSParameterIds.h"
#include "core/KVSPresetManager.h"
#include "core/presets/KVSPresetLists.h"
#include "gui/engine/KVSKickButton.h"
#include "gui/presetbar/ABCompPresetBarControl.h"
#include "gui/presetbar/ABCopyPresetBarControl.h"
#include "gui/presetbar/PresetBarConfigMenuButton.h"
#include "gui/presetbar/PresetBarNameControl.h"
#include "gui/presetbar/PresetBarNudgeControl.h"
#include "gui/presetbar/PresetBarUndoRedoControl.h"
#include "platform/Messages.h"
#include "platform/ShellOpen.h"

using namespace ostrel::test;
namespace fs = std::filesystem;

namespace {

class PresetBarDispatch : public BarFixture {
protected:
    // A good preset file in the user folder; its value 3 tells it apart.
    void userFile(const std::string& relative, float value3) {
        float values[16];
        for (float& v : values)
            v = 0.5f;
        values[3] = value3;
        PresetHome::writeBytes(home.userFolder() + "/" + relative,
                               ChunkBytes().programChunk("file", values).bytes);
    }
    void next() { bar->controlChanged('0', 1.0); }
    void previous() { bar->controlChanged('0', 0.0); }
    static std::string failedFileText(const std::string& path) {
        return "Could not load the preset file \"" + path + "\": it is missing or damaged.";
    }
    int undoable() const {
        const KVSUndoRing& r = host.manager->undoRing;
        return (r.cursor - r.tail) & kUndoRingMask;
    }
    // A knob turned by the user, as the host reports it (a new undo step each time).
    void turn(int id, double value) {
        clock.advance(100);
        host.editParameter(id, value);
    }
};

} // namespace

// '0': above 0.5 (as a float) steps on, anything else steps back; index 0 or below reloads 0.
TEST_F(PresetBarDispatch, NudgeStepsThroughTheFolder) {
    struct Case {
        int start;
        double value;
        int expected;
    };
    const Case cases[] = {{0, 0.0, 0}, {-1, 0.0, 0},       {0, 1.0, 1},
                          {3, 0.5, 2}, {3, 0.50000001, 2}, {3, 0.6, 4}};
    for (const Case& c : cases) {
        m().selection.preset = c.start;
        bar->controlChanged('0', c.value);
        EXPECT_EQ(m().selection.preset, c.expected) << c.start << " " << c.value;
        EXPECT_EQ(*m().modified, 0);
        EXPECT_STREQ(bar->nameField->getText(), m().currentProgram->name);
    }
}

TEST_F(PresetBarDispatch, NudgeArrowsThroughTheMouse) {
    m().selection.preset = 2;
    const KVSRect left = bar->nudgeControl->getLeftHotRect();
    const KVSRect right = bar->nudgeControl->getRightHotRect();
    clickAt(bar->nudgeControl, KVSPoint{right.left + 5, right.top + 5});
    EXPECT_EQ(m().selection.preset, 3);
    clickAt(bar->nudgeControl, KVSPoint{left.left + 5, left.top + 5});
    EXPECT_EQ(m().selection.preset, 2);
    // Outside both arrows: the previous direction again.
    clickAt(bar->nudgeControl, KVSPoint{63, 0});
    EXPECT_EQ(m().selection.preset, 1);
}

// An entry that no longer loads (its file went) changes nothing and is told.
TEST_F(PresetBarDispatch, AFailedStepChangesNothingAndSaysSo) {
    m().selection = {1, 100, 0}; // a folder that does not exist
    turn(3, 0.9);
    const KVSProgram edited = *m().currentProgram;
    bar->controlChanged('0', 1.0);
    EXPECT_EQ(std::memcmp(m().currentProgram, &edited, sizeof edited), 0);
    EXPECT_EQ(*m().modified, 1);
    ASSERT_EQ(bar->messages.size(), 1u);
    EXPECT_EQ(bar->messages[0].first, "Load preset");
    EXPECT_STREQ(bar->nameField->getText(), (std::string(edited.name) + " *").c_str());
}

// a.kvs, b.kvs (damaged) and c.kvs: "next" from a says which file failed and moves onto b, so the
// press after it reaches c; "previous" likewise. The failed load keeps the sound and the edit (the
// program is only named as not loaded), and undo goes back to a.
TEST_F(PresetBarDispatch, TheArrowsStepPastADamagedPresetAndSayWhichFileFailed) {
    userFile("a.kvs", 0.2f);
    userFile("c.kvs", 0.4f);
    const std::string damaged = home.userFolder() + "/b.kvs";
    m().setListMode(2);
    for (const DamagedPresetFile& d : damagedPresetFiles()) {
        SCOPED_TRACE(d.kind);
        std::error_code ec;
        fs::remove(damaged, ec);
        d.make(damaged);
        scanUserPresets();
        m().selection = {2, 0, -1}; // "All": a, b, c
        next();
        ASSERT_STREQ(m().currentProgram->name, "a");
        turn(3, 0.9); // an edit not saved
        host.edits.clear();
        bar->messages.clear();

        next();
        EXPECT_EQ(m().selection.preset, 1);
        EXPECT_STREQ(m().currentProgram->name, "error loading preset");
        EXPECT_STREQ(bar->nameField->getText(), "error loading preset *");
        EXPECT_FLOAT_EQ(m().currentProgram->values[3], 0.9f);
        EXPECT_EQ(*m().modified, 1);
        EXPECT_TRUE(host.edits.empty()) << "the sound stays";
        ASSERT_EQ(bar->messages.size(), 1u);
        EXPECT_EQ(bar->messages[0],
                  (std::pair<std::string, std::string>{"Load preset", failedFileText(damaged)}));

        next();
        EXPECT_STREQ(m().currentProgram->name, "c");
        EXPECT_EQ(host.values[3], double(0.4f));
        previous();
        EXPECT_EQ(m().selection.preset, 1);
        EXPECT_EQ(bar->messages.size(), 2u);
        EXPECT_EQ(host.values[3], double(0.4f));
        previous();
        EXPECT_STREQ(m().currentProgram->name, "a");

        // Undo walks back through the failed step: onto b (named as not loaded), then to a.
        next();
        next();
        bar->controlChanged('a', 0.0);
        EXPECT_EQ(m().selection.preset, 1);
        bar->controlChanged('a', 0.0);
        EXPECT_EQ(m().selection.preset, 0);
        EXPECT_STREQ(m().currentProgram->name, "a");
    }
}

// From no preset (a folder just chosen) a damaged first file is stepped past the same way.
TEST_F(PresetBarDispatch, FromNoPresetADamagedFirstFileIsSteppedPast) {
    const std::string damaged = home.userFolder() + "/Sub/1.kvs";
    userFile("Sub/2.kvs", 0.3f);
    damagedPresetFiles()[0].make(damaged);
    m().setListMode(2);
    m().selection = {2, 1, -1}; // "Sub"
    next();
    EXPECT_EQ(m().selection.preset, 0);
    ASSERT_EQ(bar->messages.size(), 1u);
    EXPECT_EQ(bar->messages[0].second, failedFileText(damaged));
    next();
    EXPECT_STREQ(m().currentProgram->name, "2");
    EXPECT_EQ(host.values[3], double(0.3f));
}

// The arrows in an empty folder say so; nothing changes.
TEST_F(PresetBarDispatch, TheArrowsInAnEmptyFolderSayItIsEmpty) {
    fs::create_directories(home.userFolder() + "/Nothing here");
    m().setListMode(2);
    m().selection = {2, 1, -1};
    turn(3, 0.9);
    const KVSProgram edited = *m().currentProgram;
    next();
    previous();
    EXPECT_EQ(std::memcmp(m().currentProgram, &edited, sizeof edited), 0);
    EXPECT_EQ(m().selection, (KVSPresetSelection{2, 1, -1}));
    ASSERT_EQ(bar->messages.size(), 2u);
    for (const auto& message : bar->messages)
        EXPECT_EQ(message.second, "Could not load a preset: the folder \"Nothing here\" is empty.");
}

// A control character in a file name shows as "_" in the program's name, so the Save dialog can
// take that name as it is.
TEST_F(PresetBarDispatch, AFileNameWithControlCharactersNamesTheProgramWithUnderscores) {
    userFile("tab\there\x7f.kvs", 0.3f);
    m().setListMode(2);
    m().selection = {2, 0, -1};
    next();
    EXPECT_STREQ(m().currentProgram->name, "tab_here_");
    EXPECT_EQ(host.values[3], double(0.3f));
    bar->controlChanged('4', 1.0); // cancelled: only the default name is seen
    ASSERT_EQ(bar->saveDialogs.size(), 1u);
    EXPECT_EQ(bar->saveDialogs[0].defaultName, "tab_here_.kvs");
    bar->saveAnswer = home.userFolder() + "/" + bar->saveDialogs[0].defaultName;
    bar->controlChanged('4', 1.0);
    EXPECT_TRUE(bar->messages.empty()) << bar->messages[0].second;
    EXPECT_TRUE(fs::is_regular_file(home.userFolder() + "/tab_here_.kvs"));
}

// 'a': above 0.5 redo, else undo (0.5 undoes).
TEST_F(PresetBarDispatch, UndoAndRedoSequence) {
    const float start = m().currentProgram->values[4];
    turn(4, 0.1);
    turn(4, 0.2);
    turn(4, 0.3);
    bar->controlChanged('a', 0.5);
    EXPECT_FLOAT_EQ(m().currentProgram->values[4], 0.2f);
    bar->controlChanged('a', 0.0);
    EXPECT_FLOAT_EQ(m().currentProgram->values[4], 0.1f);
    bar->controlChanged('a', 1.0);
    EXPECT_FLOAT_EQ(m().currentProgram->values[4], 0.2f);
    // A preset chosen now drops the redo step; undo goes back through it, not through 0.3.
    bar->controlChanged('0', 1.0);
    bar->controlChanged('a', 1.0);
    EXPECT_NE(m().currentProgram->values[4], 0.3f);
    bar->controlChanged('a', 0.0);
    EXPECT_FLOAT_EQ(m().currentProgram->values[4], 0.2f);
    bar->controlChanged('a', 0.0);
    bar->controlChanged('a', 0.0);
    EXPECT_EQ(m().currentProgram->values[4], start);
    EXPECT_EQ(host.values[4], double(start));
}

// 'b': below 0.5 selects A, anything else (0.5 too) B; the chosen program goes to the host.
TEST_F(PresetBarDispatch, ABSwitchAndCopySequence) {
    turn(3, 0.9); // A modified
    bar->controlChanged('b', 0.5);
    EXPECT_FALSE(m().isSetupAActive());
    EXPECT_EQ(bar->abSwitch->getValue(), 1.0);
    EXPECT_FALSE(bar->abCopy->copiesFromA());
    EXPECT_EQ(host.values[3], double(m().setupB.program.values[3]));
    EXPECT_STREQ(bar->nameField->getText(), "Default") << "B is unmodified";
    turn(3, 0.2); // B modified
    bar->controlChanged('b', 0.0);
    EXPECT_TRUE(m().isSetupAActive());
    EXPECT_FLOAT_EQ(float(host.values[3]), 0.9f);
    EXPECT_STREQ(bar->nameField->getText(), "Default *");
    EXPECT_TRUE(bar->nameField->hasModifiedMark());
    // 'c' copies the active setup onto the other one; nothing is pushed.
    host.edits.clear();
    bar->controlChanged('c', 1.0);
    EXPECT_FLOAT_EQ(m().setupB.program.values[3], 0.9f);
    EXPECT_EQ(m().setupB.modified, 1);
    EXPECT_TRUE(host.edits.empty());
    // Through the mouse: the switch toggles to B, whose program is now A's.
    click(bar->abSwitch);
    EXPECT_FALSE(m().isSetupAActive());
    EXPECT_FLOAT_EQ(m().currentProgram->values[3], 0.9f);
}

TEST_F(PresetBarDispatch, MenusAreNeverOpenTogether) {
    bar->controlChanged('.', 1.0);
    EXPECT_TRUE(bar->presetMenuOpen);
    EXPECT_EQ(bar->nameField->getValue(), 1.0);
    EXPECT_TRUE(engine.resizeBatchOpen);
    bar->controlChanged('O', 1.0); // closes the preset menu first
    EXPECT_FALSE(bar->presetMenuOpen);
    EXPECT_TRUE(bar->configMenuOpen);
    EXPECT_EQ(bar->nameField->getValue(), 0.0);
    EXPECT_EQ(bar->configButton->getValue(), 1.0);
    bar->controlChanged('.', 1.0); // closes the configuration menu first
    EXPECT_TRUE(bar->presetMenuOpen);
    EXPECT_FALSE(bar->configMenuOpen);
    EXPECT_EQ(notices(), (std::vector<int>{105, 106, 107, 110, 108, 105}));
    const std::vector<FakeViewContainer*> shown = engine.shownOverlays();
    EXPECT_EQ(shown.back(), bar->presetMenuOverlay);
    EXPECT_EQ(shown.size(), 2u) << "the strip and the preset menu";
}

// 'g': closes whichever menu is open; with none open nothing happens.
TEST_F(PresetBarDispatch, CatchersCloseTheOpenMenu) {
    click(bar->upperCatcher);
    EXPECT_TRUE(notices().empty());
    EXPECT_FALSE(bar->presetMenuOpen || bar->configMenuOpen);
    bar->controlChanged('.', 1.0);
    click(bar->lowerCatcher);
    EXPECT_FALSE(bar->presetMenuOpen);
    bar->controlChanged('O', 1.0);
    click(bar->upperCatcher);
    EXPECT_FALSE(bar->configMenuOpen);
    EXPECT_EQ(notices(), (std::vector<int>{105, 106, 107, 110, 108}));
}

TEST_F(PresetBarDispatch, SizeRequestsWaitUntilTheMenuCloses) {
    bar->controlChanged('O', 1.0);
    engine.setViewRect(600, 400);
    EXPECT_TRUE(engine.appliedViewRects.empty());
    bar->controlChanged('O', 1.0);
    EXPECT_EQ(engine.appliedViewRects, (std::vector<std::pair<int, int>>{{600, 400}}));
}

TEST_F(PresetBarDispatch, OtherTagsDoNothing) {
    const KVSProgram before = *m().currentProgram;
    for (int tag : {-1, 0, 5, 15, 37, 45, int('Z'), int('x'), 200}) {
        bar->controlChanged(tag, 1.0);
        bar->controlChanged(tag, 0.0);
    }
    EXPECT_EQ(std::memcmp(&before, m().currentProgram, sizeof before), 0);
    EXPECT_TRUE(notices().empty());
    EXPECT_FALSE(bar->presetMenuOpen || bar->configMenuOpen);
    EXPECT_TRUE(bar->messages.empty());
}

// Without a manager: the steps and A/B only refresh, Save, Copy, undo and A/B copy do nothing,
// Paste only refreshes the name.
TEST(PresetBarWithoutManager, OnlyRefreshes) {
    FakeModuleFonts fonts;
    PresetHome home;
    FakeEngine engine;
    TestPresetBar bar(engine);
    bar.connect();
    bar.saveAnswer = home.userFolder() + "/x.kvs";
    bar.build();
    EXPECT_STREQ(bar.nameField->getText(), "Current");
    for (int tag : {'0', 'b', '4', 'A', 'C', 'a', 'c'})
        for (double value : {0.0, 1.0})
            bar.controlChanged(tag, value);
    EXPECT_STREQ(bar.nameField->getText(), "Current");
    EXPECT_TRUE(bar.saveDialogs.empty());
    EXPECT_TRUE(bar.messages.empty());
    EXPECT_TRUE(engine.editedParameters.empty());
}

TEST_F(PresetBarDispatch, NoticesFromTheView) {
    turn(3, 0.9);
    bar->refreshPresetName();
    EXPECT_STREQ(bar->nameField->getText(), "Default *");
    // 70: the current program becomes the stored copy.
    bar->parameterChanged(kParamStoreCompare, 1.0);
    EXPECT_EQ(*m().modified, 0);
    EXPECT_FLOAT_EQ(m().storedCopy->values[3], 0.9f);
    EXPECT_STREQ(bar->nameField->getText(), "Default");
    // A program parameter refreshes the name; ignored while the guard is set.
    std::strcpy(m().currentProgram->name, "Renamed");
    bar->noticeGuard = true;
    bar->parameterChanged(3, 0.5);
    EXPECT_STREQ(bar->nameField->getText(), "Default");
    bar->noticeGuard = false;
    bar->parameterChanged(3, 0.5);
    EXPECT_STREQ(bar->nameField->getText(), "Renamed");
    // 85: everything again, A/B included.
    m().activateSetup(true);
    bar->parameterChanged(kParamRefreshAll, 1.0);
    EXPECT_EQ(bar->abSwitch->getValue(), 1.0);
    // Other ids change nothing.
    bar->parameterChanged(16, 1.0);
    bar->parameterChanged(45, 1.0);
}

// The information line's "Show file" button: the platform opens the folder; a failure is told
// in front of the editor, titled with the folder.
TEST_F(PresetBarDispatch, ShowingTheUserFolder) {
    std::string opened;
    ostrel::platform::setOpenHook([&](const std::string& target) {
        opened = target;
        return ostrel::platform::OpenResult::opened;
    });
    bar->openUserPresetFolder();
    EXPECT_EQ(opened, home.userFolder());
    EXPECT_TRUE(bar->messages.empty());
    ostrel::platform::setOpenHook(
        [](const std::string&) { return ostrel::platform::OpenResult::noApplication; });
    bar->openUserPresetFolder();
    ostrel::platform::setOpenHook({});
    ASSERT_EQ(bar->messages.size(), 1u);
    EXPECT_EQ(bar->messages[0].first, home.userFolder());
    EXPECT_EQ(bar->messages[0].second, "Could not open user's preset folder");
}
