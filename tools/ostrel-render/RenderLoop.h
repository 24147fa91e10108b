#pragma once
// What the three render paths share: the silent lead-in before the input, the output sized for the
// input and its tail, and the block loop that feeds the input and then silence.
#include "tools/ostrel-render/AudioFile.h"
#include "tools/ostrel-render/RenderOptions.h"

#include <cstddef>
#include <functional>
#include <string>

class KVStessoryDSP;

namespace ostrel::render {

struct RenderReport {
    double engineRate = 0;        // the rate the engine runs at after its own clamping
    std::size_t leadInFrames = 0; // silence processed (and dropped) before the input
    std::size_t tailFrames = 0;
    double peak = 0;    // the engine's meter over the output
    std::string preset; // the preset loaded, as the summary names it; "" for none
};

// One process call of a render path: a stereo input pair, a stereo output pair, the frames.
using RenderBlockFn = std::function<void(float** inputs, float** outputs, int frames)>;

// Processes blocks of silence while more() holds and fewer than limit frames went through; the
// frames count as the report's lead-in, their output is dropped.
void runLeadIn(int block, std::size_t limit, const std::function<bool()>& more, RenderReport& report,
               const RenderBlockFn& process);

// A new engine holds the reverb back during its first crossfade; a host has long finished it before
// playback starts. Lead-in until the wet path is fully open, for ten seconds at the most.
void leadInUntilWetOpen(const KVStessoryDSP& engine, double rate, int block, RenderReport& report,
                        const RenderBlockFn& process);

// Sizes `out` for the input and a tail of options.tailSeconds at rate (recorded in the report),
// then processes the input followed by silence in blocks of options.block frames into it. Both
// input buffers are filled: a mono input stands on the right as well.
void renderInBlocks(const AudioData& in, const RenderOptions& options, double rate, AudioData& out,
                    RenderReport& report, const RenderBlockFn& process);

} // namespace ostrel::render
