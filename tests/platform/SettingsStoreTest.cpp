/*
 * Tests the settings text format and the file-backed SettingsStore. encodeSettings writes a
 * versioned header, one typed line per value and an end line carrying the count. decodeSettings
 * must reject any damaged text and return an empty map. The store tests check that a write
 * rewrites the whole file under a lock file and replaces it atomically. They also check that
 * corrupt files are set aside, that links are followed, that size limits hold and that a file in a
 * later format is left alone.
 */
#include "platform/SettingsStore.h"

#include "TempDir.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

using namespace ostrel::platform;
using ostrel::test::TempDir;
using ostrel::test::TempHome;

namespace {

std::string storePath(const TempHome& t) {
    return t.config() + "/Korvalis-works/KVSOstrel.settings";
}

// Counts every entry, the lock file included. The iterator skips "." and "..".
int countFilesIn(const std::string& folder) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        (void)e;
        ++n;
    }
    return n;
}

// Covers NUL and high bytes, newlines, percent signs, empty values of both types, and a name with
// a newline and non-ASCII bytes. Encoding and decoding must give back an equal map.
TEST(SettingsFormat, RoundTripsAnyNameAndBytes) {
    SettingsMap values;
    values["KVSOstrel: 73"] = {SettingsType::binary, std::string("\x00\x00\x80\x3f", 4)};
    values["MemoA"] = {SettingsType::binary, std::string("\xff\x00\n %\x7f", 6)};
    values["ManualPath"] = {SettingsType::string, "/home/u/My Docs/manual 100%.pdf"};
    values["Empty"] = {SettingsType::string, ""};
    values["EmptyBinary"] = {SettingsType::binary, ""};
    values["name with\nnewline and \xc3\xa9"] = {SettingsType::string, "tab\there\r\n"};

    const std::string text = encodeSettings(values);
    SettingsMap back;
    ASSERT_EQ(decodeSettings(text, back), SettingsStatus::ok) << text;
    EXPECT_EQ(back, values);
    EXPECT_EQ(text.substr(0, 15), "KVS-SETTINGS 1\n");
    // A space in a name is written as %20, and binary bytes are written as hex pairs.
    EXPECT_NE(text.find("binary KVSOstrel:%2073 0000803f\n"), std::string::npos) << text;
}

struct BadText {
    const char* what;
    std::string text;
    SettingsStatus status;
};

class SettingsFormatRejects : public ::testing::TestWithParam<BadText> {};

// The map starts non-empty, which proves that a failed decode clears it instead of keeping stale
// entries.
TEST_P(SettingsFormatRejects, UnreadableTextGivesNoValues) {
    SettingsMap values;
    values["left over"] = {SettingsType::string, "x"};
    EXPECT_EQ(decodeSettings(GetParam().text, values), GetParam().status) << GetParam().what;
    EXPECT_TRUE(values.empty());
}

// Every damaged version-1 text counts as corrupt: a torn end line, a count that differs from the
// number of value lines, bad hex or percent escapes, a duplicate or empty name, or lines after the
// end. Only a version above 1 gives newerFormat, and its body is not parsed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFormatRejects,
    ::testing::Values(
        BadText{"empty", "", SettingsStatus::corrupt},
        BadText{"torn before end", "KVS-SETTINGS 1\nbinary a 00\n", SettingsStatus::corrupt},
        BadText{"torn inside a line", "KVS-SETTINGS 1\nbinary a 0", SettingsStatus::corrupt},
        BadText{"wrong count", "KVS-SETTINGS 1\nbinary a 00\nend 2\n", SettingsStatus::corrupt},
        BadText{"odd hex", "KVS-SETTINGS 1\nbinary a 000\nend 1\n", SettingsStatus::corrupt},
        BadText{"bad percent", "KVS-SETTINGS 1\nstring a %zz\nend 1\n", SettingsStatus::corrupt},
        BadText{"cut percent", "KVS-SETTINGS 1\nstring a %4\nend 1\n", SettingsStatus::corrupt},
        BadText{"raw blank", "KVS-SETTINGS 1\nstring a b c\nend 1\n", SettingsStatus::corrupt},
        BadText{"duplicate", "KVS-SETTINGS 1\nbinary a 00\nbinary a 01\nend 2\n", SettingsStatus::corrupt},
        BadText{"unknown type", "KVS-SETTINGS 1\ndword a 00\nend 1\n", SettingsStatus::corrupt},
        BadText{"empty name", "KVS-SETTINGS 1\nbinary  00\nend 1\n", SettingsStatus::corrupt},
        BadText{"after end", "KVS-SETTINGS 1\nend 0\nbinary a 00\n", SettingsStatus::corrupt},
        BadText{"foreign", "[Settings]\nzoom=1\n", SettingsStatus::corrupt},
        BadText{"binary junk", std::string("\x00\x01\x02\n", 4), SettingsStatus::corrupt},
        BadText{"version 0", "KVS-SETTINGS 0\nend 0\n", SettingsStatus::corrupt},
        BadText{"later version", "KVS-SETTINGS 2\nwhatever comes later\n", SettingsStatus::newerFormat}));

