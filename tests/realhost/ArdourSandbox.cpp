/*
 * Builds and drives a throw-away Ardour world: the constructor lays out a fresh root with home,
 * plug-in, log and tmp folders, links the one plug-in into its format's folder and writes an
 * Ardour config whose search paths name only those folders. scan and runLua both go through run,
 * which forks the program with a fixed environment built by environment, in its own process group,
 * with stdin from /dev/null and stdout and stderr in numbered log files, killing the group at the
 * time limit. cacheText reads what a scan left in the sandbox's cache, so it is meaningful only
 * after scan.
 */
#include "ArdourSandbox.h"

#include "TempDir.h"
#include "TempHome.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ostrel::test {

namespace {

bool usable(const std::string& program) {
    // Rejects an empty name, any name containing "NOTFOUND", and any file this process may not
    // execute.
    return !program.empty() && program.find("NOTFOUND") == std::string::npos &&
           access(program.c_str(), X_OK) == 0;
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// Ardour trusts a cache entry only when it is newer than the plug-in: a plug-in linked in the
// same second as the scan would be skipped, so the scan waits for the next second.
void waitPastModification(const std::string& path) {
    struct stat info {};
    // With no file to check there is nothing to wait for.
    if (stat(path.c_str(), &info) != 0)
        return;
    // Waits until the clock is past the modification second, checking every 100 ms for at most
    // about 3 seconds; a file modified at second 100 waits while time() is 100 and stops at 101.
    for (int i = 0; i < 30 && time(nullptr) <= info.st_mtime; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

std::string moduleOf(PluginFormat format, const std::string& plugin) {
    // A VST 2 plug-in is itself the shared object.
    if (format == PluginFormat::VST2)
        return plugin;
    const fs::path bundle(plugin);
    // For a bundle "/x/Foo.vst3" this gives "/x/Foo.vst3/Contents/x86_64-linux/Foo.so".
    return (bundle / "Contents" / "x86_64-linux" / (bundle.stem().string() + ".so")).string();
}

} // namespace

std::string ArdourPrograms::missing() const {
    std::string text;
    // All three programs are checked, so the message names every missing one, each in quotes.
    for (const std::string* program : {&lua, &vst3Scanner, &vst2Scanner})
        if (!usable(*program))
            text += " '" + *program + "'";
    if (text.empty())
        return text;
    return "Ardour 7 is not installed here (missing" + text +
           "); tools/setup.sh installs it with the Debian package 'ardour'";
}

std::string RunResult::describe() const {
    std::ostringstream text;
    text << (timedOut ? "timed out" : "exit status " + std::to_string(status)) << "\n--- stdout\n"
         << out << "--- stderr\n"
         << err;
    return text.str();
}

ArdourSandbox::ArdourSandbox(ArdourPrograms programs, PluginFormat pluginFormat,
                             const std::string& pluginPath)
    : programs(std::move(programs)), format(pluginFormat) {
    rootPath = makeTempFolder("realhost");
    if (rootPath.empty())
        throw std::runtime_error("cannot make a temporary folder");

    for (const char* folder : {"/home/.config/ardour7", "/home/.cache", "/home/.local/share",
                               "/home/Documents", "/plugins/vst3", "/plugins/vst", "/logs", "/tmp"})
        fs::create_directories(rootPath + folder);
    const std::string folder =
        rootPath + (pluginFormat == PluginFormat::VST3 ? "/plugins/vst3" : "/plugins/vst");
    linkedPluginPath = folder + "/" + fs::path(pluginPath).filename().string();
    // The link target is made absolute so the link resolves no matter where it is read from.
    fs::create_symlink(fs::absolute(pluginPath), linkedPluginPath);

    // Each format's search path holds only its own folder; the other one stays empty.
    writeFile(home() + "/.config/ardour7/config", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                  "<Ardour>\n"
                                                  "  <Config>\n"
                                                  "    <Option name=\"plugin-path-vst3\" value=\"" +
                                                      rootPath +
                                                      "/plugins/vst3\"/>\n"
                                                      "    <Option name=\"plugin-path-lxvst\" value=\"" +
                                                      rootPath +
                                                      "/plugins/vst\"/>\n"
                                                      "  </Config>\n"
                                                      "</Ardour>\n");
}

ArdourSandbox::~ArdourSandbox() {
    // With OSTREL_REALHOST_KEEP set to anything, the folder stays for inspection.
    if (getenv("OSTREL_REALHOST_KEEP") == nullptr)
        removeTempFolder(rootPath);
}

std::vector<std::string> ArdourSandbox::environment(const std::string& libraryPath) const {
    // This list is the child's entire environment; nothing of the test process's own variables
    // reaches it.
    std::vector<std::string> env = {
        "PATH=/usr/local/bin:/usr/bin:/bin",
        "HOME=" + home(),
        "XDG_CONFIG_HOME=" + home() + "/.config",
        "XDG_CACHE_HOME=" + home() + "/.cache",
        "XDG_DATA_HOME=" + home() + "/.local/share",
        "TMPDIR=" + rootPath + "/tmp",
        "LANG=C.UTF-8",
    };
    if (!libraryPath.empty())
        env.push_back("LD_LIBRARY_PATH=" + libraryPath);
    return env;
}

RunResult ArdourSandbox::run(const std::vector<std::string>& argv, const std::string& libraryPath,
                             int timeoutSeconds, const std::string& logName) {
    // The counter is bumped once per run, so both logs share a number: the first scan writes
    // "1-scan.out" and "1-scan.err".
    const std::string outPath = rootPath + "/logs/" + std::to_string(++runs) + "-" + logName + ".out";
    const std::string errPath = rootPath + "/logs/" + std::to_string(runs) + "-" + logName + ".err";
    std::vector<std::string> env = environment(libraryPath);
    std::vector<char*> args, envp;
    // The argument and environment arrays are built before fork, so the child only opens,
    // duplicates, changes folder and executes.
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    RunResult result;
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        // Its own process group, so a run that hangs goes with everything it started.
        setpgid(0, 0);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int none = open("/dev/null", O_RDONLY);
        // Exit code 126 means the child could not set up its logs, stdin or folder; 127 means
        // execve failed.
        if (out < 0 || err < 0 || none < 0 || chdir(rootPath.c_str()) != 0)
            _exit(126);
        dup2(none, 0);
        dup2(out, 1);
        dup2(err, 2);
        // execve does no PATH search, so argv[0] must be a path to the program.
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    setpgid(child, child);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    for (;;) {
        // Polls every 20 ms; past the deadline the whole group is killed through the negative pid
        // and the child reaped.
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Whatever the run left behind in its group (helpers it started) goes too.
    kill(-child, SIGKILL);
    // After a timeout status stays -1; a child killed by signal 9 reports 128 + 9 = 137.
    if (!result.timedOut) {
        if (WIFEXITED(status))
            result.status = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            result.status = 128 + WTERMSIG(status);
    }
    // The logs are read only after the child is reaped, so they hold all it wrote.
    result.out = ostrel::test::TempHome::readText(outPath);
    result.err = ostrel::test::TempHome::readText(errPath);
    return result;
}

RunResult ArdourSandbox::scan(int timeoutSeconds) {
    // For VST 2 both calls check the same file.
    waitPastModification(moduleOf(format, linkedPluginPath));
    waitPastModification(linkedPluginPath);
    const std::string& scanner = format == PluginFormat::VST3 ? programs.vst3Scanner : programs.vst2Scanner;
    // The scanner is given its own folder as library path.
    return run({scanner, "-f", "-v", linkedPluginPath}, fs::path(scanner).parent_path().string(),
               timeoutSeconds, "scan");
}

std::string ArdourSandbox::cacheText() const {
    const std::string extension = format == PluginFormat::VST3 ? ".v3i" : ".v2i";
    std::error_code ec;
    // A missing cache folder gives an empty result; with several matching entries the one met
    // first in directory order is returned.
    for (const auto& entry : fs::directory_iterator(home() + "/.cache/ardour7/vst", ec))
        if (entry.path().extension() == extension)
            return ostrel::test::TempHome::readText(entry.path().string());
    return {};
}

RunResult ArdourSandbox::runLua(const std::string& script, const std::vector<std::string>& args,
                                int timeoutSeconds) {
    // The script comes first, then the caller's arguments in order.
    std::vector<std::string> argv = {programs.lua, script};
    argv.insert(argv.end(), args.begin(), args.end());
    return run(argv, {}, timeoutSeconds, "lua");
}

} // namespace ostrel::test
