#pragma once
// The reverb engine. Stereo blocks at the host rate are resampled to a fixed internal rate of
// 44100 Hz, reverberated, resampled back and mixed with the dry input through a three-band
// equaliser, stereo width, an equal-power dry/wet mix and the output gain; the output peak feeds
// a meter.
//
// Every setter takes engine units (Hz, dB, percent, linear gain, milliseconds), clamps its
// argument to its row of kSettingRanges (NaN becomes the low bound) and never fails. A change
// reaches the sound at once (pre-delay, middle band, shelf gains), by a 10 Hz smoothing (mix,
// width, output gain), at the start of the next block (decay, damp, shelf frequencies) or after a
// crossfade of about 15000 host frames in which the wet signal fades out, the reverb memory is
// cleared and the wet signal fades back in (size, variation).
//
// Threading: every call, setters included, comes from one thread (the audio thread), one at a
// time, between blocks. Nothing after construction allocates, locks or does I/O.
#include "dsp/KVSAlignedFloats.h"
#include "dsp/KVSReverbAlgorithm.h"
#include "dsp/KVSbiquadFilter.h"
#include "dsp/KVSiirResamplerFilter.h"

#include <cstddef>

class KVStessoryDSP final {
public:
    static constexpr int kBlockSize = 65536; // the most frames one internal block holds
    static constexpr double kInternalRate = KVSReverbAlgorithm::kRate;
    static constexpr int kCrossfadeFrames = 20000;

    // ---- Setting ranges ----
    // The clamped settings, in the order of their setters.
    enum class Setting {
        sampleRate,
        power,
        preDelay,
        decay,
        diffusion,
        damp,
        blend,
        lowFreq,
        lowGain,
        highFreq,
        highGain,
        midFreq,
        midGain,
        auxLevelA,
        auxLevelB,
        auxBlend,
        auxTime,
        auxValue,
        filterFreq,
        balance,
        mix,
        outputGain,
        size,
        width,
        variation,
    };
    struct SettingRange {
        Setting setting;
        const char* name; // the setter's name without "set", first letter small
        double low, high;
        const char* unit;
    };
    // The one place of each setting's range: its setter clamps with it and the tools show it.
    static constexpr SettingRange kSettingRanges[] = {
        {Setting::sampleRate, "sampleRate", 10000, 800000, "Hz"},
        {Setting::power, "power", 0, 1, "0 or 1"},
        {Setting::preDelay, "preDelay", 0, 1000, "ms"},
        {Setting::decay, "decay", 0, 100, "%"},
        {Setting::diffusion, "diffusion", 0, 100, "%"},
        {Setting::damp, "damp", 0, 100, "%"},
        {Setting::blend, "blend", 0, 1, ""},
        {Setting::lowFreq, "lowFreq", 25, 10000, "Hz"},
        {Setting::lowGain, "lowGain", 0, 2, "linear"},
        {Setting::highFreq, "highFreq", 50, 20000, "Hz"},
        {Setting::highGain, "highGain", 0, 2, "linear"},
        {Setting::midFreq, "midFreq", 100, 10000, "Hz"},
        {Setting::midGain, "midGain", -15, 15, "dB"},
        {Setting::auxLevelA, "auxLevelA", 0, 100, "%"},
        {Setting::auxLevelB, "auxLevelB", 0, 100, "%"},
        {Setting::auxBlend, "auxBlend", 0, 100, "%"},
        {Setting::auxTime, "auxTime", 0.1, 10000, "ms"},
        {Setting::auxValue, "auxValue", 0.1, 10000, ""},
        {Setting::filterFreq, "filterFreq", 50, 10000, "Hz"},
        {Setting::balance, "balance", 0, 100, "%"},
        {Setting::mix, "mix", 0, 100, "% wet"},
        {Setting::outputGain, "outputGain", 0, 4, "linear"},
        {Setting::size, "size", 0.5, 2, "factor"},
        {Setting::width, "width", 0, 1, ""},
        {Setting::variation, "variation", 0, 2, "0, 1 or 2"},
    };
    static constexpr const SettingRange& range(Setting setting) {
        return kSettingRanges[static_cast<int>(setting)];
    }

    KVStessoryDSP();
    ~KVStessoryDSP();
    KVStessoryDSP(const KVStessoryDSP&) = delete;
    KVStessoryDSP& operator=(const KVStessoryDSP&) = delete;

