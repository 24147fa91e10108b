/*
 * Opens a target with xdg-open, or hands it to a hook set by setOpenHook. spawnOpener starts
 * xdg-open as a child process, polls it for up to waitMs and maps its exit code to an OpenResult.
 * A child still running after that is recorded in gPending, and each later call first reaps the
 * ones that have finished.
 */
#include "platform/ShellOpen.h"

#include "process/ChildProcess.h"

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace ostrel::platform {
namespace {

OpenHook& openHook() {
    static OpenHook hook;
    return hook;
}

// Children still running when their open call returned; reaped later so none stays a zombie.
constexpr int kMaxPending = 32;
// Zero marks a free slot. A slot is freed once waitpid reaps its child, or answers ECHILD because
// the child was reaped elsewhere.
pid_t gPending[kMaxPending] = {};

void reapPending() {
    for (pid_t& pid : gPending) {
        if (pid > 0) {
            int status = 0;
            const pid_t r = ::waitpid(pid, &status, WNOHANG);
            if (r == pid || (r < 0 && errno == ECHILD))
                pid = 0;
        }
    }
}

void rememberPending(pid_t child) {
    for (pid_t& pid : gPending) {
        if (pid == 0) {
            pid = child;
            return;
        }
    }
}

// A child ended by a signal counts as failed; exit codes 2 and 3 map to notFound and
// noApplication.
OpenResult fromExitStatus(int status) {
    if (!WIFEXITED(status))
        return OpenResult::failed;
    switch (WEXITSTATUS(status)) {
        case 0: return OpenResult::opened;
        case 2: return OpenResult::notFound;
        case 3: return OpenResult::noApplication;
        default: return OpenResult::failed;
    }
}

OpenResult spawnOpener(const std::string& target, int waitMs) {
    reapPending();
    // A NUL would cut the target short when it is passed as a C string argument, so such a target
    // is refused.
    if (target.empty() || target.find('\0') != std::string::npos)
        return OpenResult::notFound;
    const std::string opener = process::findOnPath("xdg-open");
    if (opener.empty())
        return OpenResult::noOpener;

    const std::string argument = target[0] == '-' ? "./" + target : target;
    process::ChildProcess child;
    if (!process::spawnChild({opener, argument}, false, child))
        return OpenResult::spawnFailed;
    const pid_t pid = child.pid;

    // xdg-open reports its own failures at once; a running application is not waited for.
    for (int waited = 0;; waited += 10) {
        // Polls every 10 ms; with the default 1000 ms that is up to 101 checks, the last at waited
        // = 1000.
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return fromExitStatus(status);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return OpenResult::opened; // reaped elsewhere (SIGCHLD ignored by the host)
        if (waited >= waitMs)
            break;
        timespec pause{0, 10 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
    // xdg-open is still running after waitMs, so its pid is kept for reapPending and the target
    // counts as handed over.
    rememberPending(pid);
    return OpenResult::opened;
}

} // namespace

const char* openResultText(OpenResult result) {
    switch (result) {
        case OpenResult::opened: return "opened";
        case OpenResult::notFound: return "not found";
        case OpenResult::noApplication: return "no application to open it";
        case OpenResult::failed: return "could not be opened";
        case OpenResult::noOpener: return "xdg-open is not installed";
        case OpenResult::spawnFailed: return "could not start xdg-open";
    }
    return "unknown";
}

OpenResult openWithSystem(const std::string& target, int waitMs) {
    // The hook receives only the target; waitMs is not passed on to it.
    if (auto& hook = openHook())
        return hook(target);
    return spawnOpener(target, waitMs);
}

OpenHook setOpenHook(OpenHook hook) {
    return std::exchange(openHook(), std::move(hook));
}

} // namespace ostrel::platform
