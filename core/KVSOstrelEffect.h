#pragma once
// The product's audio processor: owns one reverb engine, maps normalised parameter values to the
// engine's units, hands blocks to it, makes the bypassed copies and answers latency, tail and the
// output meter. Everything runs on the host's audio thread; nothing here allocates, locks or
// calls the host after construction.
//
// Channel arrays hold two entries: [0] left, [1] right; a null right entry means the channel is
// absent (the engine then uses the left input for both channels / writes only the left output).
#include "core/KVSBaseAudioProcessor.h"
#include "core/KVSMasterAudioProcessor.h"

#include <memory>

class KVStessoryDSP;

class KVSOstrelEffect : public KVSBaseAudioProcessor {
public:
    // The receive buffer of the controller's parameter messages.
    static constexpr int kMaxControllerMessageBytes = 1024;
    static constexpr double kMinSampleRate = 44100.0;
    static constexpr double kMaxSampleRate = 768000.0;

    KVSOstrelEffect();
    ~KVSOstrelEffect() override;
    KVSOstrelEffect(const KVSOstrelEffect&) = delete;
    KVSOstrelEffect& operator=(const KVSOstrelEffect&) = delete;

    void processFloat(float** inputs, float** outputs, int frames) override;
    void processDouble(double** inputs, double** outputs, int frames) override;
    void processBypassedFloat(float** inputs, float** outputs, int frames) override;
    void processBypassedDouble(double** inputs, double** outputs, int frames) override;
    int getLatencySamples() override;
    int getTailSamples() override;
    bool setSampleRate(double rate) override;
    void reset() override;
    bool canProcessFloat() override;
    bool canProcessDouble() override;
    // Values outside 0..1 (NaN included) are taken as the nearest end of the range (NaN as 0).
    void setParameter(int id, double value) override;
    bool getOutputParameter(int id, double* value) override;
    // A parameter message: 8 bytes not read, kind 9 at byte 8, a signed record count at byte 9,
    // then 16-byte records (int32 id, 4 bytes not read, double value), little-endian. Records are
    // applied in order while they lie within the bytes received (at most 1024). Answers false for
    // a message that does not fit (under 10 bytes, over 1024 bytes, or announcing records beyond
    // its end); a message of another kind or without records changes nothing and answers true.
    bool receiveControllerData(const void* data, int size) override;

    // The adapter's host services; borrowed, the effect makes no call through them.
    void setHostLink(KVSMasterAudioProcessor* link) { hostLink = link; }
    KVSMasterAudioProcessor* getHostLink() const { return hostLink; }

    double getSampleRate() const { return sampleRate; }
    const KVStessoryDSP& getEngine() const { return *engine; }

private:
    KVSMasterAudioProcessor* hostLink = nullptr;
    double sampleRate = 44100.0;
    double lastSizeValue = 0.5;
    double lastVariationValue = 0.0;
    std::unique_ptr<KVStessoryDSP> engine;
};

// Allocates an effect; the caller owns it and deletes it through KVSBaseAudioProcessor.
KVSOstrelEffect* createProductEffect();
