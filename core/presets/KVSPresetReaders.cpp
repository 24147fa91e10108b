/*
 * Turns preset bytes into programs. Files are first read into memory, the header plus as many data
 * bytes as it claims and the file holds. Their records are then walked with walkProgramRecords,
 * each reader applying its own rule to values outside 0..1. The memo reader is strict: every
 * announced record must be whole, and a bad value restores the program. The file reader puts the
 * parameter default in place of a bad value, and the legacy import also converts older layouts.
 * loadPresetFileValues is how preset entries are read; it marks failure with -1 in value 0.
 */
#include "core/presets/KVSPresetReaders.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/KVSParameterTable.h"
#include "core/presets/KVSPresetFiles.h"
#include "core/presets/KVSRecordWalk.h"

// When set, loadPresetFileValues calls this instead of readPresetFile.
KVSPresetFileReader presetFileReader = nullptr;

namespace {

// Maps the legacy mix value in convertLegacyPreset.
constexpr double kHalfPi = 1.5707963267948966;

bool isNormalised(float v) {
    return v >= 0.0f && v <= 1.0f; // false for NaN
}

// Copies what there is of a header into a zeroed 41-byte buffer.
void loadHeaderBytes(uint8_t* header, const uint8_t* data, int size) {
    std::memset(header, 0, kChunkHeaderSize);
    std::memcpy(header, data, size_t(size < kChunkHeaderSize ? size : kChunkHeaderSize));
}

// The header in host order from what there is of it (zero-padded to 41 bytes).
KVSPresetChunkHeader loadHostOrderHeader(const uint8_t* data, int size, bool swap) {
    uint8_t header[kChunkHeaderSize];
    loadHeaderBytes(header, data, size);
    // Short data is zero-padded first, so the whole 41-byte header is swapped and then decoded
    // without a further swap.
    if (swap)
        swapChunkHeader(header);
    return decodeChunkHeader(header, false);
}

// The record bytes a file reader walks: data-size bytes as far as the file has them.
int fileDataBytes(const KVSPresetChunkHeader& header, int size) {
    // With a file of 100 bytes, 59 follow the header: a data size of 80 gives 59, a data size of
    // 20 gives 20, and 0 or less gives 0.
    const int available = size > kChunkHeaderSize ? size - kChunkHeaderSize : 0;
    if (header.dataSize <= 0)
        return 0;
    return header.dataSize < available ? header.dataSize : available;
}

// Reads a file's header and as many data bytes as its header claims and the file holds.
bool readPresetFileContents(const char* path, bool acceptLegacy, std::vector<uint8_t>& contents) {
    FILE* file = nullptr;
    const int fileSize = openPresetFile(path, &file);
    if (fileSize < 0)
        return false;
    // A file under 5 bytes is refused before anything is read from it.
    if (fileSize < 5) {
        closePresetFile(file);
        return false;
    }
    uint8_t header[kChunkHeaderSize] = {};
    const int headerBytes = readPresetBytes(file, header, kChunkHeaderSize);
    const KVSCodeOrder order = classifyChunkCode(header, acceptLegacy);
    int dataBytes = 0;
    // Data is read only for a known code and a whole header; otherwise contents hold just the
    // header bytes that were read, and the byte readers see no records.
    if (order != kCodeForeign && headerBytes == kChunkHeaderSize) {
        const KVSPresetChunkHeader h = decodeChunkHeader(header, order == kCodeBigEndian);
        dataBytes = fileDataBytes(h, fileSize);
        if (dataBytes > kMaxPresetFileBytes)
            dataBytes = kMaxPresetFileBytes;
    }
    contents.assign(header, header + headerBytes);
    if (dataBytes > 0) {
        contents.resize(size_t(headerBytes + dataBytes));
        const int got = readPresetBytes(file, contents.data() + headerBytes, dataBytes);
        // A file that ends early leaves contents at the bytes actually read.
        contents.resize(size_t(headerBytes + got));
    }
    closePresetFile(file);
    return true;
}

} // namespace

bool readProgramRecords(const uint8_t* records, int size, const KVSPresetChunkHeader& header, bool swap,
                        KVSProgram* io) {
    // The copy lets a walk that stops early undo everything, the name included.
    const KVSProgram before = *io;
    const bool whole =
        walkProgramRecords(records, size, header.recordCount, swap, io->name, [io](int index, float value) {
            if (std::isnan(value))
                value = 0.0f;
            // NaN is taken as 0; any other value outside 0..1 ends the walk, and the program is
            // restored.
            if (!isNormalised(value))
                return false;
            io->values[index] = value;
            return true;
        });
    if (!whole)
        *io = before;
    return whole;
}

bool readMemoChunk(const uint8_t* data, int size, KVSProgram* memo) {
    if (!data || !memo || size < kChunkHeaderSize)
        return false;
    const KVSCodeOrder order = classifyChunkCode(data, false);
    if (order == kCodeForeign || data[kHeaderKind] != kChunkKindProgram)
        return false;
    const bool swap = order == kCodeBigEndian;
    const KVSPresetChunkHeader h = loadHostOrderHeader(data, size, swap);
    // Every record the header announces must be there and whole before any is taken.
    KVSRecordWalk check(data + kChunkHeaderSize, size - kChunkHeaderSize, h.recordCount, swap);
    KVSChunkRecord record;
    // A walk with an empty body only checks that every announced record is there and whole.
    while (check.next(record)) {
    }
    if (!check.complete())
        return false;
    // Its result is ignored: a value out of range leaves memo as it was, yet the memo still counts
    // as read.
    readProgramRecords(data + kChunkHeaderSize, size - kChunkHeaderSize, h, swap, memo);
    return true;
}

