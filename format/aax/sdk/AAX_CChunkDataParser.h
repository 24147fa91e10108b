#pragma once
// Named double values written to and read from a chunk's data. The layout (little-endian):
//   uint32 record count, then per record: uint8 name length (1..255), the name's bytes, float64.
// Chunks of another version, or whose data does not hold exactly its records, are refused.
#include "format/aax/sdk/AAX.h"

#include <string>
#include <utility>
#include <vector>

struct AAX_SPlugInChunk;

class AAX_CChunkDataParser {
public:
    static constexpr std::int32_t kChunkVersion = 1;
    static constexpr std::size_t kMaxNameLength = 255;

    void Clear() { values.clear(); }
    // A name longer than kMaxNameLength is cut; an empty one is not added.
    void AddDouble(const char* name, double value);
    // False when the name is not there.
    bool FindDouble(const char* name, double* value) const;

    std::int32_t GetChunkVersion() const { return kChunkVersion; }
    // The bytes GetChunkData writes.
    std::int32_t GetChunkDataSize() const;
    // Writes the data into chunk->fData and sets fSize; false, writing nothing, when chunk->fSize
    // is smaller than the data.
    bool GetChunkData(AAX_SPlugInChunk* chunk) const;
    // Replaces the values with a chunk's; false, keeping nothing, for a null or damaged chunk.
    bool LoadChunk(const AAX_SPlugInChunk* chunk);

private:
    std::vector<std::pair<std::string, double>> values;
};