// Each test gets a fresh temporary home. The store is built only from a path.
class SettingsStoreTest : public ::testing::Test {
protected:
    TempHome home;
    SettingsStore store{storePath(home)};
};

// A store that was never written reports noStore, leaves the output untouched and does not create
// the config folder.
TEST_F(SettingsStoreTest, ReadingAMissingStoreCreatesNothing) {
    std::string bytes = "kept";
    EXPECT_EQ(store.readBinary("KVSOstrel: 75", bytes), SettingsStatus::noStore);
    EXPECT_EQ(bytes, "kept");
    EXPECT_FALSE(std::filesystem::exists(home.config()));
}

// The first write creates the file with mode 0600 and its folder with mode 0700. A name missing
// from an existing store gives noValue, which is distinct from noStore.
TEST_F(SettingsStoreTest, FirstWriteCreatesFolderAndFileForTheUserOnly) {
    ASSERT_EQ(store.writeBinary("KVSOstrel: 75", "\x01\x02", 2), SettingsStatus::ok);
    struct stat st {};
    ASSERT_EQ(::stat(store.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((home.config() + "/Korvalis-works").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    std::string bytes;
    EXPECT_EQ(store.readBinary("KVSOstrel: 75", bytes), SettingsStatus::ok);
    EXPECT_EQ(bytes, "\x01\x02");
    EXPECT_EQ(store.readBinary("KVSOstrel: 73", bytes), SettingsStatus::noValue);
}

TEST_F(SettingsStoreTest, WritesKeepOtherValuesAndReplaceTheirOwn) {
    ASSERT_EQ(store.writeString("ManualPath", "/opt/manual.pdf"), SettingsStatus::ok);
    ASSERT_EQ(store.writeBinary("MemoA", "abc", 3), SettingsStatus::ok);
    ASSERT_EQ(store.writeBinary("MemoA", "de", 2), SettingsStatus::ok);

    std::string text, bytes;
    EXPECT_EQ(store.readString("ManualPath", text), SettingsStatus::ok);
    EXPECT_EQ(text, "/opt/manual.pdf");
    EXPECT_EQ(store.readBinary("MemoA", bytes), SettingsStatus::ok);
    EXPECT_EQ(bytes, "de");
    // A binary value is no string; the binary read takes either type.
    EXPECT_EQ(store.readString("MemoA", text), SettingsStatus::noValue);
    EXPECT_EQ(store.readBinary("ManualPath", bytes), SettingsStatus::ok);
    EXPECT_EQ(bytes, "/opt/manual.pdf");
}

// The new inode shows that the write replaced the file rather than changing it in place. A
// descriptor opened earlier still reads the complete old text.
TEST_F(SettingsStoreTest, WriteReplacesTheFileWholeAndLeavesNoTemporaryFiles) {
    ASSERT_EQ(store.writeBinary("a", "1", 1), SettingsStatus::ok);
    const std::string before = TempHome::readText(store.path());

    // A reader that opened the old file keeps reading the whole old file.
    const int oldFd = ::open(store.path().c_str(), O_RDONLY);
    ASSERT_GE(oldFd, 0);
    struct stat oldStat {};
    ::fstat(oldFd, &oldStat);

    ASSERT_EQ(store.writeBinary("b", "2", 1), SettingsStatus::ok);

    struct stat newStat {};
    ::stat(store.path().c_str(), &newStat);
    EXPECT_NE(oldStat.st_ino, newStat.st_ino) << "written in place";
    char buffer[256] = {};
    const ssize_t n = ::pread(oldFd, buffer, sizeof buffer - 1, 0);
    ::close(oldFd);
    EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), before);

    // Only the file and its lock file remain in the folder.
    EXPECT_EQ(countFilesIn(home.config() + "/Korvalis-works"), 2);
}

// A read reports corrupt and leaves the file as it is. The next write moves the file to .corrupt-1
// and starts from an empty map, so MemoA is gone and only the new value remains.
TEST_F(SettingsStoreTest, CorruptFileReadsEmptyAndIsKeptAsideBeforeANewWrite) {
    const std::string junk = "KVS-SETTINGS 1\nbinary MemoA 0102\n"; // torn: no end line
    TempHome::writeText(store.path(), junk);

    std::string bytes;
    EXPECT_EQ(store.readBinary("MemoA", bytes), SettingsStatus::corrupt);
    EXPECT_EQ(TempHome::readText(store.path()), junk) << "reading must not repair or remove";

    ASSERT_EQ(store.writeBinary("KVSOstrel: 73", "\0\0\0\0", 4), SettingsStatus::ok);
    EXPECT_EQ(TempHome::readText(store.path() + ".corrupt-1"), junk);
    SettingsMap values;
    ASSERT_EQ(store.readAll(values), SettingsStatus::ok);
    EXPECT_EQ(values.size(), 1u);

    // A second corrupt file gets the next free backup name.
    TempHome::writeText(store.path(), "garbage\n");
    // The existing .corrupt-1 is not overwritten, so this file goes to .corrupt-2.
    ASSERT_EQ(store.writeBinary("x", "1", 1), SettingsStatus::ok);
    EXPECT_EQ(TempHome::readText(store.path() + ".corrupt-1"), junk);
    EXPECT_EQ(TempHome::readText(store.path() + ".corrupt-2"), "garbage\n");
}

// A settings file kept elsewhere through a link stays linked: values, and a corrupt file's backup,
// land beside the link's target. A link to a device swallows the values; a FIFO is refused
// without blocking the reader or the writer.
TEST_F(SettingsStoreTest, ALinkedSettingsFileStaysLinked) {
    namespace fs = std::filesystem;
    const std::string folder = home.config() + "/Korvalis-works";
    const std::string dotfiles = home.root() + "/dotfiles";
    fs::create_directories(folder);
    fs::create_directories(dotfiles);
    // The relative target is resolved from the link's own folder. Writing through the dangling
    // link creates the target file.
    fs::create_symlink("../../../dotfiles/ostrel.settings", store.path()); // dangling at first

    ASSERT_EQ(store.writeBinary("a", "1", 1), SettingsStatus::ok);
    ASSERT_EQ(store.writeBinary("b", "2", 1), SettingsStatus::ok);
    EXPECT_TRUE(fs::is_symlink(store.path()));
    SettingsMap values;
    // A second store opened on the target itself sees both values, which shows they landed there.
    ASSERT_EQ(SettingsStore(dotfiles + "/ostrel.settings").readAll(values), SettingsStatus::ok);
    EXPECT_EQ(values.size(), 2u);

    TempHome::writeText(dotfiles + "/ostrel.settings", "garbage\n");
    // The corrupt target is backed up beside the target, not beside the link. The link stays in
    // place.
    ASSERT_EQ(store.writeBinary("c", "3", 1), SettingsStatus::ok);
    EXPECT_TRUE(fs::is_symlink(store.path()));
    EXPECT_EQ(TempHome::readText(dotfiles + "/ostrel.settings.corrupt-1"), "garbage\n");
    ASSERT_EQ(store.readAll(values), SettingsStatus::ok);
    EXPECT_EQ(values.size(), 1u);

    TempDir dir;
    const std::string device = dir.nullDevice();
    if (!device.empty()) {
        fs::remove(store.path());
        fs::create_symlink(device, store.path());
        // Writing into the device succeeds, but reading it back finds no valid text, so the read
        // is corrupt.
        EXPECT_EQ(store.writeBinary("d", "4", 1), SettingsStatus::ok);
        EXPECT_TRUE(fs::is_symlink(store.path()));
        EXPECT_TRUE(fs::is_character_file(device));
        EXPECT_EQ(store.readAll(values), SettingsStatus::corrupt);
    }

    fs::remove(store.path());
    // With a FIFO at the path, a read gives corrupt and a write gives ioError, and neither waits
    // for a peer. The FIFO is left in place.
    ASSERT_EQ(::mkfifo(store.path().c_str(), 0600), 0);
    EXPECT_EQ(store.readAll(values), SettingsStatus::corrupt);
    EXPECT_EQ(store.writeBinary("e", "5", 1), SettingsStatus::ioError);
    EXPECT_TRUE(fs::is_fifo(store.path()));
    EXPECT_EQ(countFilesIn(folder), 2) << "the FIFO and the lock file";
}

// A file whose version is newer is neither read nor replaced, so both calls leave its text byte
// for byte.
TEST_F(SettingsStoreTest, FileOfALaterVersionIsNeverWrittenOver) {
    const std::string later = "KVS-SETTINGS 7\nsomething new\n";
    TempHome::writeText(store.path(), later);
    std::string bytes;
    EXPECT_EQ(store.readBinary("a", bytes), SettingsStatus::newerFormat);
    EXPECT_EQ(store.writeBinary("a", "1", 1), SettingsStatus::newerFormat);
    EXPECT_EQ(TempHome::readText(store.path()), later);
}

// An oversized value, an empty name and an overlong name are all rejected before any file is
// created.
TEST_F(SettingsStoreTest, LimitsOnWhatIsWrittenAndRead) {
    const std::string big(kSettingsMaxValueBytes + 1, 'x');
    EXPECT_EQ(store.writeBinary("big", big.data(), big.size()), SettingsStatus::tooLarge);
    EXPECT_EQ(store.writeString("", "x"), SettingsStatus::badName);
    EXPECT_EQ(store.writeString(std::string(kSettingsMaxNameBytes + 1, 'n'), "x"), SettingsStatus::tooLarge);
    EXPECT_FALSE(std::filesystem::exists(store.path()));

    SettingsMap full;
    for (std::size_t i = 0; i < kSettingsMaxValues; ++i)
        full["v" + std::to_string(i)] = {SettingsType::binary, "1"};
    // A store already at kSettingsMaxValues rejects a new name. Replacing an existing name keeps
    // the count, so that write still succeeds.
    TempHome::writeText(store.path(), encodeSettings(full));
    EXPECT_EQ(store.writeBinary("one too many", "1", 1), SettingsStatus::tooLarge);
    EXPECT_EQ(store.writeBinary("v0", "2", 1), SettingsStatus::ok) << "replacing still works";

    // A file beyond the size limit is not read (and kept aside before it is replaced).
    TempHome::writeText(store.path(), std::string(kSettingsMaxFileBytes + 1, 'x'));
    SettingsMap values;
    EXPECT_EQ(store.readAll(values), SettingsStatus::corrupt);
}

// Another descriptor holds an exclusive flock on the .lock file. After the 30 ms timeout the write
// gives up and the stored value stays "1".
TEST_F(SettingsStoreTest, WriterGivesUpWhenAnotherHoldsTheLock) {
    ASSERT_EQ(store.writeBinary("a", "1", 1), SettingsStatus::ok);
    const int fd = ::open((store.path() + ".lock").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    store.setLockTimeoutMs(30);
    EXPECT_EQ(store.writeBinary("a", "2", 1), SettingsStatus::lockTimeout);
    ::close(fd);
    std::string bytes;
    EXPECT_EQ(store.readBinary("a", bytes), SettingsStatus::ok);
    EXPECT_EQ(bytes, "1");
    // Once that descriptor is closed its lock is released, and writing works again.
    EXPECT_EQ(store.writeBinary("a", "3", 1), SettingsStatus::ok);
}

// Each child writes through its own store. Every write rewrites the whole file, so the check that
// all 80 distinct names survive means the writes were serialised.
TEST_F(SettingsStoreTest, TwoProcessesWritingAtOnceLoseNoValue) {
    constexpr int kWrites = 40;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            SettingsStore own(storePath(home));
            int failures = 0;
            for (int i = 0; i < kWrites; ++i) {
                const std::string name = "p" + std::to_string(c) + "-" + std::to_string(i);
                if (own.writeBinary(name, &i, sizeof i) != SettingsStatus::ok)
                    ++failures;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    SettingsMap values;
    ASSERT_EQ(store.readAll(values), SettingsStatus::ok);
    EXPECT_EQ(values.size(), 2u * kWrites);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kWrites; ++i) {
            const auto it = values.find("p" + std::to_string(c) + "-" + std::to_string(i));
            ASSERT_NE(it, values.end());
            // Each value is the raw bytes of the int that was written.
            EXPECT_EQ(it->second.bytes, std::string(reinterpret_cast<const char*>(&i), sizeof i));
        }
}

// The path comes from XDG_CONFIG_HOME, with a relative value ignored in favour of .config under
// the home folder. setUserSettingsPath overrides it, and an empty string restores the derived
// path.
TEST(UserSettings, PathFollowsTheEnvironmentOrAnOverride) {
    TempHome home;
    EXPECT_EQ(userSettingsPath(), home.config() + "/Korvalis-works/KVSOstrel.settings");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(userSettingsPath(), home.home() + "/.config/Korvalis-works/KVSOstrel.settings");
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ(userSettingsPath(), home.home() + "/.config/Korvalis-works/KVSOstrel.settings");

    setUserSettingsPath(home.root() + "/fixed.settings");
    EXPECT_EQ(userSettings().path(), home.root() + "/fixed.settings");
    setUserSettingsPath("");
    EXPECT_EQ(userSettings().path(), home.home() + "/.config/Korvalis-works/KVSOstrel.settings");
}

} // namespace
