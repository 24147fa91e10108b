#pragma once
// Runs the render command in-process and keeps what it printed.
#include "tools/ostrel-render/RenderCommand.h"

#include <sstream>
#include <string>
#include <vector>

struct CommandResult {
    int status;
    std::string out, err;
};

inline CommandResult run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = runRenderCommand(args, out, err);
    return {status, out.str(), err.str()};
}
