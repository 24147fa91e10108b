// The preset manager's state chunk reader.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once and kept across inputs, so the manager carries whatever the previous input loaded
    // into the next run.
    static ostrel::test::FuzzHost* host = [] {
        auto* h = new ostrel::test::FuzzHost();
        h->manager = createPresetManager(h);
        return h;
    }();
    if (size > (1u << 20))
        return 0;
    KVSPresetManager& m = *host->manager;
    // Only an accepted chunk is checked. A rejected one only has to run without a sanitizer
    // report.
    if (m.setStateChunk(data, int(size))) {
        // Whatever was accepted is a valid program that writes back.
        for (int i = 0; i < kProgramValueCount; ++i) {
            const double v = m.getProgramValue(i);
            // The negation also traps on NaN.
            if (!(v >= 0.0 && v <= 1.0))
                __builtin_trap();
        }
        if (m.bypass != 0 && m.bypass != 1)
            __builtin_trap();
        if (std::memchr(m.currentProgram->name, 0, sizeof m.currentProgram->name) == nullptr)
            __builtin_trap();
        const uint8_t* chunk = nullptr;
        // The chunk written back has one fixed size, whatever was read.
        if (m.getStateChunk(&chunk) != stateChunkSize())
            __builtin_trap();
    }
    return 0;
}