void readProgramRecordsFromFile(const uint8_t* records, int size, const KVSPresetChunkHeader& header,
                                bool swap, KVSProgram* io) {
    walkProgramRecords(records, size, header.recordCount, swap, io->name, [io](int index, float value) {
        // Never ends the walk: each value outside 0..1, NaN included, becomes that parameter's
        // default.
        io->values[index] = isNormalised(value) ? value : float(getParameterDefault(index));
        return true;
    });
}

void convertLegacyPreset(const uint8_t* records, int size, const KVSPresetChunkHeader& header, bool swap,
                         KVSProgram* io) {
    // Value 0 is not reset, so with a negative record count it keeps what the caller put there.
    for (int id = 1; id < kProgramValueCount; ++id)
        io->values[id] = float(getParameterDefault(id));
    if (header.recordCount < 0)
        return;

    double table[kProgramValueCount];
    bool present[kProgramValueCount] = {};
    walkProgramRecords(records, size, header.recordCount, swap, io->name, [&](int index, float value) {
        present[index] = true;
        if (isNormalised(value)) {
            // Values outside 0..1 take the default and print a line to standard output. present
            // records which parameters the file held, so unset table slots are never read.
            table[index] = value;
        } else {
            table[index] = getParameterDefault(index);
            std::puts("!!! Legacy preset loading error !!!");
        }
        return true;
    });

    // Size, width, mid frequency and mid gain always take defaults, and variation takes 0.
    // Parameter 1 is cut down to ninths: 0.5 gives int(4.51) / 9 = 4/9. Mix goes through
    // asin(sqrt(x)) / (pi/2): 0.25 gives 1/3 and 0.5 stays 0.5.
    for (int id = 0; id < kProgramValueCount; ++id) {
        double value;
        if (id == kParamSize || id == kParamWidth || id == kParamMidFreq || id == kParamMidGain)
            value = getParameterDefault(id);
        else if (id == kParamVariation)
            value = 0.0;
        else if (!present[id])
            value = getParameterDefault(id); // never the "not in the file" marker
        else if (id == kParamUnnamed)
            value = int(table[id] * 9.0 + 0.01) / 9.0;
        else if (id == kParamMix)
            value = std::asin(std::sqrt(table[id])) / kHalfPi;
        else
            value = table[id];
        io->values[id] = float(value);
    }
}

bool importLegacyPresetBytes(const uint8_t* data, int size, KVSProgram* io) {
    if (!data || !io || size < 5)
        return false;
    const KVSCodeOrder order = classifyChunkCode(data, true);
    if (order == kCodeForeign)
        return false;
    const bool swap = order == kCodeBigEndian;
    const KVSPresetChunkHeader h = loadHostOrderHeader(data, size, swap);
    // Records start after the header, or at the end of data shorter than a header.
    const uint8_t* records = data + (size < kChunkHeaderSize ? size : kChunkHeaderSize);
    const int bytes = fileDataBytes(h, size);

    // Files of the legacy kind are converted; any other kind is walked directly with defaults for
    // bad values.
    if (h.kind == kChunkKindLegacy) {
        convertLegacyPreset(records, bytes, h, swap, io);
        return true;
    }
    walkProgramRecords(records, bytes, h.recordCount, swap, io->name, [io](int index, float value) {
        // Parameter 1 is not taken from files: its meaning changed between versions.
        const bool useDefault = index == kParamUnnamed || !isNormalised(value);
        io->values[index] = useDefault ? float(getParameterDefault(index)) : value;
        return true;
    });
    // Returns true whenever the code is known, even when no record was read.
    return true;
}

bool readPresetFileBytes(const uint8_t* data, int size, bool hostBigEndian, KVSProgram* io) {
    if (!data || !io || size < 5)
        return false;
    const KVSCodeOrder order = classifyChunkCode(data, false);
    if (order == kCodeForeign || data[kHeaderKind] != kChunkKindProgram)
        return false;
    // Swaps only when the file's order differs from the host's. A big-endian file on a
    // little-endian host is swapped; a big-endian file on a big-endian host is not.
    const bool swap = (order == kCodeBigEndian) != hostBigEndian;
    const KVSPresetChunkHeader h = loadHostOrderHeader(data, size, swap);
    const uint8_t* records = data + (size < kChunkHeaderSize ? size : kChunkHeaderSize);
    readProgramRecordsFromFile(records, fileDataBytes(h, size), h, swap, io);
    return true;
}

bool readPresetFile(const char* path, bool hostBigEndian, KVSProgram* io) {
    std::vector<uint8_t> contents;
    if (!io || !readPresetFileContents(path, false, contents))
        return false;
    return readPresetFileBytes(contents.data(), int(contents.size()), hostBigEndian, io);
}

bool importLegacyPreset(const char* path, int ignoredFlag, KVSProgram* io) {
    (void)ignoredFlag;
    std::vector<uint8_t> contents;
    if (!io || !readPresetFileContents(path, true, contents))
        return false;
    return importLegacyPresetBytes(contents.data(), int(contents.size()), io);
}

bool loadPresetFileValues(const char* path, double values[kProgramValueCount], char* name) {
    KVSProgram scratch = {};
    // -1 marks "nothing read"; a reader that fails leaves it there.
    scratch.values[0] = -1.0f;
    if (presetFileReader)
        presetFileReader(path, 0, &scratch);
    else
        readPresetFile(path, false, &scratch);
    // Written as a negated test so that NaN also fails.
    if (!(scratch.values[0] >= 0.0f))
        return false;
    for (int id = 0; id < kProgramValueCount; ++id)
        values[id] = scratch.values[id];
    // Copies the whole kProgramNameSize-byte name field, not just up to its terminator.
    if (name)
        std::memcpy(name, scratch.name, kProgramNameSize);
    return true;
}
