// ostrel-vst3-check BUNDLE.vst3: loads a VST 3 bundle the way Linux hosts do and runs the
// conformance check on one instance of its first audio effect; prints each finding, exit status 1
// when there are any.
#include "tools/vst3host/ConformanceCheck.h"
#include "tools/vst3host/VST3Module.h"
#include "tools/vst3host/VST3Plugin.h"

#include <cstdio>
#include <string>

using namespace ostrel::vst;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s BUNDLE.vst3\n", argv[0]);
        return 2;
    }
    std::string error;
    std::unique_ptr<VST3Module> module = VST3Module::load(argv[1], error);
    if (!module) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 2;
    }
    std::vector<std::string> findings;
    {
        VST3Plugin plugin(*module);
        if (!plugin.create(error)) {
            std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
            return 2;
        }
        findings = ConformanceCheck(plugin).run();
    }
    for (const std::string& finding : findings)
        std::printf("%s\n", finding.c_str());
    std::printf("%s: %zu finding(s)\n", argv[1], findings.size());
    return findings.empty() ? 0 : 1;
}
