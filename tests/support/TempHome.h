#pragma once
// A temporary folder that stands in for the user's home for the length of a test: HOME and
// XDG_CONFIG_HOME point into it (and are restored afterwards), so no test touches the real home.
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

    static void writeText(const std::string& path, const std::string& text);
    static std::string readText(const std::string& path);

private:
    std::string rootPath;
    EnvironmentVariable homeVariable{"HOME"}, configVariable{"XDG_CONFIG_HOME"};
};

} // namespace ostrel::test
