#include "HouseCheckTree.h"

#include "process/ChildProcess.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ostrel::test {

namespace {

// If the child cannot start, the default ScriptRun comes back, with status -1 and empty output.
// The pipe is drained before waitpid, so a child that writes more than the pipe holds is never
// left blocked while the parent waits for it.
ScriptRun runProgram(const std::vector<std::string>& argv) {
    ScriptRun result;
    process::ChildProcess child;
    if (!process::spawnChild(argv, true, child)) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return result;
    }
    char chunk[4096];
    for (;;) {
        // A read interrupted by a signal is retried; end of file or any other error ends the loop.
        const ssize_t n = ::read(child.output, chunk, sizeof chunk);
        if (n > 0)
            result.output.append(chunk, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(child.output);
    int status = 0;
    // waitpid is retried while a signal interrupts it, so the status always comes from the child's
    // real end.
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal reports -1, the same value ScriptRun uses when nothing ran.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace

HouseCheckTree::HouseCheckTree() {
    gitDir.set(nullptr);
    gitWorkTree.set(nullptr);
    gitIndex.set(nullptr);
    // GIT_CONFIG_NOSYSTEM=1 makes git skip the machine's system-wide configuration, so the
    // scripts' git behaves the same on every machine.
    gitNoSystem.set("1");
    namespace fs = std::filesystem;
    const fs::path source = OSTREL_SOURCE_DIR;
    // copy_file creates no folders, so tools/ has to exist before the scripts are copied into it.
    fs::create_directories(dir.file("tools"));
    for (const char* name : {"tools/format.sh", "tools/check-layering.sh", ".clang-format"})
        fs::copy_file(source / name, dir.file(name));
    const std::string git = process::findOnPath("git");
    // Without git, the failure is recorded and construction stops early, leaving a plain folder
    // holding only the copied files.
    if (git.empty()) {
        ADD_FAILURE() << "git is not installed";
        return;
    }
    const ScriptRun init = runProgram({git, "init", "-q", dir.path()});
    EXPECT_EQ(init.status, 0) << init.output;
}

void HouseCheckTree::write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = dir.file(name);
    // Creating the parent folders lets a test write nested names such as
    // core/presets/PresetFile.cpp directly.
    std::filesystem::create_directories(file.parent_path());
    // Binary mode writes the text byte for byte, with no newline translation.
    std::ofstream(file, std::ios::binary) << text;
}

std::string HouseCheckTree::read(const std::string& name) const {
    std::ifstream in(dir.file(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ScriptRun HouseCheckTree::run(const std::string& script, const std::vector<std::string>& args) const {
    // The outer bash runs the command string, with $0 set to the script path and "$@" to the
    // arguments. exec replaces it with a bash that runs the script, while 2>&1 sends stderr into
    // the same pipe. For example, run("format.sh", {"x"}) gives $0 = <tree>/tools/format.sh and $@
    // = x.
    std::vector<std::string> argv = {"/bin/bash", "-c", "exec /bin/bash \"$0\" \"$@\" 2>&1",
                                     dir.file("tools/" + script)};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv);
}

// An empty prefix matches every line. A final line without a newline is still returned. For
// example, output "a: x\nb" with prefix "a: " yields {"x"}.
std::vector<std::string> linesAfterPrefix(const std::string& output, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, prefix.size(), prefix) == 0)
            found.push_back(line.substr(prefix.size()));
    return found;
}

} // namespace ostrel::test
