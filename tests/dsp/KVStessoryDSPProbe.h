#pragma once
// Test access to the engine's block steps and inner state.
#include "dsp/KVStessoryDSP.h"

struct KVStessoryDSPProbe {
    static int resampleInput(KVStessoryDSP& d, const float* const* in, int frames) {
        return d.resampleInput(in, d.mInternal, d.mDry, frames);
    }
    static void renderOutputAdding(KVStessoryDSP& d, const float* const* dry, const float* const* wet,
                                   float* const* out, int count, int frames) {
        d.renderOutputAdding(dry, wet, out, count, frames);
    }
    static void renderOutput(KVStessoryDSP& d, const float* const* dry, const float* const* wet,
                             float* const* out, int count, int frames) {
        d.renderOutput(dry, wet, out, count, frames);
    }
    static const float* internal(const KVStessoryDSP& d, int c) { return d.mInternal[c]; }
    static const float* dry(const KVStessoryDSP& d, int c) { return d.mDry[c]; }
    static double smoothing(const KVStessoryDSP& d) { return d.mSmoothing; }
    static double step(const KVStessoryDSP& d) { return d.mStep; }
    static float midMakeup(const KVStessoryDSP& d) { return d.mMidMakeup; }
    static const KVSbiquadFilter& mid(const KVStessoryDSP& d, int c) { return d.mMid[c]; }
    static const KVSiirResamplerFilter& inputResampler(const KVStessoryDSP& d) { return d.mInputResampler; }
};
