// The memo (Paste) reader.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/KVSProgram.h"
#include "core/presets/KVSPresetReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > size_t(kMaxPresetFileBytes))
        return 0;
    KVSProgram memo = {};
    // A name the reader leaves untouched still ends inside the array, so the check below tests
    // only what the reader writes.
    std::strcpy(memo.name, "memo");
    readMemoChunk(data, int(size), &memo);
    if (std::memchr(memo.name, 0, sizeof memo.name) == nullptr)
        __builtin_trap();
    for (float v : memo.values)
        if (!(v >= 0.0f && v <= 1.0f))
            __builtin_trap();
    return 0;
}
