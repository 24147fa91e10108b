/*
 * Packs named doubles into a chunk's bytes and reads them back. AddDouble builds an ordered list
 * of name and value pairs. GetChunkDataSize gives the exact byte count that GetChunkData then
 * writes. LoadChunk decodes into a scratch list and swaps it in only when the whole chunk parses.
 */
#include "format/aax/sdk/AAX_CChunkDataParser.h"

#include "format/aax/sdk/AAX_SPlugInChunk.h"

#include <cstring>

namespace {
constexpr std::size_t kCountBytes = 4;
constexpr std::size_t kValueBytes = 8;

// Writes the lowest byte first. For example, a count of 2 in 4 bytes becomes 02 00 00 00.
void writeLE(unsigned char* out, std::uint64_t bits, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i, bits >>= 8)
        out[i] = static_cast<unsigned char>(bits);
}

// Builds the value from the last byte down, so the first byte ends up lowest. For example, 01 00
// 00 00 reads as 1.
std::uint64_t readLE(const unsigned char* in, std::size_t bytes) {
    std::uint64_t bits = 0;
    for (std::size_t i = bytes; i > 0; --i)
        bits = (bits << 8) | in[i - 1];
    return bits;
}
} // namespace

void AAX_CChunkDataParser::AddDouble(const char* name, double value) {
    if (!name || !*name)
        return;
    // Duplicates are kept; FindDouble returns the first entry that has the name.
    values.emplace_back(std::string(name, strnlen(name, kMaxNameLength)), value);
}

bool AAX_CChunkDataParser::FindDouble(const char* name, double* value) const {
    if (!name || !value)
        return false;
    for (const auto& entry : values)
        if (entry.first == name) {
            *value = entry.second;
            return true;
        }
    return false;
}

std::int32_t AAX_CChunkDataParser::GetChunkDataSize() const {
    // Each record takes its length byte, its name and 8 value bytes. For example, one record
    // "gain" gives 4 + 1 + 4 + 8 = 17.
    std::size_t size = kCountBytes;
    for (const auto& entry : values)
        size += 1 + entry.first.size() + kValueBytes;
    return static_cast<std::int32_t>(size);
}

bool AAX_CChunkDataParser::GetChunkData(AAX_SPlugInChunk* chunk) const {
    const std::int32_t size = GetChunkDataSize();
    if (!chunk || chunk->fSize < size)
        return false;
    unsigned char* out = chunk->fData;
    writeLE(out, values.size(), kCountBytes);
    out += kCountBytes;
    for (const auto& entry : values) {
        *out++ = static_cast<unsigned char>(entry.first.size());
        std::memcpy(out, entry.first.data(), entry.first.size());
        out += entry.first.size();
        std::uint64_t bits;
        // The double's bit pattern is stored as-is, so NaN and infinities survive the round trip.
        std::memcpy(&bits, &entry.second, sizeof bits);
        writeLE(out, bits, kValueBytes);
        out += kValueBytes;
    }
    chunk->fSize = size;
    return true;
}

bool AAX_CChunkDataParser::LoadChunk(const AAX_SPlugInChunk* chunk) {
    if (!chunk || chunk->fVersion != kChunkVersion || chunk->fSize < static_cast<std::int32_t>(kCountBytes))
        return false;
    const unsigned char* in = chunk->fData;
    const std::size_t size = static_cast<std::size_t>(chunk->fSize);
    const std::uint64_t count = readLE(in, kCountBytes);
    std::size_t at = kCountBytes;
    std::vector<std::pair<std::string, double>> read;
    for (std::uint64_t i = 0; i < count; ++i) {
        // A count larger than the records present ends here rather than reading past the data.
        if (at >= size)
            return false;
        const std::size_t nameLength = in[at++];
        // Here at is at most size, so size - at cannot wrap. A zero-length name counts as damage.
        if (nameLength == 0 || size - at < nameLength + kValueBytes)
            return false;
        std::string name(reinterpret_cast<const char*>(in + at), nameLength);
        at += nameLength;
        const std::uint64_t bits = readLE(in + at, kValueBytes);
        at += kValueBytes;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        read.emplace_back(std::move(name), value);
    }
    // Trailing bytes after the last record make the whole chunk invalid.
    if (at != size)
        return false;
    values = std::move(read);
    return true;
}
