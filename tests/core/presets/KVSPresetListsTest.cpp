// The module-wide preset lists: factory groups, the user folder scan, sorting and loading.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "PresetTestSupport.h"
#include "core/KVSFactoryPresets.h"
#include "core/KVSParameterTable.h"
#include "core/KVSPresetManager.h"
#include "core/presets/KVSPresetLists.h"
#include "platform/Messages.h"
#include "platform/ShellOpen.h"

using namespace ostrel::test;
namespace fs = std::filesystem;

namespace {

// Builds the bytes of a preset file: one program record, then a parameter record for each of the
// 16 parameters, with parameter 3 at value3 and every other at 0.5. The flags leave out parameter
// 0 or parameter 5, which gives files that lack those records, so the tests can check what a load
// does with them.
std::vector<uint8_t> presetFile(float value3, bool withPower = true, bool withValue5 = true) {
    ChunkBytes c;
    int records = 1;
    ChunkBytes body;
    body.programRecord(0, "ignored");
    for (int i = 0; i < 16; ++i) {
        if ((i == 0 && !withPower) || (i == 5 && !withValue5))
            continue;
        body.parameterRecord(0, i, i == 3 ? value3 : 0.5f);
        // Counts only the records actually written, starting from 1 for the program record, so
        // that the header count matches the body: with both flags true it is 17, and without power
        // it is 16.
        ++records;
    }
    // Written after the body is built, because the header carries both the record count and the
    // body size in bytes.
    c.header(36, records, 0, int32_t(body.bytes.size()));
    c.raw(body.bytes.data(), body.bytes.size());
    return c.bytes;
}

// Returns the list's folder names in their stored order. A null list, as before start() or after
// the last manager is gone, gives an empty vector.
std::vector<std::string> folderNames(int list) {
    std::vector<std::string> names;
    const KVSPresetList* l = getPresetList(list);
    for (int f = 0; l && f < l->folderCount; ++f)
        names.push_back(l->folders[f]->name);
    return names;
}

// Returns the names of the folder's entries in order. A null folder, such as an absent index,
// gives an empty vector.
std::vector<std::string> entryNames(int list, int folder) {
    std::vector<std::string> names;
    const KVSPresetFolder* node = getPresetFolder(list, folder);
    for (int i = 0; node && i < node->count; ++i)
        names.push_back(getPresetEntryName(node->entries[i]));
    return names;
}

// Each test gets its own preset home and host. The product objects are made only by start(), so a
// test can lay out files first and the scan run on creation sees them. Debug output is collected
// in debug so that the scan's messages can be checked.
class PresetListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(home.userFolder());
        ostrel::platform::setDebugOutputHook([this](const std::string& text) { debug += text; });
    }
    // The output hook captures this, so it is reset here before the fixture is destroyed.
    void TearDown() override {
        host.destroyProductObjects();
        ostrel::platform::setDebugOutputHook({});
    }
    void start() { host.createProductObjects(false, true); }
    void file(const std::string& relative, const std::vector<uint8_t>& bytes = presetFile(0.6f)) {
        PresetHome::writeBytes(home.userFolder() + "/" + relative, bytes);
    }

    PresetHome home;
    FakeMasterController host;
    std::string debug;
};

} // namespace

