#pragma once
// Direct access to one instance's private-data blocks, handed to the direct-data object's timer.
// A read or write of 4 or 8 bytes at an offset that is a multiple of its size is one atomic access
// (a read acquires, a write releases), so the algorithm may use those words as atomics of the
// same size; longer ones are plain copies.
#include "format/aax/sdk/AAX.h"

class AAX_IPrivateDataAccess {
public:
    virtual ~AAX_IPrivateDataAccess() {}
    // AAX_ERROR_DIRECT_ACCESS_OUT_OF_BOUNDS when the bytes do not lie within the block,
    // AAX_ERROR_PORT_ID_OUT_OF_RANGE when the field holds no private data.
    virtual AAX_Result ReadPortDirect(AAX_CFieldIndex field, std::uint32_t offset, std::uint32_t size,
                                      void* buffer) = 0;
    virtual AAX_Result WritePortDirect(AAX_CFieldIndex field, std::uint32_t offset, std::uint32_t size,
                                       const void* buffer) = 0;
};
