#pragma once
// The engine path of ostrel-render, kept thin: a new engine set up the way the product sets up its
// own (algorithm, settings, then the rate), an optional silent lead-in, then the audio in blocks.
#include "tools/ostrel-render/AudioFile.h"
#include "tools/ostrel-render/RenderLoop.h"
#include "tools/ostrel-render/RenderOptions.h"

#include <string>

namespace ostrel::render {

// Renders `in` (mono or stereo) into a stereo `out`. False with a message when a setting is wrong.
bool renderThroughEngine(const AudioData& in, const RenderOptions& options, AudioData& out,
                         RenderReport& report, std::string& error);

} // namespace ostrel::render
