// The product controller's setState (manager chunk plus extension, or the older format).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ostrel::test::FuzzHost* host = [] {
        auto* h = new ostrel::test::FuzzHost();
        h->controller = createProductController(h);
        h->manager = createPresetManager(h);
        return h;
    }();
    if (size > (1u << 20))
        return 0;
    // An exact copy, so a read past the input is caught.
    std::vector<uint8_t> copy(data, data + size);
    host->controller->setState(copy.data(), int(copy.size()));
    void* state = nullptr;
    const int written = host->controller->getState(&state);
    if (written != stateChunkSize() + kControllerExtensionSize)
        __builtin_trap();
    return 0;
}