// List 0 groups the factory programs by category and list 1 by designer. Each begins with an "All"
// folder.
TEST_F(PresetListsTest, FactoryListsByCategoryAndDesigner) {
    start();
    EXPECT_EQ(folderNames(0),
              (std::vector<std::string>{"All", "Small Spaces", "Medium Spaces", "Large Spaces", "Guitar",
                                        "Vocals", "Drums", "Miscelenious"}));
    // The maker's own designer entry has no name and so no folder.
    EXPECT_EQ(folderNames(1), (std::vector<std::string>{"All", "Guest Designer One", "Guest Designer Two"}));

    // "All": every factory program with a name, at most 27; index 1 has none.
    const KVSPresetFolder* all = getPresetFolder(0, 0);
    // There are 27 entries because factory index 1 has no name and is skipped: index 0 plus
    // indices 2 to 27 is 1 + 26 = 27.
    ASSERT_EQ(all->count, 27);
    std::vector<int> indices;
    for (int i = 0; i < all->count; ++i)
        indices.push_back(all->entries[i]->factoryIndex);
    std::vector<int> expected = {0};
    for (int i = 2; i <= 27; ++i)
        expected.push_back(i);
    EXPECT_EQ(indices, expected);
    EXPECT_EQ(entryNames(0, 0).back(), "Init");

    EXPECT_EQ(entryNames(0, 1), (std::vector<std::string>{"Retro Ostrel", "Bathroom"}));
    EXPECT_EQ(entryNames(0, 4), (std::vector<std::string>{"Guit Close Mic", "Strat Glass"}));
    EXPECT_EQ(entryNames(1, 1), (std::vector<std::string>{"Drum Distance", "Guit Close Mic", "Strat Glass",
                                                          "Voc Widener long", "Voc Widener short"}));
    EXPECT_EQ(getPresetFolder(1, 2)->count, 7);
}

TEST_F(PresetListsTest, UserFolderIsCreatedUnderDocuments) {
    fs::remove_all(home.documents() + "/KorvalisAudio");
    start();
    EXPECT_TRUE(fs::is_directory(home.userFolder()));
    EXPECT_EQ(std::string(userPresetFolder), home.userFolder());
    EXPECT_EQ(folderNames(2), (std::vector<std::string>{"All"}));
    EXPECT_EQ(getPresetFolder(2, 0)->count, 0);
}

// The names below show the scan rules. Files without the .kvs ending and folders starting with a
// dot are left out. Folders and files sort without regard to case, with a prefix first: a, b, B2.
// "All" merges the main folder's files with those of every subfolder.
TEST_F(PresetListsTest, ScanSortsFoldersAndFiles) {
    file("b/two.kvs");
    file("a/one.kvs");
    file("B2/three.kvs");
    file(".hidden/secret.kvs");
    file("x.kvs");
    file("X.KVS");
    file("y.kvs.bak");
    file("main.kvs");
    file("a/Apple.kvs");
    start();

    EXPECT_EQ(folderNames(2), (std::vector<std::string>{"All", "a", "b", "B2"}));
    EXPECT_EQ(entryNames(2, 0), (std::vector<std::string>{"Apple", "main", "one", "three", "two", "x"}));
    EXPECT_EQ(entryNames(2, 1), (std::vector<std::string>{"Apple", "one"}));
    EXPECT_EQ(entryNames(2, 3), (std::vector<std::string>{"three"}));
    // Every entry knows its folder after the sort; the main folder's files sit only in "All".
    for (int f = 1; f <= 3; ++f)
        for (int i = 0; i < getPresetFolder(2, f)->count; ++i)
            EXPECT_EQ(getPresetFolder(2, f)->entries[i]->folderIndex, f);
    // Entry 1 of "All" is "main", a file in the main folder, so its folder index is 0 rather than
    // that of a subfolder.
    const KVSPresetEntry* main = getPresetEntry(2, 0, 1);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->folderIndex, 0);
    // The main folder's own node is kept beyond the folder count, where no reader is given it.
    EXPECT_EQ(std::string(getPresetList(2)->folders[kMainFolderIndex]->name), "#MAIN FOLDER");
    EXPECT_EQ(getPresetFolder(2, kMainFolderIndex), nullptr);

    // The scan logs the main folder and each subfolder it searches. Each message starts with a
    // newline and has no space after the colon.
    EXPECT_NE(debug.find("\nPlugin's Main Preset Folder:" + home.userFolder()), std::string::npos);
    EXPECT_NE(debug.find("\nLooking for *.kvs files in:" + home.userFolder() + "/B2"), std::string::npos);
}

