/*
 * The VST 3 processor half of the plug-in: it wraps a product audio processor, feeds it the host's
 * parameter changes on the audio thread, runs its 32- or 64-bit processing (normal or bypassed) on
 * one main bus, and reports output parameters and a heartbeat back. State is a flat row of doubles
 * (the cached parameter values, then bypass). The main thread keeps the atomic cachedValues and
 * bypass current and hands restored values to the audio thread through stateMailbox. Controller
 * byte messages wait in the messages queue. applyPending drains both at the start of every process
 * call, and again in setupProcessing and setActive.
 */
#include "format/vst3/KVSVST3EffectWrapper.h"

#include "format/vst3/KVSVST3ClassIds.h"
#include "format/vst3/KVSVST3MasterAudioEffect.h"
#include "format/vst3/KVSVST3Messages.h"
#include "format/vst3/KVSVST3StreamIO.h"

#include "core/KVSBaseAudioProcessor.h"
#include "core/KVSHostDenormalGuard.h"
#include "core/KVSOstrelEffect.h"
#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"

#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"
#include "public.sdk/source/common/memorystream.h"

#include <cmath>
#include <cstring>
#include <memory>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace Korvalis {

namespace {
constexpr int kLastParameterId = kNumParameters - 1; // ids 0..44 may carry output values
// Added once per block that has output changes; after passing 1.0 it wraps to 0.0, so the value
// cycles roughly every thousand blocks.
constexpr double kHeartbeatStep = 0.001;

// NaN fails both comparisons, so it counts as not normalised.
bool isNormalised(double value) {
    return value >= 0.0 && value <= 1.0;
}

double clampBypassValue(double value) {
    if (std::isnan(value) || value < 0.0)
        return 0.0;
    return value > 1.0 ? 1.0 : value;
}

// The host's channels of a bus in a table of `size` entries: null past `available` or without
// buffers.
template <typename Sample>
void takeChannels(Sample** table, int32 size, int32 available, Sample** host) {
    for (int32 c = 0; c < size; ++c)
        table[c] = c < available && host ? host[c] : nullptr;
}

// Counts the set bits by clearing the lowest one per pass; an arrangement with two speaker bits
// gives 2.
int32 countSpeakers(SpeakerArrangement arrangement) {
    int32 count = 0;
    for (uint64 bits = static_cast<uint64>(arrangement); bits != 0; bits &= bits - 1)
        ++count;
    return count;
}

// One point at sample offset 0; when the host offers no queue for the id, the value is dropped.
void sendValue(IParameterChanges* changes, ParamID id, double value) {
    int32 queueIndex = 0;
    if (IParamValueQueue* queue = changes->addParameterData(id, queueIndex)) {
        int32 pointIndex = 0;
        queue->addPoint(0, value, pointIndex);
    }
}
} // namespace

// Rounds the clamped value to the nearest integer: 0.49 gives 0 and 0.5 gives 1.
int32 bypassFromValue(double value) {
    return static_cast<int32>(clampBypassValue(value) + 0.5);
}

// Fails only when one of the leading values cannot be read; the trailing bypass is optional.
bool readProcessorState(IBStream* state, KVSVST3StatePacket& packet) {
    for (int i = 0; i < KVSVST3StatePacket::kValueCount; ++i)
        if (!readDouble(state, packet.values[i]))
            return false;

    // The older form ends after the 16 values: bypass off.
    double bypassValue = 0.0;
    // A missing bypass value is not an error.
    if (!readDouble(state, bypassValue))
        bypassValue = 0.0;
    packet.bypass = clampBypassValue(bypassValue);

    // Only normalised values are taken; others (the -1.0 of a never-set parameter, NaN, damaged
    // values) leave their parameter as it is.
    for (int i = 0; i < KVSVST3StatePacket::kValueCount; ++i)
        packet.apply[i] = isNormalised(packet.values[i]);
    return true;
}

// The product effect comes from createProductEffect; the other constructor takes one from the
// caller.
KVSVST3EffectWrapper::KVSVST3EffectWrapper() {
    construct(createProductEffect());
}

KVSVST3EffectWrapper::KVSVST3EffectWrapper(KVSBaseAudioProcessor* productEffect) {
    construct(productEffect);
}

