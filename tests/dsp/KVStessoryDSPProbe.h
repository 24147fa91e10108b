/*
 * Gives tests static access to the engine's block steps and inner state. The accessors only read,
 * through const references, while the three forwarding calls run the real step and so change the
 * engine's buffers and filter state just as processing would. That makes the order of calls
 * matter.
 */
#pragma once
// Test access to the engine's block steps and inner state.
#include "dsp/KVStessoryDSP.h"

struct KVStessoryDSPProbe {
    // Writes into the engine's own internal and dry buffers, so internal() and dry() then show
    // what this call produced; returns the number of internal samples made.
    static int resampleInput(KVStessoryDSP& d, const float* const* in, int frames) {
        return d.resampleInput(in, d.internalBuffers, d.dryBuffers, frames);
    }
    static void renderOutputAdding(KVStessoryDSP& d, const float* const* dry, const float* const* wet,
                                   float* const* out, int count, int frames) {
        d.renderOutputAdding(dry, wet, out, count, frames);
    }
    static void renderOutput(KVStessoryDSP& d, const float* const* dry, const float* const* wet,
                             float* const* out, int count, int frames) {
        d.renderOutput(dry, wet, out, count, frames);
    }
    static const float* internal(const KVStessoryDSP& d, int c) { return d.internalBuffers[c]; }
    static const float* dry(const KVStessoryDSP& d, int c) { return d.dryBuffers[c]; }
    static double smoothing(const KVStessoryDSP& d) { return d.smoothing; }
    static double step(const KVStessoryDSP& d) { return d.resampleStep; }
    static float midMakeup(const KVStessoryDSP& d) { return d.midMakeup; }
    static const KVSbiquadFilter& mid(const KVStessoryDSP& d, int c) { return d.midFilters[c]; }
    static const KVSiirResamplerFilter& inputResampler(const KVStessoryDSP& d) { return d.inputResampler; }
};
