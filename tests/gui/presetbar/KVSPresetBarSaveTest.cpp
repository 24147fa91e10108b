// Save: the dialog, the checks on the chosen name, the question before a file is replaced, the
// atomic write and what a failure leaves (every file and the current program as they were).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "PresetBarTestSupport.h"
#include "core/KVSPresetManager.h"
#include "core/presets/KVSPresetChunk.h"
#include "core/presets/KVSPresetLists.h"

using namespace ostrel::test;
namespace fs = std::filesystem;

namespace {

// Every file under a folder with its bytes.
std::map<std::string, std::vector<uint8_t>> snapshot(const std::string& folder) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[e.path().string()] = PresetHome::readBytes(e.path().string());
    return files;
}

std::vector<std::string> userEntries() {
    std::vector<std::string> names;
    KVSPresetListsLock lock;
    const KVSPresetFolder* all = getPresetFolder(2, 0);
    for (int i = 0; all && i < all->count; ++i)
        names.push_back(getPresetEntryName(all->entries[i]));
    return names;
}

// The folder refuses new files for the length of the scope: its write bits go, and a test that
// runs as root also gives up root's right to ignore them (the effective user becomes nobody).
class ReadOnlyFolder {
public:
    ReadOnlyFolder(const std::string& folderPath, const std::string& root) : folder(folderPath) {
        ::chmod(folderPath.c_str(), 0555);
        if (::geteuid() == 0) {
            // nobody must reach the folder to be refused by it.
            for (fs::path p = folderPath; p.string().size() >= root.size(); p = p.parent_path())
                ::chmod(p.c_str(), p == fs::path(folderPath) ? 0555 : 0755);
            dropped = ::seteuid(65534) == 0;
        }
    }
    ~ReadOnlyFolder() {
        if (dropped)
            (void)::seteuid(0);
        ::chmod(folder.c_str(), 0755);
    }
    bool refusesWrites() const { return ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0; }

private:
    std::string folder;
    bool dropped = false;
};

class PresetBarSave : public BarFixture {
protected:
    void save(const std::string& path) {
        bar->saveAnswer = path;
        bar->controlChanged('4', 1.0);
    }
    std::string folder() const { return home.userFolder(); }
    std::vector<uint8_t> currentChunk() {
        std::vector<uint8_t> bytes;
        writeProgramChunk(host.manager, bytes, host.manager->currentProgram);
        return bytes;
    }
};

} // namespace

TEST_F(PresetBarSave, ADialogNamedAfterTheProgramWritesTheChunkAndRescans) {
    std::strcpy(m().currentProgram->name, "Warm Hall");
    save(folder() + "/Warm Hall");
    ASSERT_EQ(bar->saveDialogs.size(), 1u);
    const TestPresetBar::SaveDialog& d = bar->saveDialogs[0];
    EXPECT_EQ(d.title, "Save preset");
    EXPECT_EQ(d.folder, folder());
    EXPECT_EQ(d.defaultName, "Warm Hall.kvs");
    EXPECT_EQ(d.filter, "KVS Preset");
    EXPECT_EQ(d.extension, "kvs");
    // The extension is added; the bytes are the one-program chunk.
    EXPECT_EQ(PresetHome::readBytes(folder() + "/Warm Hall.kvs"), currentChunk());
    EXPECT_EQ(userEntries(), (std::vector<std::string>{"Warm Hall"}));
    EXPECT_TRUE(bar->messages.empty());
    // Nothing but the file: no temporary file left, no other file touched.
    EXPECT_EQ(snapshot(folder()).size(), 1u);
    // A name that fills all 23 bytes keeps them, and the extension goes behind.
    std::strcpy(m().currentProgram->name, "ABCDEFGHIJKLMNOPQRSTUVW");
    bar->saveAnswer.reset();
    bar->controlChanged('4', 0.0);
    EXPECT_EQ(bar->saveDialogs.back().defaultName, "ABCDEFGHIJKLMNOPQRSTUVW.kvs");
}

