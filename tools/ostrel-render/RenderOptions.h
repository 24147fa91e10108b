#pragma once
// The command line of ostrel-render, parsed in one place. To add an option: a field here, a case
// in parseRenderOptions and a line in renderUsage.
#include <string>
#include <utility>
#include <vector>

namespace ostrel::render {

struct RenderOptions {
    std::string input;
    std::string output;
    double rate = 0.0;        // --rate HZ: the host rate the engine runs at; 0 = the input file's
    int block = 512;          // --block N: frames per process call
    double tailSeconds = 0.0; // --tail SECONDS: silence appended so the reverb tail is rendered
    bool warmUp = true;       // --cold clears it: no silent lead-in before the input
    // --set NAME=VALUE in the order given: engine settings in engine units, by setter name.
    std::vector<std::pair<std::string, std::string>> settings;
    // --param ID_OR_NAME=NORMALISED in the order given: product parameters (the default path,
    // through the product effect); not with --set or --plugin.
    std::vector<std::pair<std::string, std::string>> params;
    // --preset N or --preset-file PATH.kvs: a factory preset or a user preset file loaded before
    // the --param values (the effect path only).
    int preset = -1;
    std::string presetFile;
    // --plugin PATH.vst3: render through a VST 3 bundle as a host runs it, with its defaults.
    std::string plugin;
    bool help = false;         // -h, --help
    bool helpSettings = false; // --help-settings
    bool helpParams = false;   // --help-params
};

// The whole of text as a finite number; false for anything else (empty, trailing characters,
// out of range for a double, infinite or NaN).
bool parseNumber(const std::string& text, double& value);

// False with a message on a bad command line. args excludes the program name.
bool parseRenderOptions(const std::vector<std::string>& args, RenderOptions& options, std::string& error);

std::string renderUsage();

} // namespace ostrel::render
