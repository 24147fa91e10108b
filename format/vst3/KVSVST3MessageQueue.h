#pragma once
// Carries the controller's byte messages from the host's main thread to the thread that runs the
// product effect: a fixed ring of message slots, one writer and one reader, no locks, no
// allocation. A message larger than a slot, or one that finds the ring full, is refused.
#include <atomic>
#include <cstdint>

namespace Korvalis {

class KVSVST3MessageQueue {
public:
    static constexpr int kSlotSize = 1024; // the largest message the product accepts
    static constexpr int kSlotCount = 8;

    KVSVST3MessageQueue() = default;
    KVSVST3MessageQueue(const KVSVST3MessageQueue&) = delete;
    KVSVST3MessageQueue& operator=(const KVSVST3MessageQueue&) = delete;

    // Writer: false when the message does not fit or the ring is full.
    bool push(const void* data, int size);
    // Reader: hands each waiting message, oldest first, to deliver (data, size).
    template <typename Deliver>
    void drain(Deliver&& deliver) {
        std::uint32_t tail = readIndex.load(std::memory_order_relaxed);
        const std::uint32_t head = writeIndex.load(std::memory_order_acquire);
        while (tail != head) {
            const Slot& slot = slots[tail % kSlotCount];
            deliver(static_cast<const void*>(slot.bytes), slot.size);
            ++tail;
            readIndex.store(tail, std::memory_order_release);
        }
    }

private:
    struct Slot {
        int size = 0;
        unsigned char bytes[kSlotSize] = {};
    };
    Slot slots[kSlotCount];
    std::atomic<std::uint32_t> writeIndex{0};
    std::atomic<std::uint32_t> readIndex{0};
};

} // namespace Korvalis