    // ---- Operation table, in slot order ----
    virtual void setSampleRate(double hz); // resets and re-prepares the engine
    virtual void prepare();
    virtual void resetAll();
    virtual void clearState();
    virtual void updatePreDelay();
    virtual void setPower(int on);          // off feeds the reverb silence, the tail decays
    virtual void setAlgorithm(int ignored); // always requests algorithm 2; arms the crossfade
    virtual void setPreDelay(double ms);
    virtual void setDecay(double percent);
    virtual void setDiffusion(double percent);
    virtual void setDamp(double percent);
    virtual void setBlend(double value); // stored only
    virtual void setLowFreq(double hz);
    virtual void setLowGain(double linear);
    virtual void setHighFreq(double hz);
    virtual void setHighGain(double linear);
    virtual void setMidFreq(double hz);
    virtual void setMidGain(double db);
    virtual void setAuxLevelA(double percent); // stored only
    virtual void setAuxLevelB(double percent); // stored only
    virtual void setAuxBlend(double percent);  // stored only
    virtual void setAuxTime(double ms);        // stored only
    virtual void setAuxValue(double value);    // stored only
    virtual void setFilterFreq(double hz);     // stored only
    virtual void setBalance(double percent);   // stored only
    virtual void setMix(double percent);       // percent wet
    virtual void setOutputGain(double linear);
    virtual void setSize(double size); // arms the crossfade
    virtual void setWidth(double width);
    virtual void setVariation(int variation); // arms the crossfade
    virtual void updateAlgorithm0();
    virtual void updateAlgorithm1();
    virtual void updateAlgorithm2();
    virtual void updateAlgorithm3();
    virtual void updateAlgorithm4();
    virtual void updateAlgorithm5();
    virtual void updateAlgorithm6();
    virtual void updateAlgorithm7();
    virtual void updateAlgorithm8();
    virtual void updateAlgorithm9();
    // One block of 32-bit samples. inputs[0]/outputs[0] are the left channel, [1] the right one.
    // The left pointers must be valid for `frames` samples; a null right input means the left input
    // for both channels, a null right output is never written, equal output pointers receive the
    // average of both channels. In place is fine. Blocks above kBlockSize are split internally;
    // frames <= 0 processes nothing.
    virtual void process(const float* const* inputs, float* const* outputs, int frames);
    // The same for 64-bit samples, processed as 32-bit chunks of at most kBlockSize frames.
    virtual void processDouble(const double* const* inputs, double* const* outputs, int frames);

private:
    virtual void runAlgorithm0(const float* const* in, float* const* wet, int count);
    virtual void runAlgorithm1(const float* const* in, float* const* wet, int count);
    virtual void runAlgorithm2(const float* const* in, float* const* wet, int count);
    virtual void runAlgorithm3(const float* const* in, float* const* wet, int count);
    virtual void runAlgorithm4(const float* const* in, float* const* wet, int count);
    virtual void runAlgorithm5(const float* const* in, float* const* wet, int count);
    virtual void runAlgorithm6(const float* const* in, float* const* wet, int count);
    virtual void runAlgorithm7(const float* const* in, float* const* wet, int count);
    virtual void runAlgorithm8(const float* const* in, float* const* wet, int count);
    virtual void runAlgorithm9(const float* const* in, float* const* wet, int count);
    // Host-rate input to internal rate; fills the dry copy; answers the internal sample count.
    virtual int resampleInput(const float* const* inputs, float* const* internal, float* const* dry,
                              int frames);
    // Like renderOutput, but the wet part is weighted by 1.4 and the result is added to the
    // outputs. Nothing calls it; it keeps its place in the table.
    virtual void renderOutputAdding(const float* const* dry, const float* const* wet, float* const* outputs,
                                    int count, int frames);
    // Internal-rate wet back to host rate, crossfade, equaliser, width, mix, gain, meter, write.
    virtual void renderOutput(const float* const* dry, const float* const* wet, float* const* outputs,
                              int count, int frames);

public:
    // Largest output peak since the last read; the per-channel peaks then decay by kMeterDecay.
    virtual double readMeter();

    // ---- Read-only view of the settings (engine units, after clamping) ----
    struct Settings {
        double hostRate = kInternalRate;
        int power = 1;
        int requestedAlgorithm = 2;
        double preDelayMs = 0.0;
        double decay = 50.0;
        double diffusion = 100.0;
        double damp = 50.0;
        double blend = 0.0;
        double lowFreq = 200.0;
        double lowGain = 1.0;
        double highFreq = 4000.0;
        double highGain = 1.0;
        double midFreq = 800.0;
        double midGain = 0.0;
        double auxLevelA = 0.0;
        double auxLevelB = 0.0;
        double auxBlend = 0.0;
        double auxTime = 100.0;
        double auxValue = 100.0;
        double filterFreq = 1000.0;
        double balance = 50.0;
        double mix = 50.0;
        double outputGain = 1.0;
        double sizeTarget = 1.0;
        double widthTarget = 1.0;
        int variationTarget = 0;
    };
    const Settings& settings() const { return clampedSettings; }

