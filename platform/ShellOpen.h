#pragma once
// Opening a document, a folder or a web address with the user's preferred application, the way
// the desktop's "open" action does. Our own layer: only what the product uses. It runs
// `xdg-open <target>` as a child process (process/ChildProcess: an argument vector, never a shell
// string, a session of its own, stdin on /dev/null) and does not wait for the application: it waits at most
// `waitMs` for xdg-open to report a failure, later finished children are reaped by the next call.
// UI thread only. A hook replaces the whole action in tests.
#include <functional>
#include <string>

namespace ostrel::platform {

enum class OpenResult {
    opened,        // handed over (xdg-open succeeded or is still running)
    notFound,      // empty target, or xdg-open says the file does not exist (exit 2)
    noApplication, // no application or desktop tool to open it (exit 3)
    failed,        // xdg-open failed otherwise (exit 1, 4, other, or a signal)
    noOpener,      // no xdg-open on PATH
    spawnFailed,   // the process could not be started
};

const char* openResultText(OpenResult result);

using OpenHook = std::function<OpenResult(const std::string& target)>;

// A target that begins with '-' is passed as "./<target>" so it can never read as an option.
OpenResult openWithSystem(const std::string& target, int waitMs = 1000);

// An empty hook restores the real action. Returns the hook it replaced.
OpenHook setOpenHook(OpenHook hook);

} // namespace ostrel::platform
