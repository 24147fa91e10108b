#pragma once
// The engine path of ostrel-render, kept thin: a new engine set up the way the product sets up its
// own (algorithm, settings, then the rate), an optional silent lead-in, then the audio in blocks.
#include "tools/ostrel-render/AudioFile.h"
#include "tools/ostrel-render/RenderOptions.h"

#include <cstddef>
#include <string>

struct RenderReport {
    double engineRate = 0;        // the rate the engine runs at after its own clamping
    std::size_t leadInFrames = 0; // silence processed (and dropped) before the input
    std::size_t tailFrames = 0;
    double peak = 0;              // the engine's meter over the output
};

// Renders `in` (mono or stereo) into a stereo `out`. False with a message when a setting is wrong.
bool renderThroughEngine(const AudioData& in, const RenderOptions& options, AudioData& out,
                         RenderReport& report, std::string& error);
