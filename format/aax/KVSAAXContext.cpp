/*
 * Builds a process-state block in place: every value atomic starts at kAAXUnsetValue, then the
 * host link sits at kHostLinkOffset.
 */
#include "format/aax/KVSAAXContext.h"

#include <new>

namespace Korvalis {

void KVSAAXProcessState::construct(void* block) {
    std::atomic<float>* v = values(block);
    for (int id = 0; id < kNumParameters; ++id)
        new (&v[id]) std::atomic<float>(kAAXUnsetValue);
    new (static_cast<unsigned char*>(block) + kHostLinkOffset) KVS_AAX_MasterAudioEffectWrapper();
}

} // namespace Korvalis
