#pragma once
// A small git work tree in a temporary folder for the house checks of ./test.sh: copies of the scripts
// in tools/ and of .clang-format, the files a test writes, and the scripts run on it. Nothing of the real
// tree's state (local edits, its git) reaches the checks.
#include "EnvironmentVariable.h"
#include "TempDir.h"

#include <string>
#include <vector>

namespace ostrel::test {

struct ScriptRun {
    int status = -1;    // the exit code; -1 when the script did not exit normally
    std::string output; // stdout and stderr together
};

class HouseCheckTree {
public:
    HouseCheckTree();

    // Writes a file of the tree (relative name), making its folders.
    void write(const std::string& name, const std::string& text) const;
    std::string read(const std::string& name) const;
    std::string path(const std::string& name) const { return dir.file(name); }

    // Runs tools/<script> of the tree with the arguments.
    ScriptRun run(const std::string& script, const std::vector<std::string>& args = {}) const;

private:
    // git in the scripts must see only the temporary tree, whatever a caller (a git hook) set.
    EnvironmentVariable gitDir{"GIT_DIR"}, gitWorkTree{"GIT_WORK_TREE"}, gitIndex{"GIT_INDEX_FILE"},
        gitNoSystem{"GIT_CONFIG_NOSYSTEM"};
    TempDir dir;
};

// The lines of an output that begin with prefix, without it, in their order.
std::vector<std::string> linesAfterPrefix(const std::string& output, const std::string& prefix);

} // namespace ostrel::test
