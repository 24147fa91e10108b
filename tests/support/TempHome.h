#pragma once
// A fresh temporary home for the length of one test: HOME, XDG_CONFIG_HOME and XDG_DOCUMENTS_DIR
// point into it and are restored afterwards (to the process's own temporary home, SuiteHome.h).
#include "EnvironmentVariable.h"

#include <string>

namespace ostrel::test {

class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& root() const { return rootPath; }
    std::string home() const { return rootPath + "/home"; }
    std::string config() const { return rootPath + "/home/.config"; }
    std::string documents() const { return rootPath + "/home/Documents"; }

    static void writeText(const std::string& path, const std::string& text);
    static std::string readText(const std::string& path);

private:
    std::string rootPath;
    EnvironmentVariable homeVariable{"HOME"}, configVariable{"XDG_CONFIG_HOME"},
        documentsVariable{"XDG_DOCUMENTS_DIR"};
};

} // namespace ostrel::test
