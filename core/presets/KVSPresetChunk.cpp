/*
 * Encodes and decodes the preset chunk byte format. 32-bit fields are assembled byte by byte as
 * little-endian, so the result does not depend on the host's byte order, and a swap flag reads
 * big-endian chunks. Readers classify the product code first, then either swap the header in place
 * or decode it with the swap flag. Writers size the buffer from the number of chunk parameters.
 * They write the header, then one program record followed by a parameter record for each chunk
 * parameter in id order.
 */
#include "core/presets/KVSPresetChunk.h"

#include <cstring>
#include <utility>

#include "core/KVSParameterTable.h"
#include "core/KVSPresetManager.h"
#include "core/KVSStartupSettings.h"

// Reverses the four bytes: 0x11223344 becomes 0x44332211.
uint32_t swap32(uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) | (value << 24);
}

uint32_t readChunkWord(const uint8_t* p, bool swap) {
    const uint32_t le =
        uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    return swap ? swap32(le) : le;
}

int32_t readChunkInt(const uint8_t* p, bool swap) {
    return int32_t(readChunkWord(p, swap));
}

float readChunkFloat(const uint8_t* p, bool swap) {
    const uint32_t bits = readChunkWord(p, swap);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void writeChunkInt(uint8_t* p, int32_t value) {
    const uint32_t bits = uint32_t(value);
    p[0] = uint8_t(bits);
    p[1] = uint8_t(bits >> 8);
    p[2] = uint8_t(bits >> 16);
    p[3] = uint8_t(bits >> 24);
}

void writeChunkFloat(uint8_t* p, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeChunkInt(p, int32_t(bits));
}

KVSCodeOrder classifyChunkCode(const uint8_t* p, bool acceptLegacy) {
    // The code is read without swapping; a code that matches only after swap32 shows the chunk was
    // written big-endian.
    const uint32_t code = readChunkWord(p, false);
    if (code == kProductCode)
        return kCodeLittleEndian;
    if (code == swap32(kProductCode))
        return kCodeBigEndian;
    if (acceptLegacy && code == kLegacyProductCode)
        return kCodeLittleEndian;
    return kCodeForeign;
}

// After this swap the header decodes with swap false. Code and kind are left alone because the
// code is compared in raw order and the kind is a single byte.
void swapChunkHeader(uint8_t* header) {
    static const int kIntFields[] = {kHeaderVersion,     kHeaderParametersPerProgram,
                                     kHeaderRecordCount, kHeaderCurrentSlot,
                                     kHeaderDataSize,    kHeaderConstant,
                                     kHeaderBypass,      kHeaderZoomPercent,
                                     kHeaderReserved};
    for (int offset : kIntFields) {
        uint8_t* p = header + offset;
        std::swap(p[0], p[3]);
        std::swap(p[1], p[2]);
    }
}

KVSPresetChunkHeader decodeChunkHeader(const uint8_t* header, bool swap) {
    KVSPresetChunkHeader h;
    h.code = readChunkWord(header + kHeaderCode, false);
    h.kind = header[kHeaderKind];
    h.version = readChunkInt(header + kHeaderVersion, swap);
    h.parametersPerProgram = readChunkInt(header + kHeaderParametersPerProgram, swap);
    h.recordCount = readChunkInt(header + kHeaderRecordCount, swap);
    h.currentSlot = readChunkInt(header + kHeaderCurrentSlot, swap);
    h.dataSize = readChunkInt(header + kHeaderDataSize, swap);
    h.constant = readChunkInt(header + kHeaderConstant, swap);
    h.bypass = readChunkInt(header + kHeaderBypass, swap);
    h.zoomPercent = readChunkInt(header + kHeaderZoomPercent, swap);
    h.reserved = readChunkInt(header + kHeaderReserved, swap);
    return h;
}

namespace {

// A parameter whose flags hold either the kept or the program bit travels in chunks; both the
// count and the record order follow this test.
bool isChunkParameter(int id) {
    return (getParameterFlags(id) & (kParamFlagKept | kParamFlagProgram)) != 0;
}

// One program record plus one parameter record per chunk parameter: with 16 such parameters, 168 +
// 16 x 32 = 680 bytes.
int programBytes() {
    return kProgramRecordSize + kParameterRecordSize * countChunkParameters();
}

} // namespace

int countChunkParameters() {
    int n = 0;
    for (int id = 0; id < kProgramValueCount; ++id)
        if (isChunkParameter(id))
            ++n;
    return n;
}

int programChunkSize() {
    return kChunkHeaderSize + programBytes();
}

int bankBlockSize() {
    return kChunkHeaderSize + kBankSlotCount * programBytes();
}

int stateChunkSize() {
    return kStatePrefixSize + bankBlockSize();
}

void writeChunkHeader(uint8_t* out, KVSChunkKind kind, int32_t recordCount, int32_t dataSize, int32_t bypass,
                      int32_t zoomPercent) {
    writeChunkInt(out + kHeaderCode, int32_t(kProductCode));
    out[kHeaderKind] = kind;
    writeChunkInt(out + kHeaderVersion, kChunkVersion);
    writeChunkInt(out + kHeaderParametersPerProgram, kProgramValueCount);
    writeChunkInt(out + kHeaderRecordCount, recordCount);
    writeChunkInt(out + kHeaderCurrentSlot, 0);
    writeChunkInt(out + kHeaderDataSize, dataSize);
    writeChunkInt(out + kHeaderConstant, kChunkConstant);
    writeChunkInt(out + kHeaderBypass, bypass);
    writeChunkInt(out + kHeaderZoomPercent, zoomPercent);
    writeChunkInt(out + kHeaderReserved, 0);
}

int writeProgramRecords(uint8_t* out, int32_t slot, const KVSProgram& program) {
    // Zeroing the whole span first puts 0 in every reserved field of the program and parameter
    // records.
    std::memset(out, 0, size_t(programBytes()));
    writeChunkInt(out + kRecordType, kRecordTypeProgram);
    // The size field counts only the body after the 12-byte head: 156 for a program record, 20 for
    // a parameter record.
    writeChunkInt(out + kRecordSize, kProgramRecordSize - kRecordHeadSize);
    writeChunkInt(out + kRecordSlot, slot);
    std::memcpy(out + kRecordName, program.name, kProgramNameSize);
    uint8_t* p = out + kProgramRecordSize;
    for (int id = 0; id < kProgramValueCount; ++id) {
        if (!isChunkParameter(id))
            continue;
        writeChunkInt(p + kRecordType, kRecordTypeParameter);
        writeChunkInt(p + kRecordSize, kParameterRecordSize - kRecordHeadSize);
        writeChunkInt(p + kRecordSlot, slot);
        writeChunkInt(p + kRecordParameterIndex, id);
        writeChunkFloat(p + kRecordParameterValue, program.values[id]);
        p += kParameterRecordSize;
    }
    // The answer equals programBytes() because the loop writes one record per chunk parameter.
    return int(p - out);
}

int writeProgramChunk(const KVSPresetManager* manager, std::vector<uint8_t>& out, const KVSProgram* program) {
    if (!program)
        return 0;
    const int n = countChunkParameters();
    const int size = programChunkSize();
    // assign zeroes the buffer. The size comes from the same parameter test as the records, so the
    // header's record count 1 + n and its data size match what follows.
    out.assign(size_t(size), 0);
    // The data size excludes the 41-byte header; without a manager the bypass is 0 and the zoom is
    // the module-wide start-up zoom.
    writeChunkHeader(out.data(), kChunkKindProgram, 1 + n, programBytes(), manager ? manager->bypass : 0,
                     manager ? manager->zoomPercent : gZoomPercent);
    writeProgramRecords(out.data() + kChunkHeaderSize, 0, *program);
    return size;
}
