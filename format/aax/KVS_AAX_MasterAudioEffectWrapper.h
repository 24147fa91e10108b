#pragma once
// What the product's processor sees of the AAX host: the transport of the block (filled in by the
// process procedure) and a byte channel to the controller side. Lives inside private-data field 25
// and is used on the audio thread only.
#include "core/KVSHostTimeInfo.h"
#include "core/KVSMasterAudioProcessor.h"
#include "format/aax/KVSAAXMessageExchange.h"

#include <cstdint>

namespace Korvalis {

class KVS_AAX_MasterAudioEffectWrapper : public KVSMasterAudioProcessor {
public:
    KVS_AAX_MasterAudioEffectWrapper() = default;
    KVS_AAX_MasterAudioEffectWrapper(const KVS_AAX_MasterAudioEffectWrapper&) = delete;
    KVS_AAX_MasterAudioEffectWrapper& operator=(const KVS_AAX_MasterAudioEffectWrapper&) = delete;

    KVSHostTimeInfo* getTimeInfo() override { return &timeInfo; }
    // Waits for the next block's hand-over. False for null data, a size outside 1..1024, or while
    // the message before is still waiting (it is never replaced).
    bool sendToController(const void* data, int size) override;

    // The waiting message into the exchange's processor-to-controller area, once the controller
    // side has taken the one there; it waits otherwise.
    void deliverTo(KVSAAXMessageExchange& exchange);

    KVSHostTimeInfo timeInfo{};
    // As large as the exchange's area it is delivered into.
    unsigned char outBuffer[KVSAAXMessageExchange::kMessageBytes] = {};
    std::int64_t outLength = 0;
};

} // namespace Korvalis