// Defaults until the host's setupProcessing: realtime, 32-bit, 1024-sample blocks, 44.1 kHz.
void KVSVST3EffectWrapper::construct(KVSBaseAudioProcessor* productEffect) {
    processSetup.processMode = kRealtime;
    processSetup.symbolicSampleSize = kSample32;
    processSetup.maxSamplesPerBlock = 1024;
    processSetup.sampleRate = 44100.0;
    setControllerClass(kVST3ControllerClassId);
    processContextRequirements = 0;

    // Nothing is left behind when a step throws: the effect is owned before the next allocation.
    effect.reset(productEffect);
    master = std::make_unique<KVSVST3MasterAudioEffect>(this);
    // Only a KVSOstrelEffect gets the host link; other processors run without one.
    if (auto* product = dynamic_cast<KVSOstrelEffect*>(effect.get()))
        product->setHostLink(master.get());

    bypass.store(0);
    heartbeat = 0.0;
    inputChannels = 1;
    outputChannels = 1;
    resetProcessingState();
    // -1.0 marks a value that was never set. getState writes it as is, and readProcessorState then
    // rejects it as not normalised, so a restore leaves that parameter alone.
    for (auto& value : cachedValues)
        value.store(-1.0);
}

KVSVST3EffectWrapper::~KVSVST3EffectWrapper() = default;

// Clears the 32- and 64-bit channel tables that processAudio fills each block.
void KVSVST3EffectWrapper::resetProcessingState() {
    for (int i = 0; i < kMaxChannels; ++i) {
        inputs32[i] = nullptr;
        outputs32[i] = nullptr;
        inputs64[i] = nullptr;
        outputs64[i] = nullptr;
    }
}

tresult PLUGIN_API KVSVST3EffectWrapper::initialize(FUnknown* context) {
    const tresult result = AudioEffect::initialize(context);
    // The process context is cleared even when the base initialisation fails.
    master->setProcessContext(nullptr);
    if (result == kResultOk) {
        // One stereo main input and one stereo main output.
        addAudioInput(STR16("AudioInput"), SpeakerArr::kStereo, kMain, BusInfo::kDefaultActive);
        addAudioOutput(STR16("AudioOutput"), SpeakerArr::kStereo, kMain, BusInfo::kDefaultActive);
        resetProcessingState();
    }
    return result;
}

// Accepts exactly one input and one output bus with the same arrangement and at most kMaxChannels
// speakers. Stereo in and out gives 2 and 2 and reaches the base class; mono in with stereo out is
// refused.
tresult PLUGIN_API KVSVST3EffectWrapper::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                            SpeakerArrangement* outputs, int32 numOuts) {
    resetProcessingState();
    if (numIns < 1 || numOuts < 1 || !inputs || !outputs)
        return kResultFalse;
    resetProcessingState();
    inputChannels = 1;
    outputChannels = 1;

    const int32 ins = countSpeakers(inputs[0]);
    const int32 outs = countSpeakers(outputs[0]);
    // A refusal from here leaves both channel counts at 1.
    if (ins > kMaxChannels || outs > kMaxChannels || numIns != 1 || numOuts != numIns ||
        inputs[0] != outputs[0])
        return kResultFalse;

    inputChannels = ins;
    outputChannels = outs;
    return AudioEffect::setBusArrangements(inputs, numIns, outputs, numOuts);
}

// Pending state and messages reach the effect before it is reset. Mode, block size and rate are
// kept even when the sample size is refused; the rate reaches the effect at setActive.
tresult PLUGIN_API KVSVST3EffectWrapper::setupProcessing(ProcessSetup& setup) {
    master->setProcessContext(nullptr);
    applyPending();
    if (effect)
        effect->reset();
    resetProcessingState();

    processSetup.processMode = setup.processMode;
    processSetup.maxSamplesPerBlock = setup.maxSamplesPerBlock;
    processSetup.sampleRate = setup.sampleRate;
    if (canProcessSampleSize(setup.symbolicSampleSize) != kResultTrue)
        return kResultFalse;
    processSetup.symbolicSampleSize = setup.symbolicSampleSize;
    return kResultOk;
}

// Runs the same way for activation and deactivation: pending values, then the current sample rate,
// then a reset.
tresult PLUGIN_API KVSVST3EffectWrapper::setActive(TBool /*state*/) {
    master->setProcessContext(nullptr);
    applyPending();
    if (effect) {
        effect->setSampleRate(processSetup.sampleRate);
        effect->reset();
    }
    resetProcessingState();
    return kResultOk;
}

// Whether a sample size works depends on the product effect's float or double ability.
tresult PLUGIN_API KVSVST3EffectWrapper::canProcessSampleSize(int32 symbolicSampleSize) {
    if (!effect)
        return kResultFalse;
    if (symbolicSampleSize == kSample32)
        return effect->canProcessFloat() ? kResultTrue : kResultFalse;
    if (symbolicSampleSize == kSample64)
        return effect->canProcessDouble() ? kResultTrue : kResultFalse;
    return kResultFalse;
}

uint32 PLUGIN_API KVSVST3EffectWrapper::getLatencySamples() {
    if (!effect)
        return 0;
    const int latency = effect->getLatencySamples();
    // A negative latency is reported as 0.
    return latency > 0 ? static_cast<uint32>(latency) : 0;
}

