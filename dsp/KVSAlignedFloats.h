#pragma once
// One zeroed block of floats on a cache-line boundary, allocated once at construction and carved
// into the buffers of its owner.
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

struct KVSAlignedFree {
    static constexpr std::size_t kAlign = 64;
    void operator()(float* p) const { ::operator delete[](p, std::align_val_t(kAlign)); }
};

using KVSAlignedFloats = std::unique_ptr<float[], KVSAlignedFree>;

inline KVSAlignedFloats allocateAlignedFloats(std::size_t count) {
    KVSAlignedFloats block(static_cast<float*>(
        ::operator new[](count * sizeof(float), std::align_val_t(KVSAlignedFree::kAlign))));
    std::memset(block.get(), 0, count * sizeof(float));
    return block;
}
