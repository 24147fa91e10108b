// Undo ring, selection steps, A/B setups and list loading of the preset manager.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "PresetTestSupport.h"
#include "core/KVSFactoryPresets.h"
#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "core/KVSPresetManager.h"
#include "core/presets/KVSPresetLists.h"

using namespace ostrel::test;

namespace {

class PresetHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(home.userFolder() + "/Sub");
        ChunkBytes c;
        float values[16];
        for (int i = 0; i < 16; ++i)
            values[i] = 0.25f;
        c.programChunk("user file", values);
        PresetHome::writeBytes(home.userFolder() + "/Sub/mine.kvs", c.bytes);
        host.createProductObjects(false, true);
    }
    void TearDown() override { host.destroyProductObjects(); }

    KVSPresetManager& m() { return *host.manager; }
    // A knob turned to value v, as the host reports it.
    void turn(int id, double v) { host.editParameter(id, v); }
    // Three separate steps on parameter 4 (0.1, 0.2, 0.3), the last two undone: 4 is back at 0.1
    // and two steps wait to be redone.
    void stepsThenTwoUndone() {
        for (double v : {0.1, 0.2, 0.3}) {
            clock.advance(100);
            turn(4, v);
        }
        m().undo();
        m().undo();
    }
    int undoable() const {
        const KVSUndoRing& r = host.manager->undoRing;
        return (r.cursor - r.tail) & kUndoRingMask;
    }
    int redoable() const {
        const KVSUndoRing& r = host.manager->undoRing;
        return (r.head - r.cursor) & kUndoRingMask;
    }

    PresetHome home;
    ManualTickClock clock;
    FakeMasterController host;
};

} // namespace

TEST_F(PresetHistoryTest, ChangesWithin50msMergeIntoOneStep) {
    const float start = m().currentProgram->values[3];
    for (int i = 1; i <= 10; ++i) {
        clock.advance(50);
        turn(3, 0.5 + 0.02 * i);
    }
    EXPECT_EQ(undoable(), 1);
    clock.advance(51);
    turn(3, 0.1);
    EXPECT_EQ(undoable(), 2);

    m().undo();
    EXPECT_FLOAT_EQ(m().currentProgram->values[3], 0.7f);
    m().undo();
    EXPECT_EQ(m().currentProgram->values[3], start);
    m().undo(); // the oldest step: nothing more
    EXPECT_EQ(m().currentProgram->values[3], start);
    m().redo();
    EXPECT_FLOAT_EQ(m().currentProgram->values[3], 0.7f);
    m().redo();
    EXPECT_FLOAT_EQ(m().currentProgram->values[3], 0.1f);
    m().redo();
    EXPECT_FLOAT_EQ(m().currentProgram->values[3], 0.1f);
}

TEST_F(PresetHistoryTest, ChangesBelowTheResolutionAreStoredNotRecorded) {
    turn(3, 0.5);
    clock.advance(100);
    const int steps = undoable();
    turn(3, 0.50001);
    EXPECT_EQ(undoable(), steps);
    EXPECT_EQ(m().currentProgram->values[3], 0.50001f);
}

TEST_F(PresetHistoryTest, TheRingKeeps31Steps) {
    for (int i = 0; i < 40; ++i) {
        clock.advance(100);
        turn(2, (i + 1) / 100.0);
    }
    EXPECT_EQ(undoable(), 31);
    for (int i = 0; i < 40; ++i)
        m().undo();
    // Back at the oldest step kept: the value before step 10.
    EXPECT_FLOAT_EQ(m().currentProgram->values[2], 0.09f);
}

TEST_F(PresetHistoryTest, AChangeAfterUndoDropsTheRedoSteps) {
    stepsThenTwoUndone();
    EXPECT_EQ(redoable(), 2);
    clock.advance(100);
    turn(4, 0.9);
    EXPECT_EQ(redoable(), 0);
    m().redo();
    EXPECT_FLOAT_EQ(m().currentProgram->values[4], 0.9f);
}

