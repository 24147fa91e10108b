#pragma once
// The plug-in path of ostrel-render: a VST 3 bundle, or an AAX bundle (a path ending in
// ".aaxplugin"), loaded and driven by its test host as a host does (stereo, 32-bit, the block size
// of the options), an optional silent lead-in, then the audio in blocks. The plug-in runs with its
// own defaults.
#include "tools/ostrel-render/AudioFile.h"
#include "tools/ostrel-render/EngineRenderer.h"
#include "tools/ostrel-render/RenderOptions.h"

#include <string>

namespace ostrel::render {

// Renders `in` (mono or stereo; mono goes to both channels) into a stereo `out` through the
// bundle options.plugin. False with a message when the bundle cannot be loaded or refuses to run.
// report.engineRate is the host rate the plug-in runs at; report.peak its output meter's highest
// value.
bool renderThroughPlugin(const AudioData& in, const RenderOptions& options, AudioData& out,
                         RenderReport& report, std::string& error);

} // namespace ostrel::render
