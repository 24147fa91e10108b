// Starting a program: each argument reaches it unchanged, nothing of the caller's stdin, signal
// settings or session goes with it, and a program that cannot start leaves nothing open.
#include "process/ChildProcess.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ostrel::test {
namespace {

using process::ChildProcess;
using process::findOnPath;
using process::spawnChild;

// Everything the child writes to stdout, then its exit code (-1 when it did not exit normally).
std::string readAll(const ChildProcess& child, int* exitCode = nullptr) {
    std::string text;
    char chunk[512];
    for (;;) {
        const ssize_t n = ::read(child.output, chunk, sizeof chunk);
        if (n > 0)
            text.append(chunk, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(child.output);
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (exitCode)
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return text;
}

TEST(ChildProcess, EveryArgumentArrivesAsItWasGivenAndNothingPassesThroughAShell) {
    ChildProcess child;
    ASSERT_TRUE(spawnChild(
        {"/bin/sh", "-c", "printf '%s|' \"$@\"", "sh", "a b", "$HOME", ";rm -rf x", "*", ""}, true, child));
    int code = -1;
    EXPECT_EQ(readAll(child, &code), "a b|$HOME|;rm -rf x|*||");
    EXPECT_EQ(code, 0);
}

TEST(ChildProcess, ReadsNothingFromTheCallersStdin) {
    ChildProcess child;
    ASSERT_TRUE(spawnChild({"/bin/sh", "-c", "cat; echo end"}, true, child));
    EXPECT_EQ(readAll(child), "end\n");
}

TEST(ChildProcess, RunsInASessionOfItsOwnWithNoSignalBlockedOrIgnored) {
    // A host may block or ignore signals for itself; its children must not inherit that.
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &blocked, &previous), 0);
    struct sigaction ignore = {};
    struct sigaction old = {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGUSR2, &ignore, &old), 0);
    // The programs read their own state from /proc as they start.
    ChildProcess status, stat;
    const bool started =
        spawnChild({"/bin/grep", "-E", "^Sig(Blk|Ign):", "/proc/self/status"}, true, status) &&
        spawnChild({"/bin/cat", "/proc/self/stat"}, true, stat);
    sigaction(SIGUSR2, &old, nullptr);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ASSERT_TRUE(started);
    const std::string masks = readAll(status);
    // The masks of /proc/<pid>/status, bit n - 1 for signal n.
    auto mask = [&](const char* name) {
        const std::size_t at = masks.find(name);
        return at == std::string::npos ? ~0ull : std::stoull(masks.substr(at + 8, 16), nullptr, 16);
    };
    EXPECT_EQ(mask("SigBlk:\t") & (1ull << (SIGUSR1 - 1)), 0u) << masks;
    EXPECT_EQ(mask("SigIgn:\t") & (1ull << (SIGUSR2 - 1)), 0u) << masks;
    // /proc/<pid>/stat: pid (name) state parent group session ...
    std::istringstream fields(readAll(stat));
    std::string pid, name, state, parent, group, session;
    fields >> pid >> name >> state >> parent >> group >> session;
    EXPECT_EQ(session, pid);
}

TEST(ChildProcess, AProgramThatCannotStartLeavesNothingOpen) {
    const int probe = ::dup(0);
    ASSERT_GE(probe, 0);
    ::close(probe);
    for (const auto& argv : {std::vector<std::string>{"/nonexistent/program"}, std::vector<std::string>{},
                             std::vector<std::string>{""}}) {
        ChildProcess child;
        EXPECT_FALSE(spawnChild(argv, true, child));
        EXPECT_EQ(child.pid, -1);
        EXPECT_EQ(child.output, -1);
    }
    // The lowest free descriptor is the one it was before: no pipe end was left behind.
    const int after = ::dup(0);
    EXPECT_EQ(after, probe);
    ::close(after);
}

TEST(ChildProcess, WithoutCaptureTheChildHasNoPipe) {
    ChildProcess child;
    ASSERT_TRUE(spawnChild({"/bin/true"}, false, child));
    EXPECT_EQ(child.output, -1);
    int status = 0;
    ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(ChildProcess, FindsAProgramOnlyAsAnExecutableFileInAnAbsoluteFolderOfThePath) {
    TempDir t;
    ASSERT_FALSE(t.path().empty());
    const auto program = [&](const std::string& folder, ::mode_t mode) {
        std::filesystem::create_directories(t.file(folder));
        std::ofstream(t.file(folder + "/tool")) << "#!/bin/sh\n";
        ::chmod(t.file(folder + "/tool").c_str(), mode);
    };
    program(".", 0755);                                      // found by an empty or "." entry
    program("relative", 0755);                               // found by a relative entry
    program("plain", 0644);                                  // not executable
    std::filesystem::create_directories(t.file("dir/tool")); // a folder of the name
    program("bin", 0755);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    const std::string oldFolder = std::filesystem::current_path();
    std::filesystem::current_path(t.path());

    struct Case {
        std::string path;
        std::string found;
    };
    const Case cases[] = {
        {":.:relative:" + t.file("plain") + ":" + t.file("dir") + ":" + t.file("bin"), t.file("bin/tool")},
        {":.:relative", ""},
        {t.file("nothing-here"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ::setenv("PATH", c.path.c_str(), 1);
        EXPECT_EQ(findOnPath("tool"), c.found);
    }
    // Without a PATH the usual folders are searched.
    ::unsetenv("PATH");
    EXPECT_FALSE(findOnPath("sh").empty());

    std::filesystem::current_path(oldFolder);
    if (oldPath)
        ::setenv("PATH", savedPath.c_str(), 1);
}

} // namespace
} // namespace ostrel::test
