/*
 * Adds a message to the single-writer ring; unsigned index subtraction counts waiting messages
 * across wrap-around, so write index 8 against read index 0 means all 8 slots are full.
 */
#include "format/vst3/KVSVST3MessageQueue.h"

#include <cstring>

namespace Korvalis {

bool KVSVST3MessageQueue::push(const void* data, int size) {
    if (size < 0 || size > kSlotSize || (size > 0 && !data))
        return false;
    const std::uint32_t head = writeIndex.load(std::memory_order_relaxed);
    if (head - readIndex.load(std::memory_order_acquire) >= kSlotCount)
        return false;
    Slot& slot = slots[head % kSlotCount];
    if (size > 0)
        std::memcpy(slot.bytes, data, static_cast<size_t>(size));
    slot.size = size;
    writeIndex.store(head + 1, std::memory_order_release);
    return true;
}

} // namespace Korvalis