TEST_F(PresetBarSave, ACancelledDialogWritesNothingAndDoesNotRescan) {
    PresetHome::writeBytes(folder() + "/appeared.kvs", currentChunk());
    bar->saveAnswer.reset();
    bar->controlChanged('4', 1.0);
    EXPECT_EQ(bar->saveDialogs.size(), 1u);
    EXPECT_TRUE(userEntries().empty()) << "no rescan";
    EXPECT_TRUE(bar->messages.empty());
}

// Names the bar refuses before anything is written; each is told and leaves everything alone.
TEST_F(PresetBarSave, BadNamesAreRefused) {
    fs::create_directories(folder() + "/Sub");
    PresetHome::writeBytes(folder() + "/keep.kvs", {1, 2, 3});
    const std::string tooLong = folder() + "/" + std::string(64, 'n');
    // 1022 bytes as chosen: the extension would take it past the 1023 a path may have.
    const std::string longest = folder() + "/" + std::string(1021 - folder().size(), 'p');
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {folder() + "/.kvs", "must not be empty"},
        {folder() + "/..", "must not be empty"},
        {folder() + "/.", "must not be empty"},
        {folder() + "/tab\there", "control characters"},
        {folder() + "/new\nline", "control characters"},
        {folder() + "/\x7f", "control characters"},
        {tooLong, "at most 63 bytes"},
        {"relative.kvs", "Choose a folder"},
        {folder() + "/missing/p.kvs", "does not exist"},
        {folder() + "/Sub", "is not a preset file"},
        {longest, "too long"},
    };
    fs::create_directories(folder() + "/Sub.kvs");
    const auto before = snapshot(home.home.root());
    const KVSProgram program = *m().currentProgram;
    for (const Case& c : cases) {
        bar->messages.clear();
        save(c.path);
        ASSERT_EQ(bar->messages.size(), 1u) << c.path;
        EXPECT_EQ(bar->messages[0].first, "Save preset");
        EXPECT_NE(bar->messages[0].second.find(c.reason), std::string::npos)
            << c.path << ": " << bar->messages[0].second;
        std::error_code ec;
        EXPECT_FALSE(fs::is_regular_file(c.path + ".kvs", ec)) << c.path;
    }
    EXPECT_EQ(snapshot(home.home.root()), before);
    EXPECT_EQ(std::memcmp(&program, m().currentProgram, sizeof program), 0);
    EXPECT_TRUE(bar->confirmations.empty());
    // 63 bytes and dots inside a name are fine.
    save(folder() + "/" + std::string(63, 'n'));
    save(folder() + "/Big..Hall");
    EXPECT_TRUE(fs::exists(folder() + "/" + std::string(63, 'n') + ".kvs"));
    EXPECT_TRUE(fs::exists(folder() + "/Big..Hall.kvs"));
}

TEST_F(PresetBarSave, AnExistingFileIsReplacedOnlyAfterTheUserSaysSo) {
    const std::string path = folder() + "/old.kvs";
    const std::vector<uint8_t> old = {9, 9, 9};
    PresetHome::writeBytes(path, old);
    bar->replaceAnswer = false;
    save(path);
    EXPECT_EQ(bar->confirmations, (std::vector<std::string>{path}));
    EXPECT_EQ(PresetHome::readBytes(path), old);
    EXPECT_TRUE(userEntries().empty()) << "declined: no rescan";
    ASSERT_EQ(bar->messages.size(), 1u);
    EXPECT_NE(bar->messages[0].second.find("exists already and was not replaced"), std::string::npos);

    bar->replaceAnswer = true;
    save(folder() + "/old"); // the extension is added before the question
    EXPECT_EQ(bar->confirmations.size(), 2u);
    EXPECT_EQ(bar->confirmations.back(), path);
    EXPECT_EQ(PresetHome::readBytes(path), currentChunk());
    EXPECT_EQ(userEntries(), (std::vector<std::string>{"old"}));
}

