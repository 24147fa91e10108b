// ostrel-render IN.wav OUT.wav [options]: renders a WAV file through the reverb engine.
#include "tools/ostrel-render/RenderCommand.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return ostrel::render::runRenderCommand(args, std::cout, std::cerr);
}
