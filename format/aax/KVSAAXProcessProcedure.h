#pragma once
// The native process procedure: for each instance's context, the transport into the host link's
// time info, the sample rate, the port values and the pending values to the processor, the latency
// into field 26, the messages through field 29, one block of 32-bit audio (or its bypassed copy)
// and the meters. Audio thread: no allocation, no locks; denormals are flushed for the call.
//
// Three variants are registered, one per component; they differ only in the channels they hand on.
// The template takes any processor type with KVSBaseAudioProcessor's calls and setHostLink, built
// in the instance's field 28.
#include "core/KVSBaseAudioProcessor.h"
#include "core/KVSHostDenormalGuard.h"
#include "format/aax/KVSAAXContext.h"
#include "format/aax/sdk/AAX_ITransport.h"

namespace Korvalis {

void AAX_CALLBACK KVSAAXProcessProcedureMonoToMono(void* const instancesBegin[], const void* instancesEnd);
void AAX_CALLBACK KVSAAXProcessProcedureStereoToStereo(void* const instancesBegin[],
                                                       const void* instancesEnd);
void AAX_CALLBACK KVSAAXProcessProcedureMonoToStereo(void* const instancesBegin[], const void* instancesEnd);

namespace aaxprocess {
constexpr int kChannelTableSize = 24;

// The transport of the block: tempo, sample position, ppq position and the playing flags.
void updateTimeInfo(KVSHostTimeInfo& info, const AAX_ITransport& transport);
// The sample rate, port values and pending values to the processor, its latency into field 26.
void prepareBlock(KVSAAXContext& context, KVSBaseAudioProcessor& processor);
// The controller's message to the processor, and the processor's waiting message on to field 29.
void exchangeMessages(KVSAAXContext& context, KVSBaseAudioProcessor& processor,
                      KVS_AAX_MasterAudioEffectWrapper& hostLink);
// The two peak meters and the custom meters after the block.
void updateMeters(KVSAAXContext& context, KVSBaseAudioProcessor& processor, float* const* inputs,
                  float* const* outputs, int frames);
} // namespace aaxprocess

template <class Processor, int kInputChannels, int kOutputChannels>
void processAAXInstance(KVSAAXContext& context) {
    static_assert(kInputChannels >= 1 && kInputChannels <= 2 && kOutputChannels >= 1 && kOutputChannels <= 2);
    if (!context.processState || !context.processor || !context.lastSampleRate || !context.latency ||
        !context.messages || !context.bufferLength || !context.sampleRate)
        return;
    Processor& processor = *static_cast<Processor*>(context.processor);
    KVS_AAX_MasterAudioEffectWrapper& hostLink = *KVSAAXProcessState::hostLink(context.processState);

    const bool bypassed = context.bypass && *context.bypass != 0;
    const int frames = *context.bufferLength;
    float* inputs[aaxprocess::kChannelTableSize] = {};
    float* outputs[aaxprocess::kChannelTableSize] = {};
    for (int c = 0; c < kInputChannels; ++c)
        inputs[c] = context.inputs ? context.inputs[c] : nullptr;
    for (int c = 0; c < kOutputChannels; ++c)
        outputs[c] = context.outputs ? context.outputs[c] : nullptr;

    if (context.transport)
        if (AAX_ITransport* transport = context.transport->GetTransport())
            aaxprocess::updateTimeInfo(hostLink.timeInfo, *transport);
    aaxprocess::prepareBlock(context, processor);
    processor.setHostLink(&hostLink);
    aaxprocess::exchangeMessages(context, processor, hostLink);

    if (frames > 0 && inputs[0] && outputs[0]) {
        if (bypassed)
            processor.processBypassedFloat(inputs, outputs, frames);
        else
            processor.processFloat(inputs, outputs, frames);
    }
    aaxprocess::updateMeters(context, processor, inputs, outputs, frames);
}

template <class Processor, int kInputChannels, int kOutputChannels>
void processAAXInstances(void* const instancesBegin[], const void* instancesEnd) {
    KVSHostDenormalGuard denormals;
    void* const* end = static_cast<void* const*>(instancesEnd);
    for (void* const* walk = instancesBegin; walk && walk < end; ++walk)
        if (*walk)
            processAAXInstance<Processor, kInputChannels, kOutputChannels>(
                *static_cast<KVSAAXContext*>(*walk));
}

} // namespace Korvalis