TEST_F(PresetHistoryTest, UndoAndRedoPushWhatTheyRestoreAndRecordNothing) {
    clock.advance(100);
    turn(3, 0.8);
    clock.advance(100);
    host.edits.clear();
    m().undo();
    // One bracketed push of the program parameters.
    ASSERT_FALSE(host.edits.empty());
    EXPECT_EQ(host.edits.front(), (std::pair<int, double>{kParamBeginGroup, 1.0}));
    EXPECT_EQ(host.edits.back(), (std::pair<int, double>{kParamEndGroup, 1.0}));
    std::vector<int> ids;
    for (size_t i = 1; i + 1 < host.edits.size(); ++i)
        ids.push_back(host.edits[i].first);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15}));
    // The current program is what the host now runs.
    EXPECT_EQ(double(m().currentProgram->values[3]), host.values[3]);
    EXPECT_EQ(m().currentProgram->values[3], m().storedCopy->values[3]);
    EXPECT_EQ(*m().modified, 0);
    EXPECT_EQ(redoable(), 1);
    m().redo();
    EXPECT_EQ(host.values[3], double(0.8f));
    EXPECT_FLOAT_EQ(m().currentProgram->values[3], 0.8f);
    EXPECT_EQ(*m().modified, 1);
    EXPECT_EQ(redoable(), 0);
    EXPECT_EQ(undoable(), 1);
}

TEST_F(PresetHistoryTest, ModifiedFlagFollowsTheStoredCopy) {
    const double stored = m().storedCopy->values[3];
    turn(3, 0.9);
    EXPECT_EQ(*m().modified, 1);
    turn(3, stored);
    EXPECT_EQ(*m().modified, 0);
    // Names are not compared.
    std::strcpy(m().currentProgram->name, "renamed");
    turn(3, stored);
    EXPECT_EQ(*m().modified, 0);
}

TEST_F(PresetHistoryTest, IdsOutsideTheProgramChangeNothing) {
    const KVSProgram before = *m().currentProgram;
    for (int id : {16, 45, -1, 37}) {
        m().storeParameter(id, 0.9);
        EXPECT_EQ(std::memcmp(&before, m().currentProgram, sizeof before), 0) << id;
    }
    EXPECT_EQ(undoable(), 0);
}

TEST_F(PresetHistoryTest, ChoosingTheSamePresetRecordsNothing) {
    m().loadListEntry(0);
    EXPECT_EQ(undoable(), 0);
    m().loadListEntry(3); // "All" skips the empty index 1: entry 3 is factory program 4
    EXPECT_EQ(undoable(), 1);
    EXPECT_STREQ(m().currentProgram->name, "Empty Ostrel");
    m().undo();
    EXPECT_STREQ(m().currentProgram->name, "Default");
    EXPECT_EQ(m().selection.preset, 0);
    m().redo();
    EXPECT_STREQ(m().currentProgram->name, "Empty Ostrel");
    EXPECT_EQ(m().selection.preset, 3);
}

TEST_F(PresetHistoryTest, ListModeChangeIsOneStepAndRescans) {
    std::filesystem::create_directories(home.userFolder() + "/Later");
    m().setListMode(2);
    EXPECT_EQ(undoable(), 1);
    EXPECT_EQ(m().selection.listMode, 2);
    EXPECT_EQ(std::string(getPresetFolder(2, 2)->name), "Sub"); // All, Later, Sub
    m().setListMode(2);
    EXPECT_EQ(undoable(), 1);
    m().undo();
    EXPECT_EQ(m().selection.listMode, 0);
    m().setListMode(7);
    EXPECT_EQ(m().selection.listMode, 0);
}

