/*
 * Gives a test a temporary home: the constructor makes a fresh folder under the system temp
 * directory, creates the home inside it, and points HOME and XDG_CONFIG_HOME at it, remembering
 * whether each was set before. The destructor puts both variables back as they were (or unsets
 * them) and then deletes the whole folder, so one TempHome should be alive at a time. writeText
 * and readText are static helpers for whole files in binary mode.
 */
#include "TempHome.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace ostrel::test {

TempHome::TempHome() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/ostrel-home-XXXXXX";
    // mkdtemp overwrites the XXXXXX in place, so it needs a writable, NUL-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("mkdtemp failed");
    rootPath = name.data();
    std::filesystem::create_directories(home());

    if (const char* h = std::getenv("HOME"))
        hadHome = true, oldHome = h;
    if (const char* c = std::getenv("XDG_CONFIG_HOME"))
        hadConfig = true, oldConfig = c;
    ::setenv("HOME", home().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config().c_str(), 1);
}

TempHome::~TempHome() {
    if (hadHome)
        ::setenv("HOME", oldHome.c_str(), 1);
    else
        ::unsetenv("HOME");
    if (hadConfig)
        ::setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    // A folder a test made read-only would stop remove_all from deleting what is inside it, so
    // every folder is first given 0700; any error here is ignored.
    std::error_code ignored;
    // Make read-only folders of a test removable again.
    for (auto it = std::filesystem::recursive_directory_iterator(rootPath, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        if (it->is_directory(ignored))
            ::chmod(it->path().c_str(), 0700);
    std::filesystem::remove_all(rootPath, ignored);
}

void TempHome::writeText(const std::string& path, const std::string& text) {
    // Missing parent folders are made first, so a test can write deep paths in one call.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string TempHome::readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    // A file that cannot be opened inserts nothing, so the result is then an empty string.
    s << in.rdbuf();
    return s.str();
}

} // namespace ostrel::test