// Sorted, "All" holds deep, nofive, nopower, preset. So All entry 3 is "preset", and folder 1
// ("Sub") entry 0 is "deep".
TEST_F(PresetListsTest, UserEntriesLoadFromTheirFolder) {
    file("preset.kvs", presetFile(0.6f));
    file("Sub/deep.kvs", presetFile(0.7f));
    file("nopower.kvs", presetFile(0.8f, false));
    file("nofive.kvs", presetFile(0.9f, true, false));
    start();
    KVSPresetManager& m = *host.manager;

    // All: deep, nofive, nopower, preset.
    struct Case {
        int folder, preset;
        const char* name;
        float value3;
        bool loads;
    };
    const Case cases[] = {
        {0, 3, "preset", 0.6f, true}, {0, 0, "deep", 0.7f, true},     {1, 0, "deep", 0.7f, true},
        {0, 1, "nofive", 0.9f, true}, {0, 2, "nopower", 0.0f, false},
    };
    for (const Case& c : cases) {
        KVSProgram p = makeProgram("start", 0.1f);
        const KVSProgram before = p;
        EXPECT_EQ(m.loadPreset(2, c.folder, c.preset, &p, 1), c.loads) << c.name;
        if (c.loads) {
            EXPECT_STREQ(p.name, c.name);
            EXPECT_EQ(p.values[3], c.value3) << c.name;
            // The file gives 0.5 for parameter 1, yet the load sets the parameter's default.
            EXPECT_EQ(p.values[1], float(getParameterDefault(1))) << "parameter 1 is never taken from a file";
            // Power, Mix and Output are no program parameters: a load keeps them.
            for (int id : {0, 9, 10})
                EXPECT_EQ(p.values[id], before.values[id]) << c.name << " " << id;
        } else {
            // The file without parameter 0 fails to load: only the name changes, and the values
            // stay as they were before the call.
            EXPECT_STREQ(p.name, "error loading preset");
            EXPECT_EQ(std::memcmp(p.values, before.values, sizeof p.values), 0);
        }
    }
    // A file without parameter 5 gives 0 for it.
    KVSProgram p = makeProgram("start", 0.1f);
    ASSERT_TRUE(m.loadPreset(2, 0, 1, &p, 1));
    // All entry 1 is "nofive". Its missing parameter 5 is set to 0 instead of keeping the
    // 0.1-based value from makeProgram.
    EXPECT_EQ(p.values[5], 0.0f);
}

TEST_F(PresetListsTest, InvalidPositionsNameTheProgramAnError) {
    start();
    struct Case {
        int list, folder, preset;
    };
    // Every case lies outside what the lists hold. It is either a negative index or an index past
    // a limit (folder 128, preset 512, the 27th entry of a 27-entry "All", list 3), or a folder or
    // entry that does not exist. That covers user folder 5, the user "All" with no files yet, and
    // designer folder 9.
    const Case cases[] = {{0, 128, 0}, {0, 0, 512}, {0, 0, 27}, {3, 0, 0}, {-1, 0, 0},
                          {0, -1, 0},  {0, 0, -1},  {2, 5, 0},  {2, 0, 0}, {1, 9, 0}};
    for (const Case& c : cases) {
        KVSProgram p = makeProgram("start", 0.1f);
        const KVSProgram before = p;
        EXPECT_FALSE(host.manager->loadPreset(c.list, c.folder, c.preset, &p, 0));
        EXPECT_STREQ(p.name, "error loading preset");
        EXPECT_EQ(std::memcmp(p.values, before.values, sizeof p.values), 0);
    }
}

TEST_F(PresetListsTest, AFolderListsAtMost512Files) {
    const std::vector<uint8_t> bytes = presetFile(0.5f);
    // With 600 files in one folder, both that folder and "All" stop at 512 entries.
    for (int i = 0; i < 600; ++i)
        file("Many/p" + std::to_string(i) + ".kvs", bytes);
    start();
    EXPECT_EQ(getPresetFolder(2, 1)->count, 512);
    EXPECT_EQ(getPresetFolder(2, 0)->count, 512);
}