    int currentAlgorithm() const { return algorithmInUse; }
    double currentSize() const { return sizeInUse; }
    int currentVariation() const { return variationInUse; }
    int crossfadeCounter() const { return counter; }
    bool takeoverPending() const { return takeoverArmed; }
    float fadeGain() const { return crossfadeGain; }
    bool isDirty() const { return dirty; }

private:
    friend struct KVStessoryDSPProbe; // unit tests look at the block steps and the inner state

    template <bool Adding>
    void renderOutputImpl(const float* const* dry, const float* const* wet, float* const* outputs, int count,
                          int frames);
    // The stages of the output stage in their order, for one segment of a block at a time. Inline:
    // they are defined beside renderOutput and run there.
    struct OutputSegment;
    struct ShelfLanes;
    inline void crossfadeSegment(OutputSegment& seg, int frames);
    inline void convertOutput(OutputSegment& seg, const float* wetL, const float* wetR, int count,
                              int& readIndex);
    inline void smoothControls(OutputSegment& seg);
    inline void followMixLaw(float mix);
    inline ShelfLanes loadShelves() const;
    inline void equaliseAndFade(OutputSegment& seg, ShelfLanes& shelves);
    inline void storeShelves(const ShelfLanes& shelves);
    template <bool Adding>
    inline void mixAndWrite(const OutputSegment& seg, const float* dryL, const float* dryR, float* outL,
                            float* outR);
    void processBlock(const float* const* inputs, float* const* outputs, int frames);
    void runSwitch(int n);
    inline bool crossfadeStep(int frames); // one host frame of the crossfade; true at the takeover
    // Counter back to its armed value, takeover due, algorithm to recompute.
    void armCrossfade();
    void takeOver();
    void zeroWorkBuffers();

    Settings clampedSettings;
    // Float forms read by processing.
    float preDelaySeconds = 0.0f;
    float decayF = 0.5f, diffusionF = 1.0f, dampF = 0.5f;
    float lowFreqF = 200.0f, lowGainF = 1.0f, highFreqF = 4000.0f, highGainF = 1.0f;
    float midFreqF = 800.0f, midGainF = 0.0f;
    float mixTargetF = 0.5f, gainTargetF = 1.0f;

    // Current values and control.
    int algorithmInUse = 0;
    double sizeInUse = 1.0;
    int variationInUse = 0;
    float smoothedMix = 0.0f, smoothedWidth = 0.0f, smoothedGain = 0.0f;
    bool dirty = true;
    int counter = kCrossfadeFrames;
    bool takeoverArmed = true; // armed and not yet taken over
    float crossfadeGain = 0.0f;
    double smoothing = 0.0;

    // Equal-power mix law for the last mix value (the sine and cosine only change with the mix).
    float lawMix = -1.0f, lawWet = 0.0f, lawDry = 1.0f;

    // Output stage.
    float highCoef = 0.0f, lowCoef = 0.0f;
    float midMakeup = 1.0f;
    float highLp[2] = {0.0f, 0.0f};  // high-shelf low-pass memory
    float highOut[2] = {0.0f, 0.0f}; // previous high-shelf output
    float lowHp[2] = {0.0f, 0.0f};   // low-shelf high-pass memory
    KVSbiquadFilter midFilters[2];
    float peak[2] = {0.0f, 0.0f};
    double meterLevel = 0.0;

    // Rate conversion: the last kRingFrames frames on each side, left and right interleaved
    // (ring[2 * index + channel]).
    static constexpr int kRingFrames = 16;
    static constexpr int kRingMask = kRingFrames - 1;
    KVSiirResamplerFilter inputResampler;
    KVSiirResamplerFilter outputResampler;
    alignas(16) double inRing[2 * kRingFrames] = {};
    alignas(16) double outRing[2 * kRingFrames] = {};
    int inPos = 0, outPos = 0;
    double inPhase = 0.0, outPhase = 0.0;
    double resampleStep = 1.0;

    KVSReverbAlgorithm algorithm;

    // Work buffers: internal input, wet and dry pairs, then the 64-bit entry's float conversion.
    KVSAlignedFloats buffers;
    float* internalBuffers[2];
    float* wetBuffers[2];
    float* dryBuffers[2];
    float* convIn[2];
    float* convOut[2];
};
