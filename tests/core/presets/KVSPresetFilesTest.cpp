// File helpers: path splitting, the extension rule, safe file names and whole-file writes.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

#include "PresetTestSupport.h"
#include "TempDir.h"
#include "core/presets/KVSPresetFiles.h"

using namespace ostrel::test;

// The name is everything after the last '/', and the folder runs through that slash. Backslashes
// are not separators. A 305-character path is refused and clears both outputs.
TEST(PresetFiles, SplitPathAtTheLastSlash) {
    struct Case {
        const char* path;
        const char* name;
        const char* folder;
    };
    const Case cases[] = {
        {"/home/u/Presets/a.kvs", "a.kvs", "/home/u/Presets/"},
        {"/a.kvs", "a.kvs", "/"},
        {"dir/", "", "dir/"},
        {"no separator.kvs", "no separator.kvs", ""},
        {"back\\slash\\name", "back\\slash\\name", ""},
    };
    char name[kPathPartSize], folder[kPathPartSize];
    for (const Case& c : cases) {
        // A path without a separator must not show the previous call's folder.
        std::strcpy(folder, "left over/");
        ASSERT_TRUE(splitPath(c.path, name, folder)) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
        EXPECT_STREQ(folder, c.folder) << c.path;
    }
    const std::string longName = "/tmp/" + std::string(300, 'n');
    EXPECT_FALSE(splitPath(longName.c_str(), name, folder));
    EXPECT_STREQ(name, "");
    EXPECT_STREQ(folder, "");
}

// An existing ".kvs" is kept, a doubled one loses a copy, and the match is case-sensitive, so
// ".KVS" gets ".kvs" appended. A null extension strips the last suffix, and an empty path becomes
// ".kvs".
TEST(PresetFiles, ForceFileExtension) {
    struct Case {
        const char* path;
        const char* extension;
        const char* expected;
    };
    const Case cases[] = {
        {"a.kvs.kvs", "kvs", "a.kvs"},         {"a", "kvs", "a.kvs"},
        {"a.KVS", "kvs", "a.KVS.kvs"},         {"a.kvs", "kvs", "a.kvs"},
        {"my.preset", "kvs", "my.preset.kvs"}, {"a.b.c", nullptr, "a.b"},
        {"plain", nullptr, "plain"},           {"", "kvs", ".kvs"},
    };
    for (const Case& c : cases) {
        char path[64];
        std::strcpy(path, c.path);
        forceFileExtension(path, sizeof path, c.extension);
        EXPECT_STREQ(path, c.expected) << c.path;
    }
    // A full buffer keeps the extension and cuts the stem.
    char small[10] = "abcdefghi";
    // Ten bytes hold nine characters. "abcdefghi.kvs" would need 13, so the stem is cut to five
    // letters, and 5 + 4 + terminator = 10.
    forceFileExtension(small, sizeof small, "kvs");
    EXPECT_STREQ(small, "abcde.kvs");
}

// Rejects an empty name, a '/', the exact names "." and "..", and control characters (tab,
// newline, 0x7f). Dots inside or at the end of a longer name, colons and spaces pass. The length
// limit is inclusive: 63 characters pass, 64 fail.
TEST(PresetFiles, SafeFileNames) {
    struct Case {
        const char* name;
        bool safe;
    };
    const Case cases[] = {
        {"Warm Vocal Ostrel", true},
        {"clipboard 14:03:27", true},
        {"x", true},
        {"", false},
        {"a/b", false},
        {"..", false},
        {".", false},
        {"up..", true},
        {"Big...Hall", true},
        {"tab\there", false},
        {"\x7f", false},
        {"new\nline", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSafePresetFileName(c.name, 63), c.safe) << c.name;
    EXPECT_TRUE(isSafePresetFileName(std::string(63, 'a').c_str(), 63));
    EXPECT_FALSE(isSafePresetFileName(std::string(64, 'a').c_str(), 63));
}

// A 2000-byte file is replaced by 721 bytes with no old tail left, and no extra file remains in
// the folder.
TEST(PresetFiles, WriteReplacesTheWholeFile) {
    PresetHome home;
    const std::string path = home.home.root() + "/p.kvs";
    PresetHome::writeBytes(path, std::vector<uint8_t>(2000, 'o'));
    const std::vector<uint8_t> data(721, 'n');
    ASSERT_TRUE(writePresetFile(path.c_str(), data.data(), int(data.size())));
    EXPECT_EQ(PresetHome::readBytes(path), data);
    // Nothing but the file is left in the folder.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home.home.root()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST(PresetFiles, AFailedWriteLeavesTheOldFileWhole) {
    PresetHome home;
    const std::string path = home.home.root() + "/keep.kvs";
    const std::vector<uint8_t> old(721, 'o');
    PresetHome::writeBytes(path, old);

    // The file system refuses the bytes half way (file size limit).
    const std::vector<uint8_t> data(721, 'n');
    struct rlimit saved;
    // The soft file-size limit of 300 bytes makes the write fail partway. SIGXFSZ is ignored so
    // the process gets an error instead of being killed.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    limited.rlim_cur = 300;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool written = writePresetFile(path.c_str(), data.data(), int(data.size()));
    // Limit and handler are restored right after the call, before any check that could end the
    // test early.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(PresetHome::readBytes(path), old);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home.home.root()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1) << "no temporary file left";

    // A folder that does not exist: reported, nothing created.
    const std::string nowhere = home.home.root() + "/missing/p.kvs";
    // A missing folder is reported as failure, and no file is created.
    EXPECT_FALSE(writePresetFile(nowhere.c_str(), data.data(), int(data.size())));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// A preset file that is a link is written through it; a device is written in place and a FIFO is
// refused, both kept. Opening a FIFO as a preset fails at once instead of waiting for a writer.
TEST(PresetFiles, WriteGoesThroughALinkAndNeverReplacesANode) {
    namespace fs = std::filesystem;
    TempDir dir;
    const std::vector<uint8_t> data(721, 'n');
    // The link target is relative, so it resolves inside dir. The write must reach the target and
    // keep the link a link.
    fs::create_symlink("kept elsewhere.kvs", dir.file("a.kvs"));
    ASSERT_TRUE(writePresetFile(dir.file("a.kvs").c_str(), data.data(), int(data.size())));
    EXPECT_TRUE(fs::is_symlink(dir.file("a.kvs")));
    EXPECT_EQ(PresetHome::readBytes(dir.file("kept elsewhere.kvs")), data);

    const std::string device = dir.nullDevice();
    // nullDevice can be empty, and then the device case is skipped.
    if (!device.empty()) {
        EXPECT_TRUE(writePresetFile(device.c_str(), data.data(), int(data.size())));
        EXPECT_TRUE(fs::is_character_file(device));
    }
    const std::string fifo = dir.file("fifo.kvs");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(writePresetFile(fifo.c_str(), data.data(), int(data.size())));
    EXPECT_TRUE(fs::is_fifo(fifo));
    FILE* file = nullptr;
    // Opening the FIFO returns -1 at once and leaves the file pointer null.
    EXPECT_EQ(openPresetFile(fifo.c_str(), &file), -1);
    EXPECT_EQ(file, nullptr);
}