// A rescan rebuilds from the disk. The removed folder leaves both the folder list and "All", and
// "Stays" moves up to index 1.
TEST_F(PresetListsTest, RescanForgetsDeletedFolders) {
    file("Gone/a.kvs");
    file("Stays/b.kvs");
    start();
    EXPECT_EQ(entryNames(2, 0), (std::vector<std::string>{"a", "b"}));
    fs::remove_all(home.userFolder() + "/Gone");
    scanUserPresets();
    EXPECT_EQ(folderNames(2), (std::vector<std::string>{"All", "Stays"}));
    EXPECT_EQ(entryNames(2, 0), (std::vector<std::string>{"b"}));
    EXPECT_EQ(getPresetEntry(2, 1, 0)->folderIndex, 1);
    // A new file shows after the next scan.
    file("new.kvs");
    scanUserPresets();
    EXPECT_EQ(entryNames(2, 0), (std::vector<std::string>{"b", "new"}));
}

// The lists are shared by all managers. They stay while any manager lives and are released with
// the last one, after which getPresetList returns null.
TEST_F(PresetListsTest, ListsLiveFromTheFirstManagerToTheLast) {
    start();
    ASSERT_TRUE(presetListsInitialised());
    FakeMasterController second;
    second.createProductObjects(false, true);
    EXPECT_EQ(KVSPresetManager::instanceCount(), 2);
    host.destroyProductObjects();
    EXPECT_TRUE(presetListsInitialised());
    EXPECT_NE(getPresetList(2), nullptr);
    second.destroyProductObjects();
    EXPECT_FALSE(presetListsInitialised());
    EXPECT_EQ(getPresetList(0), nullptr);
    EXPECT_EQ(KVSPresetManager::instanceCount(), 0);
    // A later manager builds them again.
    file("later.kvs");
    // The new manager rebuilds the lists with a fresh scan, so a file written while no manager
    // existed is listed.
    start();
    EXPECT_EQ(entryNames(2, 0), (std::vector<std::string>{"later"}));
}

