#pragma once
// The processor component of the VST 3 plug-in: buses, processing set-up, the audio block with
// parameter changes, bypass, output values and heartbeat, the processor state and the controller's
// messages, around the product effect.
//
// Threads: process runs on the host's audio thread; everything else on its main thread, possibly
// while blocks run. The product effect is only touched by one thread at a time: a restored state
// and the controller's messages wait in lock-free hand-overs for the start of the next block (or
// for setActive / setupProcessing, which never overlap processing).
#include "format/vst3/KVSVST3MessageQueue.h"
#include "format/vst3/KVSVST3StateMailbox.h"
#include "format/vst3/sdk/AudioEffect.h"

#include <atomic>
#include <memory>

class KVSBaseAudioProcessor;

namespace Korvalis {

class KVSVST3MasterAudioEffect;

class KVSVST3EffectWrapper : public Steinberg::Vst::AudioEffect {
public:
    static constexpr int kMaxChannels = 24;
    static constexpr int kCachedValueCount = 16;
    static constexpr int kStateSize = 17 * 8; // 16 program values and the bypass switch

    // The product effect made by createProductEffect.
    KVSVST3EffectWrapper();
    // Takes ownership of the given effect (tests hand in their own).
    explicit KVSVST3EffectWrapper(KVSBaseAudioProcessor* effect);
    ~KVSVST3EffectWrapper() override;

    //---IPluginBase
    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) SMTG_OVERRIDE;
    //---IComponent
    Steinberg::tresult PLUGIN_API setActive(Steinberg::TBool state) SMTG_OVERRIDE;
    // Also tells the controller the values it took ("ProcRestored").
    Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* state) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* state) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API setIoMode(Steinberg::Vst::IoMode mode) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API getRoutingInfo(Steinberg::Vst::RoutingInfo& inInfo,
                                                 Steinberg::Vst::RoutingInfo& outInfo) SMTG_OVERRIDE;
    //---IConnectionPoint: the controller's bytes for the product effect, and the values of a
    // restored controller state, taken like a restored processor state
    Steinberg::tresult PLUGIN_API notify(Steinberg::Vst::IMessage* message) SMTG_OVERRIDE;
    //---IAudioProcessor
    Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs,
                                                     Steinberg::int32 numIns,
                                                     Steinberg::Vst::SpeakerArrangement* outputs,
                                                     Steinberg::int32 numOuts) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 symbolicSampleSize) SMTG_OVERRIDE;
    Steinberg::uint32 PLUGIN_API getLatencySamples() SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API setProcessing(Steinberg::TBool state) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) SMTG_OVERRIDE;
    Steinberg::uint32 PLUGIN_API getTailSamples() SMTG_OVERRIDE;
    //---IProcessContextRequirements
    Steinberg::uint32 PLUGIN_API getProcessContextRequirements() SMTG_OVERRIDE;

    // What the wrapper holds, for tests.
    double cachedValue(int id) const { return cachedValues[id].load(std::memory_order_relaxed); }
    int bypassState() const { return bypass.load(std::memory_order_relaxed); }
    double heartbeatValue() const { return heartbeat; }
    int inputChannelCount() const { return inputChannels; }
    int outputChannelCount() const { return outputChannels; }
    const Steinberg::Vst::ProcessSetup& currentSetup() const { return processSetup; }
    KVSVST3MasterAudioEffect* masterAudioEffect() const { return master.get(); }

    OBJ_METHODS(KVSVST3EffectWrapper, AudioEffect)
    REFCOUNT_METHODS(AudioEffect)

private:
    void construct(KVSBaseAudioProcessor* effect);
    void resetProcessingState();
    // A processor state taken on the main thread: cached for getState, handed to the audio thread.
    // False, with nothing taken, when the state is not complete.
    bool takeState(Steinberg::IBStream* state, KVSVST3StatePacket& packet);
    // The hand-overs from the main thread, on the thread that may touch the effect.
    void applyPending();
    void applyParameterChanges(Steinberg::Vst::IParameterChanges* changes);
    void processAudio(Steinberg::Vst::ProcessData& data);
    void sendOutputValues(Steinberg::Vst::IParameterChanges* changes);

    std::atomic<double> cachedValues[kCachedValueCount];
    // The effect borrows the master as its host link: it goes first.
    std::unique_ptr<KVSVST3MasterAudioEffect> master;
    std::unique_ptr<KVSBaseAudioProcessor> effect;
    std::atomic<Steinberg::int32> bypass{0};
    double heartbeat = 0.0;
    Steinberg::int32 inputChannels = 1;
    Steinberg::int32 outputChannels = 1;
    float* inputs32[kMaxChannels];
    float* outputs32[kMaxChannels];
    double* inputs64[kMaxChannels];
    double* outputs64[kMaxChannels];

    KVSVST3StateMailbox stateMailbox;
    KVSVST3MessageQueue messages;
};

// Bypass from a normalised value: on from 0.5; NaN is off and the value is clamped to 0..1 first.
Steinberg::int32 bypassFromValue(double value);

// Reads a processor state as the processor and the controller take it: false, with nothing to
// take, when it ends within its 16 values; the older form without bypass gives bypass off.
// apply marks the values within 0..1; bypass comes clamped to 0..1, NaN as 0.
bool readProcessorState(Steinberg::IBStream* state, KVSVST3StatePacket& packet);

} // namespace Korvalis
