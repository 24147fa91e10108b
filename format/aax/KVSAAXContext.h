#pragma once
// The algorithm context of one AAX instance: the fields every component declares, and the
// private-data blocks the parameters object resets and the process procedure and the direct-data
// timer share.
#include "core/KVSOstrelEffect.h"
#include "format/aax/KVSAAXMessageExchange.h"
#include "format/aax/KVSAAXTables.h"
#include "format/aax/KVS_AAX_MasterAudioEffectWrapper.h"
#include "format/aax/sdk/AAX.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class AAX_IMIDINode;

namespace Korvalis {

enum KVSAAXField : AAX_CFieldIndex {
    kAAXFieldBypass = 0,
    kAAXFieldFirstParameter = 1, // ids 0..15 in fields 1..16
    kAAXFieldAudioIn = 17,
    kAAXFieldAudioOut = 18,
    kAAXFieldBufferLength = 19,
    kAAXFieldSampleRate = 20,
    kAAXFieldMeters = 21,
    kAAXFieldMIDIInput = 22,
    kAAXFieldTransport = 24, // 23 is not used
    kAAXFieldProcessState = 25,
    kAAXFieldLatency = 26,
    kAAXFieldLastSampleRate = 27,
    kAAXFieldProcessor = 28,
    kAAXFieldMessages = 29,
    kAAXFieldSpare = 30,
    kAAXFieldCount = 31,
};

struct KVSAAXContext {
    const std::int32_t* bypass;             // 0: non-zero = bypassed
    const float* parameters[kAAXPortCount]; // 1..16: normalised values of ids 0..15
    float* const* inputs;                   // 17
    float* const* outputs;                  // 18
    const std::int32_t* bufferLength;       // 19: frames
    const AAX_CSampleRate* sampleRate;      // 20
    float* meters;                          // 21: kAAXMeterCount values, KVSAAXMeterIds order
    AAX_IMIDINode* midiInput;               // 22: not read
    void* unused;                           // 23
    AAX_IMIDINode* transport;               // 24
    void* processState;                     // 25: KVSAAXProcessState
    std::atomic<std::int32_t>* latency;     // 26: samples, written every block
    float* lastSampleRate;                  // 27: the rate last handed to the processor
    void* processor;                        // 28: the product's processor
    KVSAAXMessageExchange* messages;        // 29
    void* spare;                            // 30
};

static_assert(offsetof(KVSAAXContext, bypass) == kAAXFieldBypass * sizeof(void*));
static_assert(offsetof(KVSAAXContext, parameters) == kAAXFieldFirstParameter * sizeof(void*));
static_assert(offsetof(KVSAAXContext, inputs) == kAAXFieldAudioIn * sizeof(void*));
static_assert(offsetof(KVSAAXContext, outputs) == kAAXFieldAudioOut * sizeof(void*));
static_assert(offsetof(KVSAAXContext, bufferLength) == kAAXFieldBufferLength * sizeof(void*));
static_assert(offsetof(KVSAAXContext, sampleRate) == kAAXFieldSampleRate * sizeof(void*));
static_assert(offsetof(KVSAAXContext, meters) == kAAXFieldMeters * sizeof(void*));
static_assert(offsetof(KVSAAXContext, midiInput) == kAAXFieldMIDIInput * sizeof(void*));
static_assert(offsetof(KVSAAXContext, transport) == kAAXFieldTransport * sizeof(void*));
static_assert(offsetof(KVSAAXContext, processState) == kAAXFieldProcessState * sizeof(void*));
static_assert(offsetof(KVSAAXContext, latency) == kAAXFieldLatency * sizeof(void*));
static_assert(offsetof(KVSAAXContext, lastSampleRate) == kAAXFieldLastSampleRate * sizeof(void*));
static_assert(offsetof(KVSAAXContext, processor) == kAAXFieldProcessor * sizeof(void*));
static_assert(offsetof(KVSAAXContext, messages) == kAAXFieldMessages * sizeof(void*));
static_assert(offsetof(KVSAAXContext, spare) == kAAXFieldSpare * sizeof(void*));
static_assert(sizeof(KVSAAXContext) == kAAXFieldCount * sizeof(void*));

// Below 0 and equal to no port value: after a reset the first block delivers every port value and
// the sample rate, and no pending value (bits 0xbfd53f7d).
constexpr float kAAXUnsetValue = -1.666f;
// A pending value that has been taken.
constexpr float kAAXNoPendingValue = -1.0f;

// Field 25: float values[45] at offset 0 (ids 0..15: the last port value handed to the processor;
// ids 16..44: a value waiting for it, or below 0), then the processor's host link at offset 184.
// Each value is an atomic float: the direct-data timer writes the waiting ones while the audio
// thread takes them.
class KVSAAXProcessState {
public:
    static constexpr std::size_t kHostLinkOffset = 184;
    static constexpr std::size_t kSize = 1312;

    // Builds the values (all kAAXUnsetValue) and the host link in the block.
    static void construct(void* block);
    static std::atomic<float>* values(void* block) { return static_cast<std::atomic<float>*>(block); }
    static KVS_AAX_MasterAudioEffectWrapper* hostLink(void* block) {
        return reinterpret_cast<KVS_AAX_MasterAudioEffectWrapper*>(static_cast<unsigned char*>(block) +
                                                                   kHostLinkOffset);
    }
};

static_assert(std::atomic<float>::is_always_lock_free && sizeof(std::atomic<float>) == sizeof(float));
static_assert(kNumParameters * sizeof(float) <= KVSAAXProcessState::kHostLinkOffset);
static_assert(KVSAAXProcessState::kHostLinkOffset % alignof(KVS_AAX_MasterAudioEffectWrapper) == 0);
static_assert(KVSAAXProcessState::kHostLinkOffset + sizeof(KVS_AAX_MasterAudioEffectWrapper) <=
              KVSAAXProcessState::kSize);

// The sizes of the private-data blocks.
constexpr std::int32_t kAAXLatencySize = 4;
constexpr std::int32_t kAAXLastSampleRateSize = 4;
// The product's processor is built in place in its block.
constexpr std::int32_t kAAXProcessorSize = static_cast<std::int32_t>(sizeof(KVSOstrelEffect));
constexpr std::int32_t kAAXMessageExchangeSize = sizeof(KVSAAXMessageExchange);
constexpr std::int32_t kAAXSpareSize = 2064;

static_assert(sizeof(std::atomic<std::int32_t>) == kAAXLatencySize);
static_assert(alignof(KVSOstrelEffect) <= kAAX_PrivateDataAlignment);
static_assert(alignof(KVS_AAX_MasterAudioEffectWrapper) <= kAAX_PrivateDataAlignment);

} // namespace Korvalis
