#include "SuiteHome.h"

#include "TempDir.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace ostrel::test {
namespace {

// Plain data: set before the executable's dynamic initialisers, which must not reset it.
char homePath[PATH_MAX];
pid_t ownerProcess = 0;

void removeSuiteHome() {
    // A forked child that exits normally must not take its parent's home with it.
    if (::getpid() == ownerProcess)
        removeTempFolder(homePath);
}

// Priority 101: before every default-priority static initialiser of the executable, the module's
// start-up settings among them. Registered with atexit before any of them, so it runs after their
// destructors (the preset manager writes its settings when it goes).
__attribute__((constructor(101))) void makeSuiteHome() {
    const std::string folder = makeTempFolder("suite");
    if (folder.empty() || folder.size() >= sizeof homePath) {
        std::fprintf(stderr, "no temporary home could be made; refusing to run in the user's\n");
        std::_Exit(2);
    }
    std::strcpy(homePath, folder.c_str());
    std::error_code ignored;
    std::filesystem::create_directories(folder + "/home/.config", ignored);
    std::filesystem::create_directories(folder + "/home/Documents", ignored);
    ::setenv("HOME", (folder + "/home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder + "/home/.config").c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", (folder + "/home/Documents").c_str(), 1);
    ownerProcess = ::getpid();
    std::atexit(removeSuiteHome);
}

} // namespace

std::string suiteHome() {
    return homePath[0] ? std::string(homePath) + "/home" : std::string();
}

} // namespace ostrel::test