uint32 PLUGIN_API KVSVST3EffectWrapper::getTailSamples() {
    if (!effect)
        return 0;
    const int tail = effect->getTailSamples();
    // A negative tail from the effect means an infinite tail.
    return tail < 0 ? kInfiniteTail : static_cast<uint32>(tail);
}

tresult PLUGIN_API KVSVST3EffectWrapper::setProcessing(TBool /*state*/) {
    return kNotImplemented;
}

tresult PLUGIN_API KVSVST3EffectWrapper::setIoMode(IoMode /*mode*/) {
    return kNotImplemented;
}

tresult PLUGIN_API KVSVST3EffectWrapper::getRoutingInfo(RoutingInfo& /*inInfo*/, RoutingInfo& /*outInfo*/) {
    return kNotImplemented;
}

uint32 PLUGIN_API KVSVST3EffectWrapper::getProcessContextRequirements() {
    return 0;
}

//------------------------------------------------------------------------------------------------
// Audio thread

void KVSVST3EffectWrapper::applyPending() {
    // Takes at most one restored packet: only flagged values are set, bypass always is. Then every
    // queued controller message goes to the effect, in arrival order.
    if (!effect)
        return;
    if (const KVSVST3StatePacket* state = stateMailbox.take()) {
        for (int id = 0; id < KVSVST3StatePacket::kValueCount; ++id)
            if (state->apply[id])
                effect->setParameter(id, state->values[id]);
        effect->setParameter(kParamBypass, state->bypass);
    }
    messages.drain([this](const void* data, int size) { effect->receiveControllerData(data, size); });
}

// Each parameter takes the last point of its queue. Bypass is also kept, rounded, in the atomic
// that processAudio reads. The effect gets the raw value. Ids below kCachedValueCount are cached
// for getState.
void KVSVST3EffectWrapper::applyParameterChanges(IParameterChanges* changes) {
    const int32 queues = changes->getParameterCount();
    for (int32 i = 0; i < queues; ++i) {
        IParamValueQueue* queue = changes->getParameterData(i);
        if (!queue)
            continue;
        // Sample offsets are not used: each parameter takes its last value of the block.
        int32 offset = 0;
        ParamValue value = 0.0;
        if (queue->getPoint(queue->getPointCount() - 1, offset, value) != kResultTrue)
            continue;
        const ParamID id = queue->getParameterId();
        if (id == static_cast<ParamID>(kParamBypass))
            bypass.store(bypassFromValue(value), std::memory_order_relaxed);
        if (effect)
            effect->setParameter(static_cast<int>(id), value);
        if (id < static_cast<ParamID>(kCachedValueCount))
            cachedValues[id].store(value, std::memory_order_relaxed);
    }
}

void KVSVST3EffectWrapper::processAudio(ProcessData& data) {
    // Only the first input and output bus carry audio.
    AudioBusBuffers& in = data.inputs[0];
    AudioBusBuffers& out = data.outputs[0];
    out.silenceFlags = 0;

    // The accepted arrangement's channels; a bus that carries fewer hands in only those, the rest
    // of the table stays null.
    const int32 ins = in.numChannels < inputChannels ? in.numChannels : inputChannels;
    const int32 outs = out.numChannels < outputChannels ? out.numChannels : outputChannels;
    const bool on = bypass.load(std::memory_order_relaxed) != 0;

    // 64-bit buffers only when the host says so for this call; otherwise 32-bit.
    if (data.symbolicSampleSize == kSample64) {
        takeChannels(inputs64, inputChannels, ins, in.channelBuffers64);
        takeChannels(outputs64, outputChannels, outs, out.channelBuffers64);
        // The effect needs a first input and output channel; without them there is no audio.
        if (!inputs64[0] || !outputs64[0])
            return;
        if (on)
            effect->processBypassedDouble(inputs64, outputs64, data.numSamples);
        else
            effect->processDouble(inputs64, outputs64, data.numSamples);
    } else {
        takeChannels(inputs32, inputChannels, ins, in.channelBuffers32);
        takeChannels(outputs32, outputChannels, outs, out.channelBuffers32);
        if (!inputs32[0] || !outputs32[0])
            return;
        if (on)
            effect->processBypassedFloat(inputs32, outputs32, data.numSamples);
        else
            effect->processFloat(inputs32, outputs32, data.numSamples);
    }
}

