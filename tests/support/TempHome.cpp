#include "TempHome.h"

#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ostrel::test {

TempHome::TempHome() : rootPath(makeTempFolder("home")) {
    if (rootPath.empty())
        throw std::runtime_error("cannot make a temporary folder");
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
    removeTempFolder(rootPath);
}

void TempHome::writeText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string TempHome::readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace ostrel::test
