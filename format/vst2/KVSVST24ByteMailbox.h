#pragma once
// One message of up to 1024 bytes handed from one thread to another without locks: the sender
// posts while the slot is free, the receiver takes it at its next turn (the audio thread at the
// start of a block, the user-interface thread at its idle), so neither side runs on the other's
// thread.
#include <atomic>
#include <cstring>

class KVSVST24ByteMailbox {
public:
    static constexpr int kCapacity = 1024;

    // False when the slot is still full or the size is outside 1..1024.
    bool post(const void* data, int size) {
        if (!data || size < 1 || size > kCapacity || full.load())
            return false;
        std::memcpy(bytes, data, static_cast<std::size_t>(size));
        length = size;
        full.store(true);
        return true;
    }

    // deliver(data, size) with the waiting message, if any; the slot is free afterwards.
    template <class Deliver>
    void take(Deliver&& deliver) {
        if (!full.load())
            return;
        deliver(static_cast<const void*>(bytes), length);
        full.store(false);
    }

private:
    std::atomic<bool> full{false};
    int length = 0;
    unsigned char bytes[kCapacity];
};
