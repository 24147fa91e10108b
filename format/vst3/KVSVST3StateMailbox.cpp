/*
 * Implements the triple buffer: the writer fills its own slot and swaps it into the middle with
 * the fresh flag, and the reader swaps its slot for the middle one only when that flag is set, so
 * neither side touches the other's slot.
 */
#include "format/vst3/KVSVST3StateMailbox.h"

namespace Korvalis {

KVSVST3StateMailbox::KVSVST3StateMailbox() : slots(), merged() {
    static_assert(std::atomic<int>::is_always_lock_free, "the audio thread must not lock");
}

void KVSVST3StateMailbox::post(const KVSVST3StatePacket& packet) {
    // Nothing waiting: the reader has every earlier post, so start the merge afresh.
    if ((middle.load(std::memory_order_acquire) & kFresh) == 0)
        merged = KVSVST3StatePacket();
    for (int i = 0; i < KVSVST3StatePacket::kValueCount; ++i) {
        if (packet.apply[i]) {
            merged.values[i] = packet.values[i];
            merged.apply[i] = true;
        }
    }
    // Bypass has no apply mark, so each post replaces it.
    merged.bypass = packet.bypass;
    slots[back] = merged;
    back = middle.exchange(back | kFresh, std::memory_order_acq_rel) & kIndexMask;
}

const KVSVST3StatePacket* KVSVST3StateMailbox::take() {
    if ((middle.load(std::memory_order_acquire) & kFresh) == 0)
        return nullptr;
    front = middle.exchange(front, std::memory_order_acq_rel) & kIndexMask;
    return &slots[front];
}

} // namespace Korvalis
