/*
 * Adapts the VST 3 host to the product effect's host interface: the wrapper hands in each block's
 * process context, getTimeInfo translates it into the product's time record, and sendToController
 * sends bytes through the owning wrapper's connection to the controller.
 */
#include "format/vst3/KVSVST3MasterAudioEffect.h"

#include "format/vst3/KVSVST3EffectWrapper.h"
#include "format/vst3/KVSVST3Messages.h"

#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace Korvalis {

KVSVST3MasterAudioEffect::KVSVST3MasterAudioEffect(KVSVST3EffectWrapper* owner) : owner(owner) {}

KVSVST3MasterAudioEffect::~KVSVST3MasterAudioEffect() = default;

void KVSVST3MasterAudioEffect::setProcessContext(ProcessContext* context) {
    processContext = context;
}

// Refills the same member record on every call, so a pointer from an earlier call sees the newest
// values; musical positions pass through unchanged, while the frames per second and the context's
// state bits are cast to 32-bit integers.
KVSHostTimeInfo* KVSVST3MasterAudioEffect::getTimeInfo() {
    if (!processContext)
        return nullptr;
    const ProcessContext& c = *processContext;
    timeInfo.samplePos = static_cast<double>(c.projectTimeSamples);
    timeInfo.sampleRate = c.sampleRate;
    timeInfo.nanoSeconds = static_cast<double>(c.systemTime);
    timeInfo.ppqPos = c.projectTimeMusic;
    timeInfo.tempo = c.tempo;
    timeInfo.barStartPos = c.barPositionMusic;
    timeInfo.cycleStartPos = c.cycleStartMusic;
    timeInfo.cycleEndPos = c.cycleEndMusic;
    timeInfo.timeSigNumerator = c.timeSigNumerator;
    timeInfo.timeSigDenominator = c.timeSigDenominator;
    timeInfo.smpteOffset = c.smpteOffsetSubframes;
    timeInfo.smpteFrameRate = static_cast<std::int32_t>(c.frameRate.framesPerSecond);
    timeInfo.samplesToNextClock = c.samplesToNextClock;
    timeInfo.flags = static_cast<std::int32_t>(c.state);
    return &timeInfo;
}

bool KVSVST3MasterAudioEffect::sendToController(const void* data, int size) {
    return owner &&
           sendByteMessage(*owner, kProcessorToControllerMessage, kProcessorDataAttribute, data, size);
}

} // namespace Korvalis
