#pragma once
// Hands a restored processor state from the host's main thread to the thread that runs the
// product effect, without locks and without allocation: a triple buffer. The main thread posts,
// the audio thread takes at the start of its next block; a newer post replaces one not yet taken,
// keeping the values of the older one that the newer does not carry.
#include <atomic>

namespace Korvalis {

struct KVSVST3StatePacket {
    static constexpr int kValueCount = 16;
    double values[kValueCount];
    bool apply[kValueCount]; // false: the value is not delivered
    double bypass;           // delivered as parameter 45
};

class KVSVST3StateMailbox {
public:
    KVSVST3StateMailbox();
    KVSVST3StateMailbox(const KVSVST3StateMailbox&) = delete;
    KVSVST3StateMailbox& operator=(const KVSVST3StateMailbox&) = delete;

    // Main thread (one writer).
    void post(const KVSVST3StatePacket& packet);
    // The thread that runs the effect (one reader): the latest packet, or null when none is new.
    // The packet stays valid until the next take.
    const KVSVST3StatePacket* take();

private:
    static constexpr int kFresh = 4;
    static constexpr int kIndexMask = 3;

    KVSVST3StatePacket slots[3];
    std::atomic<int> middle{1};
    int back = 0;              // writer's slot
    int front = 2;             // reader's slot
    KVSVST3StatePacket merged; // writer: what is posted and not yet known to be taken
};

} // namespace Korvalis