// A preset file that is a symbolic link is saved through the link, after the same question as
// any existing file: the link stays, the file it names gets the preset. A dangling link creates
// the file it names; a link loop is told and writes nothing.
TEST_F(PresetBarSave, ALinkToAPresetIsSavedThroughIt) {
    fs::create_directories(folder() + "/Sub");
    const std::string real = folder() + "/Sub/real.kvs";
    PresetHome::writeBytes(real, {5, 5, 5});
    fs::create_symlink("Sub/real.kvs", folder() + "/link.kvs");
    fs::create_symlink("Sub/later.kvs", folder() + "/dangling.kvs");
    fs::create_symlink("loop.kvs", folder() + "/loop.kvs");
    bar->replaceAnswer = true;

    save(folder() + "/link");
    EXPECT_EQ(bar->confirmations, (std::vector<std::string>{folder() + "/link.kvs"}));
    EXPECT_TRUE(bar->messages.empty()) << bar->messages[0].second;
    EXPECT_TRUE(fs::is_symlink(folder() + "/link.kvs"));
    EXPECT_EQ(PresetHome::readBytes(real), currentChunk());

    save(folder() + "/dangling.kvs");
    EXPECT_EQ(bar->confirmations.size(), 1u) << "nothing there to replace";
    EXPECT_TRUE(fs::is_symlink(folder() + "/dangling.kvs"));
    EXPECT_EQ(PresetHome::readBytes(folder() + "/Sub/later.kvs"), currentChunk());

    const auto names = [this] {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(folder()))
            found.push_back(e.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    const std::vector<std::string> before = names();
    save(folder() + "/loop.kvs");
    ASSERT_EQ(bar->messages.size(), 1u);
    EXPECT_NE(bar->messages[0].second.find("Could not save the preset file"), std::string::npos)
        << bar->messages[0].second;
    EXPECT_EQ(names(), before);
}

// A folder that refuses the file: the failure is told, nothing is created, the old file stays
// whole (also when its replacement was confirmed), the lists are not rescanned as if saved.
TEST_F(PresetBarSave, AReadOnlyFolderLosesNothing) {
    const std::string old = folder() + "/old.kvs";
    PresetHome::writeBytes(old, {7, 7, 7});
    const auto before = snapshot(folder());
    const KVSProgram program = *m().currentProgram;
    bar->replaceAnswer = true;
    {
        ReadOnlyFolder readOnly(folder(), home.home.root());
        ASSERT_TRUE(readOnly.refusesWrites());
        save(folder() + "/new.kvs");
        save(old);
    }
    ASSERT_EQ(bar->messages.size(), 2u);
    for (const auto& message : bar->messages) {
        EXPECT_EQ(message.first, "Save preset");
        EXPECT_NE(message.second.find("Could not save the preset file"), std::string::npos) << message.second;
    }
    EXPECT_EQ(snapshot(folder()), before);
    EXPECT_TRUE(userEntries().empty());
    EXPECT_EQ(std::memcmp(&program, m().currentProgram, sizeof program), 0);
}

// The program's name goes to the dialog in a buffer of its own: a name with a character at the
// cut keeps it whole, and the program's own name is not touched.
TEST_F(PresetBarSave, TheDefaultNameLeavesTheProgramAlone) {
    std::memset(m().currentProgram->name, 0, sizeof m().currentProgram->name);
    std::strcpy(m().currentProgram->name, "\xC3\xA9t\xC3\xA9");
    const KVSProgram program = *m().currentProgram;
    bar->controlChanged('4', 1.0);
    EXPECT_EQ(bar->saveDialogs.back().defaultName, "\xC3\xA9t\xC3\xA9.kvs");
    EXPECT_EQ(std::memcmp(&program, m().currentProgram, sizeof program), 0);
}
