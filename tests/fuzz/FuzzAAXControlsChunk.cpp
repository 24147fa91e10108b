// The AAX controls chunk 'elck' as a host hands it back: the chunk parser of our AAX layer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "format/aax/sdk/AAX_CChunkDataParser.h"
#include "format/aax/sdk/AAX_SPlugInChunk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    std::vector<unsigned char> bytes(AAX_ChunkAllocationSize(size), 0);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(bytes.data());
    chunk->fSize = static_cast<std::int32_t>(size);
    chunk->fVersion = AAX_CChunkDataParser::kChunkVersion;
    if (size > 0)
        std::memcpy(chunk->fData, data, size);

    AAX_CChunkDataParser parser;
    if (!parser.LoadChunk(chunk))
        return 0;
    // Whatever was accepted writes back as the same bytes.
    if (parser.GetChunkDataSize() != static_cast<std::int32_t>(size))
        __builtin_trap();
    std::vector<unsigned char> again(AAX_ChunkAllocationSize(size), 0);
    auto* rewritten = reinterpret_cast<AAX_SPlugInChunk*>(again.data());
    rewritten->fSize = static_cast<std::int32_t>(size);
    if (!parser.GetChunkData(rewritten) || std::memcmp(rewritten->fData, data, size) != 0)
        __builtin_trap();
    return 0;
}
