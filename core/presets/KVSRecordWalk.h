#pragma once
// Walks the records of a preset chunk strictly inside the bytes given. Internal to the readers.

#include <cstdint>

#include "core/KVSUtf8Cut.h"
#include "core/presets/KVSPresetChunk.h"

struct KVSChunkRecord {
    int32_t type;
    int32_t size; // bytes after the 12-byte head
    int32_t slot;
    const uint8_t* start; // the record's first byte
};

class KVSRecordWalk {
public:
    // count records are expected (a negative count means none); swap reads the heads big-endian.
    KVSRecordWalk(const uint8_t* data, int size, int32_t count, bool swap)
        : data(data), size(size < 0 ? 0 : size), remaining(count < 0 ? 0 : count), swap(swap) {}

    // The next record, or false at the end of the count or at a record that does not fit: a head
    // or body past the data, a negative size, or a body too small for what its type carries.
    bool next(KVSChunkRecord& record) {
        if (remaining == 0 || broken)
            return false;
        if (size - offset < kRecordHeadSize)
            return fail();
        const uint8_t* p = data + offset;
        record.type = readChunkInt(p + kRecordType, swap);
        record.size = readChunkInt(p + kRecordSize, swap);
        record.slot = readChunkInt(p + kRecordSlot, swap);
        record.start = p;
        if (record.size < 0 || record.size > size - offset - kRecordHeadSize)
            return fail();
        if (record.size < minimumBody(record.type))
            return fail();
        offset += kRecordHeadSize + record.size;
        --remaining;
        return true;
    }

    // Every record the count announced was there and whole.
    bool complete() const { return remaining == 0 && !broken; }

    // Body bytes a record type needs: the name of type 0, index and value of type 1.
    static int minimumBody(int32_t type) {
        if (type == kRecordTypeProgram)
            return kRecordName + kProgramNameSize - kRecordHeadSize;
        if (type == kRecordTypeParameter)
            return kRecordParameterValue + 4 - kRecordHeadSize;
        return 0;
    }

private:
    bool fail() {
        broken = true;
        return false;
    }

    const uint8_t* data;
    int size;
    int offset = 0;
    int64_t remaining;
    bool swap;
    bool broken = false;
};

// Copies a record's 24 name bytes; the 24th byte is always the terminator, and a name cut there
// loses the whole UTF-8 character it would have split.
inline void copyRecordName(char* name, const KVSChunkRecord& record) {
    const char* field = reinterpret_cast<const char*>(record.start + kRecordName);
    for (int i = 0; i < kProgramNameSize - 1; ++i)
        name[i] = field[i];
    name[kProgramNameSize - 1] = '\0';
    for (size_t i = utf8CutLength(field, kProgramNameSize - 1); i < size_t(kProgramNameSize - 1) && name[i];
         ++i)
        name[i] = '\0';
}

// Walks the records of one program: a program record's name goes into name, and each parameter
// record whose index is a program value goes to onValue(index, value) as read; the walk stops, and
// answers false, where onValue answers false.
template <typename OnValue>
bool walkProgramRecords(const uint8_t* records, int size, int32_t count, bool swap, char* name,
                        OnValue onValue) {
    KVSRecordWalk walk(records, size, count, swap);
    KVSChunkRecord record;
    while (walk.next(record)) {
        if (record.type == kRecordTypeProgram) {
            copyRecordName(name, record);
        } else if (record.type == kRecordTypeParameter) {
            const int32_t index = readChunkInt(record.start + kRecordParameterIndex, swap);
            if (index < 0 || index >= kProgramValueCount)
                continue;
            if (!onValue(index, readChunkFloat(record.start + kRecordParameterValue, swap)))
                return false;
        }
    }
    return true;
}
