#pragma once
// A state chunk as the host stores it: a header, then fSize bytes of data. The host allocates
// the header and the size GetChunkSize answered, sets fChunkID and fSize to them and hands it to
// GetChunk; the plug-in fills in the rest.
#include "format/aax/sdk/AAX.h"

struct AAX_SPlugInChunk {
    std::int32_t fSize; // bytes of fData
    std::int32_t fVersion;
    AAX_CTypeID fManID;
    AAX_CTypeID fProductID;
    AAX_CTypeID fPlugInID;
    AAX_CTypeID fChunkID;
    char fName[32]; // zero-terminated
    unsigned char fData[1];
};

// The bytes a chunk of dataSize bytes takes.
constexpr std::size_t AAX_ChunkAllocationSize(std::size_t dataSize) {
    return offsetof(AAX_SPlugInChunk, fData) + (dataSize > 0 ? dataSize : 1);
}