TEST_F(PresetHistoryTest, LoadingAUserEntryAndNextEntry) {
    m().setListMode(2);
    m().selection.folder = 1; // "Sub"
    m().loadListEntry(0);
    EXPECT_STREQ(m().currentProgram->name, "mine");
    EXPECT_EQ(m().currentProgram->values[3], 0.25f);
    EXPECT_EQ(host.values[3], 0.25);
    EXPECT_EQ(*m().modified, 0);

    const int steps = undoable();
    m().loadNextEntry(); // the last entry stays; the step is withdrawn
    EXPECT_EQ(m().selection.preset, 0);
    EXPECT_STREQ(m().currentProgram->name, "mine");
    EXPECT_EQ(undoable(), steps);
}

TEST_F(PresetHistoryTest, NextEntryWalksTheFolderAndAnEmptyFolderFails) {
    EXPECT_EQ(m().loadNextEntry(), KVSListLoad::loaded);
    EXPECT_EQ(m().selection.preset, 1);
    EXPECT_STREQ(m().currentProgram->name, "Basic Ostrel");
    m().selection = {1, 5, 0}; // a folder that does not exist
    turn(3, 0.9);
    const KVSProgram edited = *m().currentProgram;
    const int steps = undoable();
    host.edits.clear();
    EXPECT_EQ(m().loadNextEntry(), KVSListLoad::noEntry);
    EXPECT_EQ(m().loadPreviousEntry(), KVSListLoad::noEntry);
    // Nothing changed: the program keeps its name and its unsaved edit, nothing was pushed.
    EXPECT_EQ(m().selection.preset, 0);
    EXPECT_EQ(std::memcmp(m().currentProgram, &edited, sizeof edited), 0);
    EXPECT_EQ(*m().modified, 1);
    EXPECT_EQ(undoable(), steps);
    EXPECT_TRUE(host.edits.empty());
}

// The entry's file went: the program is named as not loaded, but its values (the sound), its
// stored copy and its edit stay, and nothing goes to the host.
TEST_F(PresetHistoryTest, AnEntryThatNoLongerLoadsKeepsTheSoundAndTheEdits) {
    m().setListMode(2);
    m().selection.folder = 1; // "Sub"
    ASSERT_EQ(m().loadListEntry(0), KVSListLoad::loaded);
    turn(3, 0.9);
    std::filesystem::remove(home.userFolder() + "/Sub/mine.kvs");
    const KVSProgram edited = *m().currentProgram;
    const KVSProgram stored = *m().storedCopy;
    host.edits.clear();
    EXPECT_EQ(m().loadListEntry(0), KVSListLoad::failed);
    EXPECT_STREQ(m().currentProgram->name, "error loading preset");
    EXPECT_EQ(std::memcmp(m().currentProgram->values, edited.values, sizeof edited.values), 0);
    EXPECT_EQ(std::memcmp(m().storedCopy, &stored, sizeof stored), 0);
    EXPECT_EQ(*m().modified, 1) << "the edit is not marked as saved";
    EXPECT_TRUE(host.edits.empty());
}

// The history is linear: a new selection step drops the steps that could be redone, as a
// parameter step does, and steps once undone never come back into the undo path.
TEST_F(PresetHistoryTest, UndoneStepsDoNotComeBackAfterANewSelection) {
    stepsThenTwoUndone();
    ASSERT_FLOAT_EQ(m().currentProgram->values[4], 0.1f);
    m().loadListEntry(3);
    EXPECT_EQ(redoable(), 0);
    EXPECT_EQ(undoable(), 2);
    m().undo(); // the selection step: back to the program before it
    EXPECT_FLOAT_EQ(m().currentProgram->values[4], 0.1f);
    m().undo(); // then before the first parameter step, not the undone 0.2 or 0.3
    EXPECT_NE(m().currentProgram->values[4], 0.1f);
    EXPECT_NE(m().currentProgram->values[4], 0.2f);
    EXPECT_NE(m().currentProgram->values[4], 0.3f);
    EXPECT_EQ(undoable(), 0);
}

