/*
 * Runs the whole render command: parse the options, answer the help requests, read the input,
 * render it through one of three paths, write the output and print a summary. The plug-in path is
 * used when --plugin is given, the bare engine when any --set was given, and the product effect
 * otherwise. The summary reports rate, block size, lead-in, preset, parameters or settings, tail
 * and peak from the RenderReport the chosen path filled.
 */
#include "tools/ostrel-render/RenderCommand.h"

#include "tools/ostrel-render/AudioFile.h"
#include "tools/ostrel-render/EffectRenderer.h"
#include "tools/ostrel-render/EngineRenderer.h"
#include "tools/ostrel-render/EngineSettings.h"
#include "tools/ostrel-render/PluginRenderer.h"
#include "tools/ostrel-render/RenderOptions.h"

#include "core/KVSParameterTable.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace ostrel::render {

namespace {
std::string describe(const AudioData& a) {
    char text[160];
    // Seconds are frames over rate, guarded against a zero rate: 96000 frames at 48000 Hz print as
    // 2.00 s.
    std::snprintf(text, sizeof text, "%s, %d Hz, %zu frames = %.2f s", a.isStereo() ? "stereo" : "mono",
                  a.rate, a.frames(), a.rate > 0 ? static_cast<double>(a.frames()) / a.rate : 0.0);
    return text;
}
} // namespace

int runRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    RenderOptions options;
    std::string error;
    if (!parseRenderOptions(args, options, error)) {
        err << "ostrel-render: " << error << "\n" << renderUsage();
        return 2;
    }
    // Answered before any file is read, in this order, so --help wins over --help-params and
    // --help-settings.
    if (options.help) {
        out << renderUsage();
        return 0;
    }
    if (options.helpParams) {
        out << describeEffectParameters();
        return 0;
    }
    if (options.helpSettings) {
        out << describeEngineSettings();
        return 0;
    }

    AudioData in;
    if (!readAudioFile(options.input, in, error)) {
        err << "ostrel-render: " << error << "\n";
        return 1;
    }
    AudioData rendered;
    RenderReport report;
    if (!options.plugin.empty()) {
        // A bundle that cannot be loaded is a file that could not be read.
        if (!renderThroughPlugin(in, options, rendered, report, error)) {
            err << "ostrel-render: " << error << "\n";
            return 1;
        }
    } else if (options.settings.empty()) {
        if (!renderThroughEffect(in, options, rendered, report, error)) {
            err << "ostrel-render: " << error << "\n";
            return 2;
        }
    } else if (!renderThroughEngine(in, options, rendered, report, error)) {
        err << "ostrel-render: " << error << "\n";
        return 2;
    }
    if (!writeAudioFile(options.output, rendered, error)) {
        err << "ostrel-render: " << error << "\n";
        return 1;
    }

    // The summary is printed only once the output file has been written.
    out << "ostrel-render: " << options.input << " (" << describe(in) << ")\n";
    if (!options.plugin.empty())
        out << "  through the plug-in " << options.plugin << " at " << report.engineRate << " Hz, blocks of "
            << options.block << " frames";
    else if (options.settings.empty())
        out << "  through the product effect at " << report.engineRate << " Hz, blocks of " << options.block
            << " frames";
    else
        out << "  engine at " << report.engineRate << " Hz, blocks of " << options.block << " frames";
    if (options.warmUp)
        out << ", " << report.leadInFrames << " frames of silent lead-in";
    if (options.settings.empty() && options.plugin.empty()) {
        if (!report.preset.empty())
            out << "\n  preset: " << report.preset;
        out << "\n  parameters:";
        if (options.params.empty())
            out << (report.preset.empty() ? " defaults" : " as the preset");
        for (const auto& [name, value] : options.params) {
            int id = 0;
            std::string ignored;
            char shown[32] = "";
            // The value is shown as the product displays it only when the name or id resolves;
            // otherwise the parentheses stay empty. strtod reads the leading number of the value
            // text.
            if (findEffectParameter(name, id, ignored))
                getParameterDisplay(id, std::strtod(value.c_str(), nullptr), shown);
            out << " " << name << "=" << value << " (" << shown << ")";
        }
    } else {
        out << "\n  settings:";
        if (options.settings.empty())
            out << " defaults";
        for (const auto& [name, value] : options.settings)
            out << " " << name << "=" << value;
    }
    out << "\n";
    // tailFrames is zero when the tail rounds to no frames, so --tail 0 prints no tail line.
    if (report.tailFrames > 0)
        out << "  tail: " << options.tailSeconds << " s of silence appended\n";
    char peak[64];
    // Amplitude to decibels: a peak of 0.5 gives -6.0 dBFS, and a peak of zero prints negative
    // infinity.
    std::snprintf(peak, sizeof peak, "%.1f dBFS",
                  report.peak > 0 ? 20.0 * std::log10(report.peak) : -INFINITY);
    out << "  wrote " << options.output << " (" << describe(rendered) << ", 32-bit float), peak " << peak
        << "\n";
    return 0;
}

} // namespace ostrel::render