TEST(PresetListNames, CompareIgnoresAsciiCaseAndPutsPrefixesFirst) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Only the sign of the result is checked. "Z" after "a" shows that case is ignored, and "ab"
    // before "abc" shows that a prefix sorts first. "_x" after "a" matches letters compared as
    // upper case, where '_' (0x5F) comes after 'A' (0x41).
    const Case cases[] = {{"a", "B", -1}, {"B2", "b", 1}, {"abc", "ABC", 0}, {"ab", "abc", -1},
                          {"", "a", -1},  {"Z", "a", 1},  {"_x", "a", 1}};
    for (const Case& c : cases) {
        const int r = comparePresetNames(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST_F(PresetListsTest, OpeningTheFolderReportsAFailure) {
    start();
    std::string opened, title, text;
    // The open hook records its target and reports that no application could open it. That failure
    // makes openUserPresetFolder return false and show a message.
    ostrel::platform::setOpenHook([&](const std::string& target) {
        opened = target;
        return ostrel::platform::OpenResult::noApplication;
    });
    ostrel::platform::setMessageBoxHook([&](const std::string& t, const std::string& caption) {
        text = t;
        title = caption;
    });
    EXPECT_FALSE(openUserPresetFolder());
    // The hooks capture locals by reference, so they are cleared before the locals go.
    ostrel::platform::setOpenHook({});
    ostrel::platform::setMessageBoxHook({});
    EXPECT_EQ(opened, home.userFolder());
    EXPECT_EQ(text, "Could not open user's preset folder");
    EXPECT_EQ(title, home.userFolder());
}

// The levels of the user folder are tested as folders: an existing level is kept as it is, and a
// file in a level's place is never taken for the folder.
TEST_F(PresetListsTest, UserFolderLevelsAreTestedAsFolders) {
    file("kept.kvs");
    // Puts a one-byte regular file where the user folder's parent level should be. start() leaves
    // that file in place, and the scan finds nothing.
    fs::remove_all(home.documents() + "/KorvalisAudio/User Presets");
    PresetHome::writeBytes(home.documents() + "/KorvalisAudio/User Presets", {'x'});
    start();
    EXPECT_TRUE(fs::is_regular_file(home.documents() + "/KorvalisAudio/User Presets"));
    EXPECT_EQ(getPresetFolder(2, 0)->count, 0);
    host.destroyProductObjects();

    // Once the level is a real folder again, the same file is listed.
    fs::remove(home.documents() + "/KorvalisAudio/User Presets");
    fs::create_directories(home.userFolder());
    file("kept.kvs");
    start();
    EXPECT_EQ(entryNames(2, 0), (std::vector<std::string>{"kept"}));
}

// Names are cut to 63 bytes (folders, files) or 23 (programs) without splitting a character.
TEST_F(PresetListsTest, LongNamesAreCutOnACharacterBoundary) {
    // 62 'f' bytes plus the two-byte character make 64 bytes. A 63-byte cut would split the
    // character, so the folder keeps only the 62 'f' bytes. The file name is 24 bytes and fits the
    // 63-byte limit whole.
    const std::string e = "\xC3\xA9"; // two bytes
    std::string folder(62, 'f');
    folder += e + "tail";
    std::string name(21, 'n');
    name += e + "x"; // 24 bytes: the program name keeps 21 of them
    file(folder + "/inside.kvs");
    file("Sub/" + name + ".kvs");
    start();
    // Sorted, the folders are "All", the long 'f' folder and "Sub", so "Sub" is folder 2.
    ASSERT_EQ(folderNames(2).size(), 3u);
    EXPECT_EQ(folderNames(2)[1], std::string(62, 'f'));
    const KVSPresetEntry* entry = getPresetEntry(2, 2, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::string(entry->name), name);
    KVSProgram p = makeProgram("start", 0.1f);
    ASSERT_TRUE(host.manager->loadPreset(2, 2, 0, &p, 0));
    // The program name limit of 23 bytes lands after the two-byte character (21 + 2), so the
    // character is kept and the 'x' is dropped.
    EXPECT_EQ(std::string(p.name), std::string(21, 'n') + e);
    std::string longName(62, 'n');
    longName += e;
    file("Sub/" + longName + ".kvs");
    scanUserPresets();
    // 62 + 2 = 64 bytes: the cut at 63 would split the character, so 62 bytes remain.
    EXPECT_EQ(std::string(getPresetEntry(2, 2, 0)->name), std::string(62, 'n'));
}

// Two instances share the lists: while one reads them under the lock, a scan started by the other
// waits, so the list being read does not change under the reader.
class PresetListsThreads : public PresetListsTest {};

TEST_F(PresetListsThreads, AScanInOneInstanceWaitsForAnotherInstancesReader) {
    file("first.kvs");
    start();
    FakeMasterController second;
    second.createProductObjects(false, true);

    std::atomic<bool> scanned{false};
    std::vector<std::string> seen;
    std::thread scanner;
    {
        // While this lock is held, the other instance's rescan on the scanner thread must wait.
        // The list read here stays unchanged even though a new file has been written.
        KVSPresetListsLock reading;
        seen = entryNames(2, 0);
        file("second.kvs");
        scanner = std::thread([&] {
            second.manager->setListMode(2); // rescans the user folder
            scanned = true;
        });
        // The sleep gives the scanner time to reach the scan. A scan that did not wait would have
        // set scanned or changed the entries by now.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(scanned.load());
        EXPECT_EQ(entryNames(2, 0), seen);
    }
    // Leaving the block released the lock, so the scan finishes. The thread is joined before
    // scanned and seen, which the lambda holds by reference, go out of scope.
    scanner.join();
    EXPECT_TRUE(scanned.load());
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    EXPECT_EQ(entryNames(2, 0), (std::vector<std::string>{"first", "second"}));
    second.destroyProductObjects();
}
