/*
 * Points HOME, XDG_CONFIG_HOME and XDG_DOCUMENTS_DIR into a fresh root folder. The
 * EnvironmentVariable members are destroyed after the destructor body runs, so the folder is
 * removed before the old values come back.
 */
#include "TempHome.h"

#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ostrel::test {

TempHome::TempHome() : rootPath(makeTempFolder("home")) {
    if (rootPath.empty())
        throw std::runtime_error("cannot make a temporary folder");
    // Only home itself is made here. The .config and Documents folders appear when something
    // writes into them, for example through writeText.
    std::filesystem::create_directories(home());
    homeVariable.set(home().c_str());
    configVariable.set(config().c_str());
    documentsVariable.set(documents().c_str());
}

// The variables come back after the folder is gone.
TempHome::~TempHome() {
    removeTempFolder(rootPath);
}

void TempHome::writeText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string TempHome::readText(const std::string& path) {
    // A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace ostrel::test
