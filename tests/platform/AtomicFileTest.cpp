#include "platform/AtomicFile.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

using namespace ostrel::platform;
using ostrel::test::TempHome;

namespace {

TEST(AtomicFile, ReplaceWritesTheWholeFile) {
    TempHome t;
    const std::string path = t.root() + "/a.kvs";
    ASSERT_EQ(writeFileAtomically(path, "first", 5), 0);
    ASSERT_EQ(writeFileAtomically(path, "2nd", 3), 0);
    EXPECT_EQ(TempHome::readText(path), "2nd");
    ASSERT_EQ(writeFileAtomically(path, nullptr, 0), 0);
    EXPECT_EQ(TempHome::readText(path), "");
}

TEST(AtomicFile, CreateNewNeverReplacesAnExistingFile) {
    TempHome t;
    const std::string path = t.root() + "/preset.kvs";
    ASSERT_EQ(writeFileAtomically(path, "mine", 4, AtomicWrite::createNew), 0);
    EXPECT_EQ(writeFileAtomically(path, "other", 5, AtomicWrite::createNew), EEXIST);
    EXPECT_EQ(TempHome::readText(path), "mine");
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(t.root()), std::filesystem::directory_iterator()),
        2)
        << "only home/ and the file: no temporary file left";
}

TEST(AtomicFile, FailureLeavesNothingBehind) {
    TempHome t;
    EXPECT_EQ(writeFileAtomically(t.root() + "/missing/x", "1", 1), ENOENT);
    EXPECT_EQ(writeFileAtomically(t.root() + "/", "1", 1), EINVAL);
    // The target is a folder: rename fails, the temporary file is removed.
    std::filesystem::create_directories(t.root() + "/dir/inner");
    EXPECT_NE(writeFileAtomically(t.root() + "/dir", "1", 1), 0);
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(t.root()), std::filesystem::directory_iterator()),
        2);
}

TEST(AtomicFile, NewFilesTakeTheUmask) {
    TempHome t;
    const mode_t old = ::umask(022);
    ASSERT_EQ(writeFileAtomically(t.root() + "/f", "x", 1), 0);
    ASSERT_EQ(writeFileAtomically(t.root() + "/g", "x", 1, AtomicWrite::replace, 0600), 0);
    ::umask(old);
    struct stat st {};
    ::stat((t.root() + "/f").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ::stat((t.root() + "/g").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AtomicFile, ReadWholeFileRespectsItsLimit) {
    TempHome t;
    const std::string path = t.root() + "/f";
    TempHome::writeText(path, std::string(100, 'x'));
    std::string out;
    EXPECT_EQ(readWholeFile(path, out, 100), 0);
    EXPECT_EQ(out.size(), 100u);
    EXPECT_EQ(readWholeFile(path, out, 99), EFBIG);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(readWholeFile(t.root() + "/none", out, 100), ENOENT);
    EXPECT_EQ(readWholeFile(t.root(), out, 100), EISDIR);
}

} // namespace
