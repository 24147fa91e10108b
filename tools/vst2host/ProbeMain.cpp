// ostrel-vst2-probe PLUGIN.so: loads a VST 2.4 plug-in the way a host does, describes it, runs a
// second of a test tone through it in both sample widths and saves and restores its state.
#include "tools/vst2host/Vst2Host.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

using namespace ostrel::vst;

namespace {

// kRate is both the rate handed to the plug-in and the rate the tone is built at; kBlock is the
// frame count of every process call.
constexpr float kRate = 48000.0f;
constexpr int kBlock = 512;

// Spells the id highest byte first, so an id whose bytes read 'A', 'B', 'C', 'D' from the top
// prints as ABCD.
std::string fourCharacters(VstInt32 id) {
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8)
        s += static_cast<char>((id >> shift) & 0xff);
    return s;
}

// One second of a decaying 440 Hz tone followed by silence; answers the output's peak and the
// energy in the second half (the tail).
template <class Sample>
bool render(AEffect* e, double* peak, double* tail) {
    // The plug-in gets two-channel pointer arrays into these buffers, which are reused for every
    // block.
    std::vector<Sample> inL(kBlock), inR(kBlock), outL(kBlock), outR(kBlock);
    Sample* in[2] = {inL.data(), inR.data()};
    Sample* out[2] = {outL.data(), outR.data()};
    // Integer division: 48000 / 512 gives 93 blocks, 47616 frames, a little under one second; the
    // tail sum starts at block 93 / 2 = 46.
    const int blocks = int(kRate) / kBlock;
    *peak = 0.0;
    *tail = 0.0;
    for (int b = 0; b < blocks; ++b) {
        for (int i = 0; i < kBlock; ++i) {
            const double t = double(b * kBlock + i) / kRate;
            // The tone sounds only while t is below 0.25 s, the first 12000 frames, ending in
            // block 23. Everything from block 46 on is therefore output after the input fell
            // silent.
            const double tone = t < 0.25 ? 0.5 * std::sin(2.0 * M_PI * 440.0 * t) * std::exp(-t * 8.0) : 0.0;
            inL[i] = inR[i] = Sample(tone);
        }
        // The sample type picks the entry point at compile time: double buffers go to
        // processDoubleReplacing, float buffers to processReplacing.
        if constexpr (std::is_same_v<Sample, double>)
            e->processDoubleReplacing(e, in, out, kBlock);
        else
            e->processReplacing(e, in, out, kBlock);
        for (int i = 0; i < kBlock; ++i) {
            // The first non-finite sample ends the run with false, and the remaining blocks are
            // not processed.
            if (!std::isfinite(double(outL[i])) || !std::isfinite(double(outR[i])))
                return false;
            *peak = std::fmax(*peak, std::fmax(std::fabs(double(outL[i])), std::fabs(double(outR[i]))));
            if (b >= blocks / 2)
                *tail += double(outL[i]) * outL[i] + double(outR[i]) * outR[i];
        }
    }
    return true;
}

// Turns a peak into dBFS: 0.5 gives about -6.0, and zero gives minus infinity.
double decibels(double v) {
    return v > 0.0 ? 20.0 * std::log10(v) : -INFINITY;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PLUGIN.so\n", argv[0]);
        return 2;
    }
    Host host;
    if (!host.load(argv[1])) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], host.error().c_str());
        return 1;
    }
    AEffect* e = host.createEffect();
    if (!e || e->magic != kEffectMagic) {
        std::fprintf(stderr, "%s gives no VST 2.4 effect\n", argv[1]);
        return 1;
    }
    std::printf("%s by %s (%s), version %#x, id '%s'\n", getText(e, effGetEffectName).c_str(),
                getText(e, effGetVendorString).c_str(), getText(e, effGetProductString).c_str(),
                unsigned(dispatch(e, effGetVendorVersion)), fourCharacters(e->uniqueID).c_str());
    std::printf("%d inputs, %d outputs, %d parameters, program \"%s\", %s processing\n", e->numInputs,
                e->numOutputs, e->numParams, getText(e, effGetProgramName).c_str(),
                (e->flags & effFlagsCanDoubleReplacing) ? "32- and 64-bit" : "32-bit");
    for (int id = 0; id < e->numParams; ++id)
        std::printf("  %2d %-9s %s\n", id, getText(e, effGetParamName, id).c_str(),
                    getText(e, effGetParamDisplay, id).c_str());

    // The effect is opened, and sample rate and block size are set, before mains go on; the rate
    // travels in opt, the block size in value.
    dispatch(e, effOpen);
    dispatch(e, effSetSampleRate, 0, 0, nullptr, kRate);
    dispatch(e, effSetBlockSize, 0, kBlock);
    int status = 0;
    // Each width gets its own mains-on, render, mains-off bracket. A failed pass sets exit status
    // 1 without skipping the other pass.
    for (bool doubles : {false, true}) {
        dispatch(e, effMainsChanged, 0, 1);
        double peak = 0.0, tail = 0.0;
        const bool ok = doubles ? render<double>(e, &peak, &tail) : render<float>(e, &peak, &tail);
        dispatch(e, effMainsChanged, 0, 0);
        if (!ok) {
            std::printf("%d-bit processing gave samples that are no numbers\n", doubles ? 64 : 32);
            status = 1;
            continue;
        }
        std::printf(
            "%d-bit: 1 s of a 440 Hz tone at %.0f Hz, %d-frame blocks: peak %.1f dBFS, reverb tail %s\n",
            doubles ? 64 : 32, double(kRate), kBlock, decibels(peak), tail > 0.0 ? "present" : "silent");
    }

    void* data = nullptr;
    // effGetChunk answers the size and sets data to the plug-in's bytes; they are copied into
    // state so effSetChunk receives the host's own copy.
    const VstIntPtr size = dispatch(e, effGetChunk, 0, 0, &data);
    std::vector<unsigned char> state;
    if (size > 0 && data)
        state.assign(static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    // No state counts as a failed restore (-1), so a plug-in that saves nothing ends with exit
    // status 1.
    const VstIntPtr restored = state.empty() ? -1 : dispatch(e, effSetChunk, 0, size, state.data());
    std::printf("state: %ld bytes saved, restored %s\n", long(size),
                restored == 0 ? "fine" : "with an error");
    if (restored != 0)
        status = 1;
    host.closeEffect(e);
    return status;
}