// Choosing the preset that is already chosen records nothing: the ring, redo steps included,
// stays as it was.
TEST_F(PresetHistoryTest, AWithdrawnStepLeavesTheRingAsItWas) {
    stepsThenTwoUndone();
    const KVSUndoRing before = m().undoRing;
    m().loadListEntry(m().selection.preset);
    EXPECT_EQ(m().undoRing.head, before.head);
    EXPECT_EQ(m().undoRing.cursor, before.cursor);
    EXPECT_EQ(m().undoRing.tail, before.tail);
    EXPECT_EQ(std::memcmp(m().undoRing.entries, before.entries, sizeof before.entries), 0);
    EXPECT_EQ(redoable(), 2);
    m().redo();
    m().redo();
    EXPECT_FLOAT_EQ(host.values[4], 0.3f);
}

TEST_F(PresetHistoryTest, UndoingTheFirstSelectionFromNoListRestoresTheProgram) {
    m().selection.preset = -1; // the program came from a state
    *m().currentProgram = makeProgram("from state", 0.4f);
    *m().storedCopy = *m().currentProgram;
    m().loadListEntry(2);
    EXPECT_STREQ(m().currentProgram->name, "Damped Ostrel");
    m().undo();
    EXPECT_STREQ(m().currentProgram->name, "from state");
    EXPECT_EQ(m().selection.preset, -1);
    EXPECT_EQ(host.values[4], double(0.4f + 0.03125f * 4));
}

TEST_F(PresetHistoryTest, ABSetupsAndCopy) {
    turn(3, 0.9);
    EXPECT_EQ(m().setupA.modified, 1);
    m().copyABSetup(true);
    EXPECT_EQ(std::memcmp(&m().setupA, &m().setupB, sizeof(KVSABSetup)), 0);

    m().activateSetup(true);
    EXPECT_FALSE(m().isSetupAActive());
    turn(3, 0.1);
    EXPECT_FLOAT_EQ(m().setupB.program.values[3], 0.1f);
    EXPECT_FLOAT_EQ(m().setupA.program.values[3], 0.9f);
    m().copyABSetup(false);
    EXPECT_FLOAT_EQ(m().setupA.program.values[3], 0.1f);
    EXPECT_TRUE(m().currentProgram == &m().setupB.program);
}

TEST_F(PresetHistoryTest, PushedValuesComingBackAreNotRecorded) {
    const int steps = undoable();
    KVSProgram p = makeProgram("pushed", 0.2f);
    m().pushProgramToHost(&p);
    EXPECT_EQ(undoable(), steps);
    EXPECT_EQ(m().pushing, 0);
    EXPECT_NE(m().currentProgram->values[3], p.values[3]);
}

