#include "format/vst2/KVSVST24MasterAudioEffect.h"

#include "format/vst2/KVSVST24EffectWrapper.h"

#include <cstring>

static_assert(sizeof(KVSHostTimeInfo) == kVstTimeInfoSize, "the host's record is copied as its 88 bytes");

namespace {
// Every optional field of the transport is asked for.
constexpr VstInt32 kTimeFilter = kVstNanosValid | kVstPpqPosValid | kVstTempoValid | kVstBarsValid |
                                 kVstCyclePosValid | kVstTimeSigValid | kVstSmpteValid | kVstClockValid;
} // namespace

KVSHostTimeInfo* KVSVST24MasterAudioEffect::getTimeInfo() {
    if (!effect)
        return nullptr;
    const VstTimeInfo* host = effect->getTimeInfo(kTimeFilter);
    if (!host)
        return nullptr;
    // Only the record's 88 defined bytes: fst's struct is longer than what hosts provide.
    std::memcpy(&timeInfo, host, sizeof timeInfo);
    return &timeInfo;
}

bool KVSVST24MasterAudioEffect::sendToController(const void* data, int size) {
    return effect ? effect->postToController(data, size) : false;
}
