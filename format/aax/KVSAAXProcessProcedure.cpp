/*
 * Does the per-block work of each AAX instance. processAAXInstance calls updateTimeInfo,
 * prepareBlock, exchangeMessages and updateMeters in that order. These turn the transport into the
 * host link's time info and pass the changed sample rate and port values to the processor. They
 * also apply and consume the values the GUI timer left pending, move controller messages both ways
 * and write the meters after the block. The three exported procedures only pick a channel layout
 * for processAAXInstances.
 */
#include "format/aax/KVSAAXProcessProcedure.h"

#include "core/KVSParameterTable.h"

#include "format/aax/sdk/AAX_ITransport.h"

#include <cmath>
#include <cstring>

namespace Korvalis {

namespace aaxprocess {

namespace {
constexpr std::int32_t kTimeChanged = 1;
constexpr std::int32_t kTimePlaying = 2;
constexpr std::int32_t kTimePpqValid = 0x200;
constexpr std::int32_t kTimeTempoValid = 0x400;
// A custom meter the processor gives no value for; outside the window 0.1..1.1 the GUI reads.
constexpr float kMeterWithoutValue = 1.2345679f;

// Returns the largest absolute sample, or 0 when frames <= 0. fmax returns the other operand when
// one is NaN, so NaN samples do not enter the peak.
float peakOf(const float* samples, int frames) {
    float peak = 0.0f;
    for (int i = 0; i < frames; ++i)
        peak = std::fmax(peak, std::fabs(samples[i]));
    return peak;
}
} // namespace

void updateTimeInfo(KVSHostTimeInfo& info, const AAX_ITransport& transport) {
    double tempo = 0.0;
    std::int64_t sample = 0;
    std::int64_t ticks = 0;
    bool playing = false;
    transport.GetCurrentTempo(&tempo);
    transport.GetCurrentNativeSampleLocation(&sample);
    transport.GetCurrentTickPosition(&ticks);
    transport.IsTransportPlaying(&playing);

    // Starts from the previous flags so that the last block's playing bit can be compared; other
    // bits pass through unchanged.
    std::int32_t flags = info.flags;
    info.tempo = tempo;
    flags |= kTimeTempoValid;
    info.samplePos = static_cast<double>(sample);
    // The division is done in single precision.
    info.ppqPos =
        static_cast<double>(static_cast<float>(ticks) / static_cast<float>(AAX_ITransport::kTicksPerQuarter));
    // A tick position of exactly zero reports no valid ppq.
    flags = ticks != 0 ? flags | kTimePpqValid : flags & ~kTimePpqValid;
    const bool wasPlaying = (flags & kTimePlaying) != 0;
    flags = playing ? flags | kTimePlaying : flags & ~kTimePlaying;
    // Changed is set only on the block where playing flips. For example, a stopped block followed
    // by a playing one sets it, and the next playing block clears it again.
    flags = playing != wasPlaying ? flags | kTimeChanged : flags & ~kTimeChanged;
    info.flags = flags;
}

void prepareBlock(KVSAAXContext& context, KVSBaseAudioProcessor& processor) {
    const float rate = *context.sampleRate;
    if (!(rate == *context.lastSampleRate)) { // NaN counts as a change
        *context.lastSampleRate = rate;
        processor.setSampleRate(static_cast<double>(rate));
    }

    std::atomic<float>* values = KVSAAXProcessState::values(context.processState);
    for (int id = 0; id < kAAXPortCount; ++id) {
        if (!KVSAAXPortFlags[id] || !context.parameters[id])
            continue;
        const float port = *context.parameters[id];
        // The stored copy lets each port value reach the processor once per change instead of
        // every block; a NaN port always counts as changed.
        if (!(port == values[id].load(std::memory_order_relaxed))) {
            values[id].store(port, std::memory_order_relaxed);
            processor.setParameter(id, static_cast<double>(port));
        }
    }
    // A value the timer writes between the load and the exchange stays for the next block.
    for (int id = kNumProgramParameters; id < kNumParameters; ++id) {
        float pending = values[id].load(std::memory_order_acquire);
        // Only non-negative values are applied; a negative value means the slot is empty.
        if (pending >= 0.0f) {
            processor.setParameter(id, static_cast<double>(pending));
            values[id].compare_exchange_strong(pending, kAAXNoPendingValue, std::memory_order_acq_rel);
        }
    }

    // Republished every block, so a latency change reaches readers by the next block.
    context.latency->store(processor.getLatencySamples(), std::memory_order_relaxed);
}

void exchangeMessages(KVSAAXContext& context, KVSBaseAudioProcessor& processor,
                      KVS_AAX_MasterAudioEffectWrapper& hostLink) {
    KVSAAXMessageExchange& messages = *context.messages;
    const std::int64_t length = messages.toProcessorLength.load(std::memory_order_acquire);
    // A nonzero length means a message is waiting. A negative length or one above kMessageBytes is
    // dropped unread. The slot is cleared either way, and the release store frees it only after
    // the read is done.
    if (length != 0) {
        if (length > 0 && length <= KVSAAXMessageExchange::kMessageBytes)
            processor.receiveControllerData(messages.toProcessor, static_cast<int>(length));
        messages.toProcessorLength.store(0, std::memory_order_release);
    }
    hostLink.deliverTo(messages);
}

void updateMeters(KVSAAXContext& context, KVSBaseAudioProcessor& processor, float* const* inputs,
                  float* const* outputs, int frames) {
    float* meters = context.meters;
    if (!meters)
        return;
    // Each block can only raise meters 0 and 1, never lower them; only channel 0 is measured.
    if (frames > 0 && inputs[0])
        meters[0] = std::fmax(meters[0], peakOf(inputs[0], frames));
    if (frames > 0 && outputs[0])
        meters[1] = std::fmax(meters[1], peakOf(outputs[0], frames));
    // Stops at the first -1 in the map, so meters past the last output id keep what they held.
    for (int j = 0; j < kAAXCustomMeterCount && KVSAAXMeterMap[j] != -1; ++j) {
        double value = 0.0;
        // For example, a clamped output of 0.5 is written as 0.6. An id the processor reports no
        // value for gets kMeterWithoutValue, which lies outside the window the GUI reads.
        meters[j + 2] = processor.getOutputParameter(KVSAAXMeterMap[j], &value)
                            ? static_cast<float>(clampOutputValue(value) + kAAXMeterOffset)
                            : kMeterWithoutValue;
    }
}

} // namespace aaxprocess

void AAX_CALLBACK KVSAAXProcessProcedureMonoToMono(void* const instancesBegin[], const void* instancesEnd) {
    processAAXInstances<KVSOstrelEffect, 1, 1>(instancesBegin, instancesEnd);
}

void AAX_CALLBACK KVSAAXProcessProcedureStereoToStereo(void* const instancesBegin[],
                                                       const void* instancesEnd) {
    processAAXInstances<KVSOstrelEffect, 2, 2>(instancesBegin, instancesEnd);
}

void AAX_CALLBACK KVSAAXProcessProcedureMonoToStereo(void* const instancesBegin[], const void* instancesEnd) {
    processAAXInstances<KVSOstrelEffect, 1, 2>(instancesBegin, instancesEnd);
}

} // namespace Korvalis
