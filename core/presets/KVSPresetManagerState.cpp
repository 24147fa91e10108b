// KVSPresetManager: the state chunk (prefix and bank block) and its reader.
#include "core/KVSPresetManager.h"

#include <cmath>
#include <cstring>

#include "core/KVSMasterController.h"
#include "core/KVSParameterIds.h"
#include "core/KVSZoom.h"
#include "core/presets/KVSPresetChunk.h"
#include "core/presets/KVSRecordWalk.h"

namespace {

// Header values are taken only when they make sense: a big-endian state is not swapped, and its
// fields must not turn into absurd bypass or zoom values.
bool isValidBypass(int32_t value) {
    return value == 0 || value == 1;
}

bool isValidZoomPercent(int32_t value) {
    // The header stores zoom as a percentage, checked against kZoomMin and kZoomMax scaled by 100
    // and rounded. An out-of-range value leaves the zoom as it was.
    return value >= int32_t(kZoomMin * 100.0 + 0.5) && value <= int32_t(kZoomMax * 100.0 + 0.5);
}

float clampStateValue(float value) {
    // NaN and negatives become 0 and values above 1 become 1, so a damaged state cannot set a
    // parameter outside 0..1.
    if (std::isnan(value) || value < 0.0f)
        return 0.0f;
    return value > 1.0f ? 1.0f : value;
}

} // namespace

int KVSPresetManager::writeBankBlock(uint8_t* out, int capacity) {
    const int size = bankBlockSize();
    if (!out || !bank || !currentProgram || capacity < size)
        return 0;
    // Slot 0 is overwritten by the current program first, so the block carries the live edits.
    bank[0] = *currentProgram;
    const int n = countChunkParameters();
    // Announces 1 + n records for each slot; the data size is the block less its header.
    writeChunkHeader(out, kChunkKindBank, kBankSlotCount * (1 + n), size - kChunkHeaderSize, bypass,
                     zoomPercent);
    uint8_t* p = out + kChunkHeaderSize;
    for (int slot = 0; slot < kBankSlotCount; ++slot)
        p += writeProgramRecords(p, slot, bank[slot]);
    return size;
}

int KVSPresetManager::getStateChunk(const uint8_t** out) {
    if (!chunkBuffer || !out)
        return 0;
    // The buffer is zeroed on each call. The prefix's first 8 bytes hold the version and the
    // product code, and the bank block follows at kStatePrefixSize.
    std::memset(chunkBuffer, 0, size_t(chunkBufferSize));
    writeChunkInt(chunkBuffer, kChunkVersion);
    writeChunkInt(chunkBuffer + 4, int32_t(kProductCode));
    const int block = writeBankBlock(chunkBuffer + kStatePrefixSize, chunkBufferSize - kStatePrefixSize);
    // When the block cannot be written, 0 is returned and *out is left untouched.
    if (block == 0)
        return 0;
    *out = chunkBuffer;
    return kStatePrefixSize + block;
}

bool KVSPresetManager::setStateChunk(const void* chunk, int size) {
    if (!owner || !chunk || size < kStatePrefixSize + kChunkHeaderSize)
        return false;
    const uint8_t* bytes = static_cast<const uint8_t*>(chunk);
    // The code sits 4 bytes into the prefix. A code classed foreign refuses the state, and legacy
    // codes are not accepted here.
    if (classifyChunkCode(bytes + 4, false) == kCodeForeign)
        return false;
    // The state is never byte-swapped (no writer produces a big-endian one).
    const KVSPresetChunkHeader header = decodeChunkHeader(bytes + kStatePrefixSize, false);
    // A negative record count skips the bank, but bypass and zoom are still sent to the owner
    // below.
    if (header.recordCount >= 0) {
        const int offset = kStatePrefixSize + kChunkHeaderSize;
        if (!readBankBlock(bytes + offset, size - offset, header, false))
            return false;
    }
    owner->editParameter(kParamBypass, double(bypass));
    owner->editParameter(kSettingZoom, getZoomFactor(this));
    return true;
}

bool KVSPresetManager::readBankBlock(const uint8_t* records, int size, const KVSPresetChunkHeader& header,
                                     bool swap) {
    if (!bank || header.recordCount < 0)
        return false;
    // A block cut short is read as far as its records go; one of which not a single record can be
    // read is no state at all and changes nothing.
    KVSChunkRecord record;
    KVSRecordWalk check(records, size, header.recordCount, swap);
    // Nothing is changed until one record has been read; a block that announces none is still
    // taken.
    if (header.recordCount > 0 && !check.next(record))
        return false;

    if (isValidBypass(header.bypass))
        bypass = header.bypass;
    if (isValidZoomPercent(header.zoomPercent))
        zoomPercent = header.zoomPercent;

    KVSRecordWalk walk(records, size, header.recordCount, swap);
    while (walk.next(record)) {
        if (record.slot < 0 || record.slot >= kBankProgramCount)
            continue;
        KVSProgram& program = bank[record.slot];
        if (record.type == kRecordTypeProgram) {
            // A program record resets its slot to the defaults, so a slot's parameter records
            // count only when they come after its program record.
            program = defaultsProgram;
            if (record.start[kRecordName] != 0)
                copyRecordName(program.name, record);
        } else if (record.type == kRecordTypeParameter) {
            const int32_t index = readChunkInt(record.start + kRecordParameterIndex, swap);
            const float value = clampStateValue(readChunkFloat(record.start + kRecordParameterValue, swap));
            if (index >= 0 && index < kProgramValueCount)
                program.values[index] = value;
        }
    }

    const int slot =
        header.currentSlot >= 0 && header.currentSlot < kBankProgramCount ? header.currentSlot : 0;
    const KVSProgram current = bank[slot];
    // Both setups start from that program, with it as their stored copy and unmodified.
    setupA.program = setupA.storedCopy = current;
    setupB.program = setupB.storedCopy = current;
    setupA.modified = setupB.modified = 0;
    activateSetup(false);
    // The program now comes from the state, not from a list entry, so the list origin is cleared.
    clearListOrigin();
    return true;
}
