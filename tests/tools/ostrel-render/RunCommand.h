#pragma once
// Runs the render command in-process and keeps what it printed.
#include "tools/ostrel-render/RenderCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace ostrel::test {

struct CommandResult {
    int status;
    std::string out, err;
};

inline CommandResult run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = render::runRenderCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// A command line, the exit status it gives and a text it prints (on either stream).
struct CommandCase {
    std::vector<std::string> args;
    int status;
    const char* says;
};

inline void expectCommandCases(const std::vector<CommandCase>& cases) {
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.says);
        const CommandResult r = run(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
    }
}

} // namespace ostrel::test