// Only ids marked as output in the parameter table and reported by the effect are sent, clamped.
// The heartbeat goes out every block, as id kParamHeartbeat.
void KVSVST3EffectWrapper::sendOutputValues(IParameterChanges* changes) {
    for (int id = 0; id <= kLastParameterId; ++id) {
        if ((getParameterFlags(id) & kParamFlagOutput) == 0)
            continue;
        double value = 0.0;
        if (effect->getOutputParameter(id, &value))
            sendValue(changes, static_cast<ParamID>(id), clampOutputValue(value));
    }
    heartbeat += kHeartbeatStep;
    if (heartbeat > 1.0)
        heartbeat = 0.0;
    sendValue(changes, static_cast<ParamID>(kParamHeartbeat), heartbeat);
}

tresult PLUGIN_API KVSVST3EffectWrapper::process(ProcessData& data) {
    // Flushing stays on for the whole call and is undone on return.
    KVSHostDenormalGuard denormals;

    // Restored state is applied before the host's changes, so a change the host sends in this
    // block wins over it.
    applyPending();
    if (data.inputParameterChanges)
        applyParameterChanges(data.inputParameterChanges);

    // A call without buses only carries parameter changes.
    if (data.numInputs == 0 || data.numOutputs == 0 || !data.inputs || !data.outputs)
        return kResultOk;

    // The context is handed on only for calls that carry buses.
    master->setProcessContext(data.processContext);
    if (!effect || data.numSamples < 0)
        return kResultOk;
    processAudio(data);

    if (data.outputParameterChanges)
        sendOutputValues(data.outputParameterChanges);
    return kResultOk;
}

//------------------------------------------------------------------------------------------------
// State and messages (main thread)

tresult PLUGIN_API KVSVST3EffectWrapper::getState(IBStream* state) {
    if (!state)
        return kResultFalse;
    // Layout: kCachedValueCount values, then bypass as 0.0 or 1.0, the same order that
    // readProcessorState reads.
    double values[kCachedValueCount + 1];
    for (int i = 0; i < kCachedValueCount; ++i)
        values[i] = cachedValues[i].load(std::memory_order_relaxed);
    values[kCachedValueCount] = static_cast<double>(bypass.load(std::memory_order_relaxed));
    // A stream that does not take all bytes holds no usable state: say so.
    return writeExact(state, values, kStateSize) ? kResultOk : kResultFalse;
}

// Only flagged values replace cached ones; bypass is stored rounded. The whole packet then waits
// in the mailbox for the audio thread's next applyPending.
bool KVSVST3EffectWrapper::takeState(IBStream* state, KVSVST3StatePacket& packet) {
    if (!state || !readProcessorState(state, packet))
        return false;
    for (int i = 0; i < kCachedValueCount; ++i)
        if (packet.apply[i])
            cachedValues[i].store(packet.values[i], std::memory_order_relaxed);
    bypass.store(bypassFromValue(packet.bypass), std::memory_order_relaxed);
    stateMailbox.post(packet);
    return true;
}

tresult PLUGIN_API KVSVST3EffectWrapper::setState(IBStream* state) {
    KVSVST3StatePacket packet{};
    if (!takeState(state, packet))
        return kResultFalse;
    // The controller takes what the processor now holds: a controller state restored before this
    // one must not leave the two halves apart.
    double values[kCachedValueCount + 1];
    for (int i = 0; i < kCachedValueCount; ++i)
        values[i] = packet.apply[i] ? packet.values[i] : -1.0;
    values[kCachedValueCount] = packet.bypass;
    sendByteMessage(*this, kProcessorRestoredMessage, kRestoredValuesAttribute, values, sizeof values);
    return kResultOk;
}

tresult PLUGIN_API KVSVST3EffectWrapper::notify(IMessage* message) {
    if (!message)
        return kInvalidArgument;
    const void* data = nullptr;
    uint32 size = 0;
    // Controller data is queued for the audio thread. It is refused without an effect, when larger
    // than a queue slot, or when the queue does not take it.
    if (readByteMessage(message, kControllerToProcessorMessage, kControllerDataAttribute, data, size)) {
        if (!effect || size > static_cast<uint32>(KVSVST3MessageQueue::kSlotSize))
            return kResultFalse;
        return messages.push(data, static_cast<int>(size)) ? kResultOk : kResultFalse;
    }
    // These bytes use the processor's state layout, so they go through the same takeState path as
    // setState.
    if (readByteMessage(message, kRestoredValuesMessage, kRestoredValuesAttribute, data, size)) {
        // Read in place; nothing keeps a reference to the stream. Not told back: the controller
        // holds these values already.
        MemoryStream state(const_cast<void*>(data), static_cast<TSize>(size));
        KVSVST3StatePacket packet{};
        return takeState(&state, packet) ? kResultOk : kResultFalse;
    }
    // Any other message goes to the base class.
    return AudioEffect::notify(message);
}

} // namespace Korvalis
