/*
 * Holds at most one outgoing processor message in outBuffer and hands it to the shared exchange
 * once the controller side has emptied the processor-to-controller area. The acquire load pairs
 * with the controller side's clearing of the length, and the release store publishes the copied
 * bytes before their length.
 */
#include "format/aax/KVS_AAX_MasterAudioEffectWrapper.h"

#include <cstring>

namespace Korvalis {

bool KVS_AAX_MasterAudioEffectWrapper::sendToController(const void* data, int size) {
    if (!data || size < 1 || size > KVSAAXMessageExchange::kMessageBytes || outLength != 0)
        return false;
    // The buffer is zeroed first so bytes past size never carry an earlier message into the
    // full-area copy.
    std::memset(outBuffer, 0, sizeof outBuffer);
    std::memcpy(outBuffer, data, static_cast<std::size_t>(size));
    outLength = size;
    return true;
}

void KVS_AAX_MasterAudioEffectWrapper::deliverTo(KVSAAXMessageExchange& exchange) {
    if (outLength == 0 || exchange.toControllerLength.load(std::memory_order_acquire) != 0)
        return;
    std::memcpy(exchange.toController, outBuffer, sizeof exchange.toController);
    exchange.toControllerLength.store(outLength, std::memory_order_release);
    std::memset(outBuffer, 0, sizeof outBuffer);
    outLength = 0;
}

} // namespace Korvalis
