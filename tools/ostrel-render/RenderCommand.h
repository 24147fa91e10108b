#pragma once
// ostrel-render as a function: parse, read, render, write, report. Answers the exit status:
// 0 done, 1 a file could not be read or written, 2 a bad command line.
#include <iosfwd>
#include <string>
#include <vector>

namespace ostrel::render {

int runRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace ostrel::render
