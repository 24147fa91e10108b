/*
 * Drives a render path's process callback. A lead-in loop pushes blocks of silence and throws
 * their output away. The block loop then feeds the input, followed by silence for the tail,
 * straight into the output buffers. Callers run the lead-in first and then renderInBlocks, both
 * with the same callback and report.
 */
#include "tools/ostrel-render/RenderLoop.h"

#include "dsp/KVStessoryDSP.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ostrel::render {

void runLeadIn(int block, std::size_t limit, const std::function<bool()>& more, RenderReport& report,
               const RenderBlockFn& process) {
    const std::size_t frames = static_cast<std::size_t>(block);
    std::vector<float> silenceL(frames, 0.0f), silenceR(frames, 0.0f), scratchL(frames), scratchR(frames);
    float* inPair[2] = {silenceL.data(), silenceR.data()};
    float* outPair[2] = {scratchL.data(), scratchR.data()};
    // more() is asked before each block, and whole blocks are counted, so the lead-in may pass
    // limit by up to one block less a frame.
    while (more() && report.leadInFrames < limit) {
        process(inPair, outPair, block);
        report.leadInFrames += frames;
    }
}

void leadInUntilWetOpen(const KVStessoryDSP& engine, double rate, int block, RenderReport& report,
                        const RenderBlockFn& process) {
    const auto opening = [&engine] {
        return engine.takeoverPending() || engine.crossfadeCounter() > 0 || engine.fadeGain() < 1.0f;
    };
    // The cap is ten seconds of frames at the truncated rate, e.g. 441000 frames at 44100 Hz.
    runLeadIn(block, static_cast<std::size_t>(rate) * 10, opening, report, process);
}

void renderInBlocks(const AudioData& in, const RenderOptions& options, double rate, AudioData& out,
                    RenderReport& report, const RenderBlockFn& process) {
    // Rounded to whole frames: 2.5 s at 48000 Hz adds 120000.
    report.tailFrames = static_cast<std::size_t>(std::llround(options.tailSeconds * rate));
    const std::size_t total = in.frames() + report.tailFrames;
    out = AudioData{};
    out.rate = static_cast<int>(std::lround(rate));
    out.left.assign(total, 0.0f);
    out.right.assign(total, 0.0f);

    const std::size_t frames = static_cast<std::size_t>(options.block);
    std::vector<float> inL(frames), inR(frames);
    float* inPair[2] = {inL.data(), inR.data()};
    // The last block is short: 1000 frames in blocks of 512 go as 512 then 488. The output
    // pointers point straight into out, so nothing is copied back.
    for (std::size_t at = 0; at < total; at += frames) {
        const std::size_t n = std::min(frames, total - at);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t k = at + i;
            inL[i] = k < in.frames() ? in.left[k] : 0.0f;
            inR[i] = k < in.frames() ? (in.isStereo() ? in.right[k] : in.left[k]) : 0.0f;
        }
        float* outPair[2] = {out.left.data() + at, out.right.data() + at};
        process(inPair, outPair, static_cast<int>(n));
    }
}

} // namespace ostrel::render
