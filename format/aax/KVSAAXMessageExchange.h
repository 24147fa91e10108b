#pragma once
// Private-data field 29: one byte message each way between the controller side (the direct-data
// timer) and the processor side (the process procedure). A length of 0 means the area is free.
// Each side writes an area only while it is free and hands it over by storing its length last
// (release); the other side reads the length first (acquire), takes the bytes and frees the area
// by storing 0. So neither side ever overwrites a message the other has not taken.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Korvalis {

struct KVSAAXMessageExchange {
    static constexpr int kMessageBytes = 1024;

    unsigned char toProcessor[kMessageBytes];
    std::atomic<std::int64_t> toProcessorLength;
    unsigned char toController[kMessageBytes];
    std::atomic<std::int64_t> toControllerLength;
};

static_assert(std::atomic<std::int64_t>::is_always_lock_free);
static_assert(sizeof(std::atomic<std::int64_t>) == 8);
static_assert(offsetof(KVSAAXMessageExchange, toProcessor) == 0);
static_assert(offsetof(KVSAAXMessageExchange, toProcessorLength) == 1024);
static_assert(offsetof(KVSAAXMessageExchange, toController) == 1032);
static_assert(offsetof(KVSAAXMessageExchange, toControllerLength) == 2056);
static_assert(sizeof(KVSAAXMessageExchange) == 2064);

} // namespace Korvalis
