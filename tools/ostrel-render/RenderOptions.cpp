/*
 * Turns the command-line words into RenderOptions and supplies the usage text. Each word is
 * matched against the known options. An option's value comes from its "=" part or from the next
 * word, through small helpers that check numbers, paths and NAME=VALUE pairs and set the error on
 * failure. After the loop, a help flag ends parsing early; otherwise conflicting combinations are
 * refused, and exactly two positional words must remain, the input and the output.
 */
#include "tools/ostrel-render/RenderOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace ostrel::render {

bool parseNumber(const std::string& text, double& value) {
    // The empty text must be refused here: strtod would read nothing, and its end pointer would
    // still equal the end of the text.
    if (text.empty())
        return false;
    // strtod sets errno for a value out of range but never clears it, so errno is reset first;
    // "1e999" then fails.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod skips leading white space, so " 12" is accepted while "12abc" is not; "inf" and "nan"
    // parse but fail isfinite.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

std::string renderUsage() {
    // The options and ranges listed here must stay in step with parseRenderOptions. The parser
    // itself accepts preset numbers from 0 to 1000 and leaves refusing an index without a preset
    // to loadRenderPreset.
    return "usage: ostrel-render IN.wav OUT.wav [options]\n"
           "Renders IN.wav (mono or stereo, any rate) through the product's effect, as a host\n"
           "runs it, into OUT.wav (stereo, 32-bit float).\n"
           "  --rate HZ          run the engine at HZ instead of the input's rate (no conversion)\n"
           "  --block N          frames per processing call (default 512)\n"
           "  --tail SECONDS     append silence so the reverb tail is rendered\n"
           "  --param ID_OR_NAME=NORMALISED\n"
           "                     a parameter as a host sends it (0..1), by id 0..15 or name,\n"
           "                     e.g. --param PreDelay=0.25 --param 9=0.5; applied in the order\n"
           "                     given (names: see --help-params)\n"
           "  --preset N         load factory preset N first (0, 2..27), as the preset menu\n"
           "                     loads it: Power, Mix and Output keep their values\n"
           "  --preset-file PATH.kvs\n"
           "                     load a user preset file first, likewise\n"
           "  --set NAME=VALUE   render through the bare engine instead, with an engine setting in engine "
           "units, e.g. --set decay=80 --set mix=100\n"
           "                     (names: see --help-settings); applied in the order given\n"
           "  --cold             no silent lead-in: the output starts while the engine's first\n"
           "                     crossfade still holds the reverb back\n"
           "  --plugin PATH      render through a VST 3 bundle (.vst3) or an AAX bundle (.aaxplugin),\n"
           "                     loaded and run as a host does, with the plug-in's own defaults\n"
           "                     (not with --set)\n"
           "  --help-settings    list the setting names, units and ranges\n"
           "  --help-params      list the parameters with their defaults\n"
           "  -h, --help         this text\n"
           "Arguments after -- are file names even when they begin with a dash.\n";
}

bool parseRenderOptions(const std::vector<std::string>& args, RenderOptions& options, std::string& error) {
    // Starts from the defaults so nothing from an earlier parse survives. A repeated scalar option
    // keeps its last value, while --set and --param accumulate.
    options = RenderOptions{};
    std::vector<std::string> positional;
    bool namesOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // After "--", every word is a positional name, even "-x" or "--help".
        if (namesOnly) {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            namesOnly = true;
            continue;
        }
        std::string value;
        bool hasValue = false;
        // --name=value is the same as --name value.
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            const auto eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasValue = true;
            }
        }
        auto takeValue = [&]() -> bool {
            if (hasValue)
                return true;
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            // The next word is taken whatever it looks like, so in "--tail --cold" the value is
            // "--cold" and the number check then fails on it.
            value = args[++i];
            return true;
        };
        auto noValue = [&]() -> bool {
            if (!hasValue)
                return true;
            error = arg + " takes no value";
            return false;
        };
        // The value as a number from low to high (a whole one when whole is set).
        auto takeNumber = [&](double low, double high, bool whole, const char* expected,
                              double& number) -> bool {
            if (!takeValue())
                return false;
            double n = 0;
            // Range and wholeness are checked on the parsed double, so --block 256.5 and --block 0
            // both fail.
            if (!parseNumber(value, n) || (whole && n != std::floor(n)) || n < low || n > high) {
                error = arg + ": " + expected + " expected, not '" + value + "'";
                return false;
            }
            number = n;
            return true;
        };
        // The value as a path, not empty.
        auto takePath = [&](const char* expected, std::string& path) -> bool {
            if (!takeValue())
                return false;
            if (value.empty()) {
                error = arg + ": " + expected + " expected";
                return false;
            }
            path = value;
            return true;
        };
        // The value as NAME=VALUE, both parts non-empty.
        auto takePair = [&](const char* expected,
                            std::vector<std::pair<std::string, std::string>>& pairs) -> bool {
            if (!takeValue())
                return false;
            const auto eq = value.find('=');
            // Refuses "decay", "=80" and "decay=", but keeps any later "=" in the value part.
            if (eq == std::string::npos || eq == 0 || eq + 1 == value.size()) {
                error = arg + ": " + expected + " expected, not '" + value + "'";
                return false;
            }
            pairs.emplace_back(value.substr(0, eq), value.substr(eq + 1));
            return true;
        };

        if (arg == "-h" || arg == "--help") {
            if (!noValue())
                return false;
            options.help = true;
        } else if (arg == "--rate") {
            // The default of 0 stands for the input's own rate; an explicit rate must fall within
            // this range.
            if (!takeNumber(10000.0, 800000.0, false, "a rate from 10000 to 800000 Hz", options.rate))
                return false;
        } else if (arg == "--block") {
            double n = 0;
            if (!takeNumber(1, 1048576, true, "a whole number of frames from 1 to 1048576", n))
                return false;
            options.block = static_cast<int>(n);
        } else if (arg == "--tail") {
            if (!takeNumber(0, 3600, false, "seconds from 0 to 3600", options.tailSeconds))
                return false;
        } else if (arg == "--set") {
            if (!takePair("NAME=VALUE", options.settings))
                return false;
        } else if (arg == "--param") {
            if (!takePair("ID_OR_NAME=NORMALISED", options.params))
                return false;
        } else if (arg == "--preset") {
            double n = 0;
            if (!takeNumber(0, 1000, true, "a factory preset number", n))
                return false;
            options.preset = static_cast<int>(n);
        } else if (arg == "--preset-file") {
            if (!takePath("the path of a .kvs preset file", options.presetFile))
                return false;
        } else if (arg == "--help-params") {
            if (!noValue())
                return false;
            options.helpParams = true;
        } else if (arg == "--help-settings") {
            if (!noValue())
                return false;
            options.helpSettings = true;
        } else if (arg == "--plugin") {
            if (!takePath("the path of a .vst3 or .aaxplugin bundle", options.plugin))
                return false;
        } else if (arg == "--cold") {
            if (!noValue())
                return false;
            options.warmUp = false;
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    // Help requests skip every check below, so "ostrel-render --help" needs no file names.
    if (options.help || options.helpSettings || options.helpParams)
        return true;
    if (!options.params.empty() && (!options.settings.empty() || !options.plugin.empty())) {
        error = "--param sets the product's parameters; it goes with neither --set nor --plugin";
        return false;
    }
    // -1 means no --preset was given, so --preset 0 counts as a preset here.
    if (options.preset >= 0 && !options.presetFile.empty()) {
        error = "--preset and --preset-file both choose the preset; give one of them";
        return false;
    }
    if ((options.preset >= 0 || !options.presetFile.empty()) &&
        (!options.settings.empty() || !options.plugin.empty())) {
        error = "a preset loads the product's parameters; it goes with neither --set nor --plugin";
        return false;
    }
    if (!options.plugin.empty() && !options.settings.empty()) {
        error = "--set names engine settings; a plug-in runs with its own (leave out --set with --plugin)";
        return false;
    }
    // With three or more positional words, the first extra one is named, e.g. "too many arguments:
    // extra.wav".
    if (positional.size() != 2) {
        error =
            positional.size() < 2 ? "IN.wav and OUT.wav expected" : "too many arguments: " + positional[2];
        return false;
    }
    options.input = positional[0];
    options.output = positional[1];
    return true;
}

} // namespace ostrel::render
