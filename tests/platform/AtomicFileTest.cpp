#include "platform/AtomicFile.h"

#include "TempDir.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

using namespace ostrel::platform;
using ostrel::test::TempDir;
using ostrel::test::TempHome;

namespace {

namespace fs = std::filesystem;

mode_t nodeType(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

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

// An output that exists and is no regular file is never replaced: a character device is written
// in place; a FIFO (even one without a reader, which must not block) or a socket is refused.
TEST(AtomicFile, NodesThatAreNoRegularFilesAreNeverReplaced) {
    TempDir dir;
    const std::string device = dir.nullDevice();
    if (!device.empty()) {
        EXPECT_EQ(writeFileAtomically(device, "bytes", 5), 0);
        EXPECT_EQ(nodeType(device), S_IFCHR);
        EXPECT_EQ(writeFileAtomically(device, "bytes", 5, AtomicWrite::createNew), EEXIST);
    }

    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = dir.file("socket");
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    for (const std::string& node : {fifo, socketPath}) {
        const mode_t type = nodeType(node);
        const int rc = writeFileAtomically(node, "bytes", 5);
        EXPECT_EQ(rc, kErrorNotAFile) << node;
        EXPECT_NE(writeErrorText(rc).find("not a regular file"), std::string::npos) << writeErrorText(rc);
        EXPECT_EQ(nodeType(node), type) << node;
    }
    ::close(s);

    const bool ownDevice = device.rfind(dir.path(), 0) == 0;
    EXPECT_EQ(dir.listing(), ownDevice ? "fifo null socket " : "fifo socket ") << "no temporary file left";
}

// A symbolic link is written through: the link stays, the file at the end of the chain is
// replaced, or created when the link dangles, in its own folder. A relative link target is read
// from the link's folder, not from the process's current folder.
TEST(AtomicFile, LinksAreWrittenThrough) {
    TempDir dir;
    fs::create_directory(dir.file("links"));
    fs::create_directory(dir.file("real"));
    TempHome::writeText(dir.file("real/a.kvs"), "old");
    fs::create_symlink("../real/a.kvs", dir.file("links/a.kvs"));
    fs::create_symlink("../real/new.kvs", dir.file("links/dangling.kvs"));
    fs::create_symlink(dir.file("links/a.kvs"), dir.file("links/chain.kvs"));
    const struct {
        const char* link;
        const char* target;
        const char* text;
    } cases[] = {
        {"links/a.kvs", "real/a.kvs", "through"},
        {"links/dangling.kvs", "real/new.kvs", "created"},
        {"links/chain.kvs", "real/a.kvs", "chained"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(writeFileAtomically(dir.file(c.link), c.text, std::strlen(c.text)), 0) << c.link;
        EXPECT_EQ(nodeType(dir.file(c.link)), S_IFLNK) << c.link;
        EXPECT_EQ(TempHome::readText(dir.file(c.target)), c.text) << c.link;
    }
    EXPECT_EQ(dir.listing("real"), "a.kvs new.kvs ");
    EXPECT_EQ(dir.listing("links"), "a.kvs chain.kvs dangling.kvs ");

    // A dangling link into a missing folder, and a loop: refused, nothing created.
    fs::create_symlink("../gone/x.kvs", dir.file("links/nowhere.kvs"));
    EXPECT_EQ(writeFileAtomically(dir.file("links/nowhere.kvs"), "x", 1), ENOENT);
    EXPECT_FALSE(fs::exists(dir.file("gone")));
    fs::create_symlink("loop2", dir.file("links/loop1"));
    fs::create_symlink("loop1", dir.file("links/loop2"));
    EXPECT_EQ(writeFileAtomically(dir.file("links/loop1"), "x", 1), ELOOP);
    EXPECT_EQ(nodeType(dir.file("links/loop1")), S_IFLNK);

    // A link to a device writes into the device and keeps both.
    const std::string device = dir.nullDevice();
    if (!device.empty()) {
        fs::create_symlink(device, dir.file("links/device"));
        EXPECT_EQ(writeFileAtomically(dir.file("links/device"), "x", 1), 0);
        EXPECT_EQ(nodeType(dir.file("links/device")), S_IFLNK);
        EXPECT_EQ(nodeType(device), S_IFCHR);
    }
}

// The streaming form hands the filler a seekable file and keeps what it wrote; a filler's
// failure abandons the write and leaves the old file.
TEST(AtomicFile, AFillerWritesTheFileOrNothing) {
    TempDir dir;
    const std::string path = dir.file("a.wav");
    const auto fill = [](const char* text, int answer) {
        return [=](int fd) {
            if (::write(fd, "xxxxxx", 6) != 6 || ::lseek(fd, 0, SEEK_SET) != 0)
                return errno;
            return ::write(fd, text, std::strlen(text)) < 0 ? errno : answer;
        };
    };
    ASSERT_EQ(writeFileAtomically(path, fill("seek", 0)), 0);
    EXPECT_EQ(TempHome::readText(path), "seekxx");
    EXPECT_EQ(writeFileAtomically(path, fill("fail", EIO)), EIO);
    EXPECT_EQ(TempHome::readText(path), "seekxx");
    EXPECT_EQ(dir.listing(), "a.wav ");

    const std::string device = dir.nullDevice();
    if (!device.empty()) {
        EXPECT_EQ(writeFileAtomically(device, fill("seek", 0)), 0);
    }
}

} // namespace
