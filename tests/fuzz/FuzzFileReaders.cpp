// The preset file readers: the installed reader (old layout, 'KVTS') and the built-in one.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/KVSProgram.h"
#include "core/presets/KVSPresetReaders.h"

namespace {

// A reader must leave the name terminated inside its array and no value NaN. The zero-filled start
// already passes, so only what a reader writes can fail this check.
void checkProgram(const KVSProgram& p) {
    if (std::memchr(p.name, 0, sizeof p.name) == nullptr)
        __builtin_trap();
    for (float v : p.values)
        if (std::isnan(v))
            __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > size_t(kMaxPresetFileBytes))
        return 0;
    KVSProgram program = {};
    importLegacyPresetBytes(data, int(size), &program);
    checkProgram(program);
    KVSProgram other = {};
    readPresetFileBytes(data, int(size), false, &other);
    checkProgram(other);
    // This third pass, with the flag set, reuses other and is checked only by the sanitizers, not
    // by checkProgram.
    readPresetFileBytes(data, int(size), true, &other);
    return 0;
}