// Back to the folder a preset was loaded from, by a list switch (which lands on "All") or by a
// folder choice: the preset is selected again and the steps go on from it.
TEST_F(PresetHistoryTest, ComingBackToTheLoadedPresetsFolderSelectsItAgain) {
    struct Case {
        const char* way;
        void (*away)(KVSPresetManager&);
        void (*back)(KVSPresetManager&);
    };
    const Case cases[] = {
        {"user list", [](KVSPresetManager& p) { p.setListMode(kListUserFiles); },
         [](KVSPresetManager& p) {
             p.setListMode(kListFactoryByCategory);
         }},
        {"designer list", [](KVSPresetManager& p) { p.setListMode(kListFactoryByDesigner); },
         [](KVSPresetManager& p) {
             p.setListMode(kListFactoryByCategory);
         }},
        {"another folder", [](KVSPresetManager& p) { p.setFolder(3); },
         [](KVSPresetManager& p) {
             p.setFolder(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        m().loadListEntry(5); // the sixth of "All"
        ASSERT_STREQ(m().currentProgram->name, "Cozy Vocal Room");
        c.away(m());
        EXPECT_EQ(m().selection.preset, -1);
        c.back(m());
        EXPECT_EQ(m().selection, (KVSPresetSelection{0, 0, 5}));
        EXPECT_EQ(m().loadNextEntry(), KVSListLoad::loaded);
        EXPECT_EQ(m().selection.preset, 6);
        EXPECT_STREQ(m().currentProgram->name, "Drums Ostrel");

        c.away(m());
        c.back(m());
        EXPECT_EQ(m().selection, (KVSPresetSelection{0, 0, 6}));
        EXPECT_EQ(m().loadPreviousEntry(), KVSListLoad::loaded);
        EXPECT_EQ(m().selection.preset, 5);
        EXPECT_STREQ(m().currentProgram->name, "Cozy Vocal Room");
    }
}

// A preset counts as loaded only where it was loaded from: another folder or list, even one that
// holds the same program, selects nothing and "next" starts at its first entry; a preset loaded
// there is then selected there again, not in the folder left.
TEST_F(PresetHistoryTest, AFolderThatDoesNotHoldTheLoadedPresetSelectsNothing) {
    struct Case {
        const char* way;
        int list, folder;
        const char* first; // its entry 0
    };
    const Case cases[] = {
        {"another folder", kListFactoryByCategory, 2, "Basic Ostrel"},
        {"designer list", kListFactoryByDesigner, 0, "Default"},
        {"user list", kListUserFiles, 0, "mine"},
    };
    auto goTo = [this](int list, int folder) {
        m().setListMode(list);
        m().setFolder(folder);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        m().loadListEntry(5);
        ASSERT_EQ(m().selection, (KVSPresetSelection{0, 0, 5}));
        goTo(c.list, c.folder);
        EXPECT_EQ(m().selection, (KVSPresetSelection{c.list, c.folder, -1}));
        EXPECT_EQ(m().loadNextEntry(), KVSListLoad::loaded);
        EXPECT_EQ(m().selection, (KVSPresetSelection{c.list, c.folder, 0}));
        EXPECT_STREQ(m().currentProgram->name, c.first);

        goTo(kListFactoryByCategory, 0);
        EXPECT_EQ(m().selection, (KVSPresetSelection{0, 0, -1}));
        goTo(c.list, c.folder);
        EXPECT_EQ(m().selection, (KVSPresetSelection{c.list, c.folder, 0}));
        goTo(kListFactoryByCategory, 0);
    }
}

// The list switch away and back is two steps. Undo and redo walk them exactly and keep the edit
// made on the preset; undoing the load also forgets it, so a later folder choice selects the
// preset loaded before it.
TEST_F(PresetHistoryTest, UndoAndRedoAcrossAListSwitchAwayAndBack) {
    m().loadListEntry(5);
    clock.advance(100);
    turn(3, 0.9);
    const KVSProgram edited = *m().currentProgram;
    const int steps = undoable();
    m().setListMode(kListUserFiles);
    m().setListMode(kListFactoryByCategory);
    ASSERT_EQ(undoable(), steps + 2);

    struct Step {
        void (KVSPresetManager::*walk)();
        KVSPresetSelection selection;
    };
    const Step walks[] = {
        {&KVSPresetManager::undo, {2, 0, -1}},
        {&KVSPresetManager::undo, {0, 0, 5}},
        {&KVSPresetManager::redo, {2, 0, -1}},
        {&KVSPresetManager::redo, {0, 0, 5}},
    };
    for (const Step& s : walks) {
        (m().*s.walk)();
        EXPECT_EQ(m().selection, s.selection);
        EXPECT_EQ(std::memcmp(m().currentProgram, &edited, sizeof edited), 0) << "the edit stays";
        EXPECT_EQ(*m().modified, 1);
        EXPECT_EQ(host.values[3], double(edited.values[3]));
    }

    for (int i = 0; i < steps + 2; ++i)
        m().undo();
    ASSERT_STREQ(m().currentProgram->name, "Default");
    EXPECT_EQ(m().selection, (KVSPresetSelection{0, 0, 0}));
    m().setFolder(3);
    m().setFolder(0);
    EXPECT_EQ(m().selection, (KVSPresetSelection{0, 0, 0}));
    m().loadNextEntry();
    EXPECT_STREQ(m().currentProgram->name, "Basic Ostrel");
}

// Undoing a load gives back where the program came from before it, and redoing it takes it again:
// afterwards the undone load's folder selects nothing, and the folder of the program before it
// selects that program's entry, if it came from one.
TEST_F(PresetHistoryTest, UndoingALoadGivesBackWhereTheProgramCameFrom) {
    struct Case {
        const char* before;
        bool fromState;
        KVSPresetSelection backInAll;
    };
    const Case cases[] = {
        {"the sixth of All", false, {0, 0, 5}},
        {"a state", true, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        m().setFolder(0);
        m().loadListEntry(5);
        if (c.fromState) {
            const uint8_t* chunk = nullptr;
            const int size = m().getStateChunk(&chunk);
            const std::vector<uint8_t> state(chunk, chunk + size);
            ASSERT_TRUE(m().setStateChunk(state.data(), int(state.size())));
        }
        m().setFolder(3);
        ASSERT_EQ(m().loadListEntry(0), KVSListLoad::loaded);
        const std::string loaded = m().currentProgram->name;

        m().undo();
        EXPECT_EQ(m().selection, (KVSPresetSelection{0, 3, -1}));
        EXPECT_STREQ(m().currentProgram->name, "Cozy Vocal Room");
        m().redo();
        EXPECT_EQ(m().selection, (KVSPresetSelection{0, 3, 0}));
        EXPECT_EQ(m().currentProgram->name, loaded);
        m().setFolder(0);
        m().setFolder(3);
        EXPECT_EQ(m().selection, (KVSPresetSelection{0, 3, 0})) << "the redone load is selected";
        m().undo();
        m().undo();
        m().undo();
        EXPECT_EQ(m().selection, (KVSPresetSelection{0, 3, -1}));

        m().setFolder(0);
        EXPECT_EQ(m().selection, c.backInAll);
        m().setFolder(3);
        EXPECT_EQ(m().selection, (KVSPresetSelection{0, 3, -1})) << "the undone load is not selected";
    }
}

// A program from a state comes from no list: the folder the preset before it was loaded from
// selects nothing afterwards.
TEST_F(PresetHistoryTest, AStateRestoreForgetsWhereThePresetWasLoaded) {
    m().loadListEntry(5);
    m().setFolder(3);
    m().setFolder(0);
    ASSERT_EQ(m().selection.preset, 5);

    const uint8_t* chunk = nullptr;
    const int size = m().getStateChunk(&chunk);
    const std::vector<uint8_t> state(chunk, chunk + size);
    ASSERT_TRUE(m().setStateChunk(state.data(), int(state.size())));
    EXPECT_EQ(m().selection, (KVSPresetSelection{0, 0, -1}));
    m().setFolder(3);
    m().setFolder(0);
    EXPECT_EQ(m().selection, (KVSPresetSelection{0, 0, -1}));
    m().loadNextEntry();
    EXPECT_STREQ(m().currentProgram->name, "Default");
}

// A failed load moved the position onto the failed entry; back in its folder, "next" goes past it.
TEST_F(PresetHistoryTest, BackAfterAFailedLoadNextGoesPastTheFailedEntry) {
    damagedPresetFiles()[0].make(home.userFolder() + "/Sub/mz.kvs");
    float values[16];
    for (float& v : values)
        v = 0.75f;
    PresetHome::writeBytes(home.userFolder() + "/Sub/n.kvs", ChunkBytes().programChunk("n", values).bytes);
    m().setListMode(kListUserFiles); // rescans: Sub holds mine, mz, n
    m().setFolder(1);
    ASSERT_EQ(m().loadListEntry(0), KVSListLoad::loaded);
    ASSERT_EQ(m().loadNextEntry(), KVSListLoad::failed);

    m().setFolder(0);
    EXPECT_EQ(m().selection, (KVSPresetSelection{2, 0, -1}));
    m().setFolder(1);
    EXPECT_EQ(m().selection, (KVSPresetSelection{2, 1, 1}));
    EXPECT_EQ(m().loadNextEntry(), KVSListLoad::loaded);
    EXPECT_STREQ(m().currentProgram->name, "n");
}
