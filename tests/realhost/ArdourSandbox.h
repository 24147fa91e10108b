#pragma once
// A throw-away world for Ardour 7: a temporary home (config, cache, data and documents folders
// inside it) whose Ardour configuration points at one plug-in of the build tree and nothing else,
// so a run never touches the user's folders or sees the plug-ins installed there. Runs Ardour's
// plug-in scanner and its headless Lua session tool in that world, each with a time limit.
#include <string>
#include <vector>

namespace ostrel::test {

// Where Ardour's programs are (set by the build from what it found).
struct ArdourPrograms {
    std::string lua;         // ardour7-lua, the headless session tool
    std::string vst3Scanner; // ardour-vst3-scanner
    std::string vst2Scanner; // ardour-vst-scanner
    // Empty when all are present; otherwise what is missing and how to get it.
    std::string missing() const;
};

struct RunResult {
    int status = -1; // exit status; -1 when it did not end by itself
    bool timedOut = false;
    std::string out, err;
    std::string describe() const;
};

enum class PluginFormat {
    VST3,
    VST2
};

class ArdourSandbox {
public:
    // pluginPath: the VST 3 bundle folder or the VST 2.4 .so in the build tree.
    ArdourSandbox(ArdourPrograms programs, PluginFormat format, const std::string& pluginPath);
    ~ArdourSandbox();
    ArdourSandbox(const ArdourSandbox&) = delete;
    ArdourSandbox& operator=(const ArdourSandbox&) = delete;

    const std::string& root() const { return rootPath; }
    std::string home() const { return rootPath + "/home"; }
    std::string sessionDir() const { return rootPath + "/session"; }
    // The plug-in as Ardour finds it: a link in the sandbox's plug-in folder to the build tree.
    const std::string& linkedPlugin() const { return linkedPluginPath; }

    // The scanner over the linked plug-in (forced), as Ardour runs it before it lists plug-ins;
    // what it found is then in Ardour's plug-in cache (see cacheText).
    RunResult scan(int timeoutSeconds);
    // The text of the cache entry the scanner wrote ("" when there is none).
    std::string cacheText() const;
    // ardour7-lua SCRIPT args..., in the sandbox.
    RunResult runLua(const std::string& script, const std::vector<std::string>& args, int timeoutSeconds);

private:
    RunResult run(const std::vector<std::string>& argv, const std::string& libraryPath, int timeoutSeconds,
                  const std::string& logName);
    std::vector<std::string> environment(const std::string& libraryPath) const;

    ArdourPrograms programs;
    PluginFormat format;
    std::string rootPath;
    std::string linkedPluginPath;
    int runs = 0;
};

} // namespace ostrel::test
