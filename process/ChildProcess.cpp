/*
 * Finds a program on PATH and starts it with posix_spawn. spawnChild builds a NULL-ended argv that
 * points into the caller's strings, creates a pipe for stdout when asked, and sets spawn
 * attributes for a new session, an empty signal mask and default signal handlers. Only the
 * parent's reading end of that pipe is returned in the ChildProcess.
 */
#include "process/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace ostrel::process {

std::string findOnPath(const std::string& program) {
    const char* env = std::getenv("PATH");
    const std::string path = (env && *env) ? env : "/usr/local/bin:/usr/bin:/bin";
    // The condition start <= size keeps the entry after a final ':'. For example, "/usr/bin::bin"
    // yields "/usr/bin", "" and "bin", and the last two are skipped because they are not absolute.
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string folder = path.substr(start, end - start);
        start = end + 1;
        if (folder.empty() || folder[0] != '/')
            continue;
        const std::string candidate = folder + "/" + program;
        struct stat st {};
        // stat follows links, so a link to an executable regular file is found under the link's
        // name.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::string();
}

bool spawnChild(const std::vector<std::string>& args, bool captureOutput, ChildProcess& child) {
    child = ChildProcess();
    if (args.empty() || args[0].empty())
        return false;
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int out[2] = {-1, -1};
    // Both pipe ends are close-on-exec. dup2 onto stdout gives the child a copy without that flag,
    // so in the child only its stdout stays open.
    if (captureOutput && ::pipe2(out, O_CLOEXEC) != 0)
        return false;
    auto closePipe = [&](int end) {
        if (out[end] >= 0)
            ::close(out[end]);
        out[end] = -1;
    };
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    const bool actionsMade = posix_spawn_file_actions_init(&actions) == 0;
    const bool attrMade = actionsMade && posix_spawnattr_init(&attr) == 0;
    if (!attrMade) {
        if (actionsMade)
            posix_spawn_file_actions_destroy(&actions);
        closePipe(0);
        closePipe(1);
        return false;
    }
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (captureOutput)
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    // argv[0] must be a path, because posix_spawn does not search PATH.
    const int rc = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The parent drops its write end at once, so reading output sees end of file once every copy
    // of stdout held by the child's processes is closed.
    closePipe(1);
    if (rc != 0) {
        closePipe(0);
        return false;
    }
    child.pid = pid;
    child.output = out[0];
    return true;
}

} // namespace ostrel::process
