#pragma once
// The preset chunk: one byte format for preset files (".kvs", one program), the copy/paste memo
// (one program) and the bank block of the plug-in state (three programs). After the product code
// every field is a little-endian 32-bit int or float; a chunk whose code reads in text order was
// written big-endian and its fields must be byte-swapped.
//
// Layout: a 41-byte unaligned header, then records. Each record has a 12-byte head (type, size of
// the body, program slot); type 0 carries a program name, type 1 one parameter value.

#include <cstdint>
#include <vector>

#include "core/KVSProgram.h"

class KVSPresetManager;

constexpr uint32_t kProductCode = 0x517A3777u;       // 'Qz7w' as a four-character constant
constexpr uint32_t kLegacyProductCode = 0x4B565453u; // 'KVTS', read by the installed file reader
constexpr int32_t kChunkVersion = 0x02000000;
constexpr int32_t kChunkConstant = 13;

enum KVSChunkKind : uint8_t {
    kChunkKindLegacy = 34,  // '"': old layout, read only
    kChunkKindProgram = 36, // '$': one program (file, memo)
    kChunkKindBank = 56,    // '8': three programs (state)
};

enum KVSChunkLayout : int {
    kChunkHeaderSize = 41,
    kRecordHeadSize = 12,
    kProgramRecordSize = 168,  // type 0: head, 24 name bytes, 132 reserved
    kParameterRecordSize = 32, // type 1: head, index, 8 reserved, float value, 4 reserved
    kStatePrefixSize = 8,      // 0x02000000, then the product code
    kBankSlotCount = 3,        // programs written in a bank block
    kBankProgramCount = 28,    // programs a state may address (slots 0..27)
};

// Byte offsets inside the header.
enum KVSChunkHeaderOffset : int {
    kHeaderCode = 0,
    kHeaderKind = 4,
    kHeaderVersion = 5,
    kHeaderParametersPerProgram = 9,
    kHeaderRecordCount = 13,
    kHeaderCurrentSlot = 17,
    kHeaderDataSize = 21,
    kHeaderConstant = 25,
    kHeaderBypass = 29,
    kHeaderZoomPercent = 33,
    kHeaderReserved = 37,
};

// Byte offsets inside a record (from the record's start).
enum KVSRecordOffset : int {
    kRecordType = 0,
    kRecordSize = 4,
    kRecordSlot = 8,
    kRecordName = 12,           // type 0: 24 bytes
    kRecordParameterIndex = 12, // type 1
    kRecordParameterValue = 24, // type 1: float
};

enum KVSRecordType : int32_t {
    kRecordTypeProgram = 0,
    kRecordTypeParameter = 1,
};

// The header's fields as numbers (already in host order).
struct KVSPresetChunkHeader {
    uint32_t code;
    uint8_t kind;
    int32_t version;
    int32_t parametersPerProgram;
    int32_t recordCount;
    int32_t currentSlot;
    int32_t dataSize;
    int32_t constant;
    int32_t bypass;
    int32_t zoomPercent;
    int32_t reserved;
};

// How the four bytes of a code read.
enum KVSCodeOrder : int {
    kCodeForeign = -1,
    kCodeLittleEndian = 0, // written on this byte order
    kCodeBigEndian = 1,    // fields must be swapped
};

uint32_t swap32(uint32_t value);
// A 32-bit field at p: little-endian, or big-endian when swap is set.
uint32_t readChunkWord(const uint8_t* p, bool swap);
int32_t readChunkInt(const uint8_t* p, bool swap);
float readChunkFloat(const uint8_t* p, bool swap);
void writeChunkInt(uint8_t* p, int32_t value);
void writeChunkFloat(uint8_t* p, float value);

// The product code in either order (and, when acceptLegacy, 'KVTS' little-endian only).
KVSCodeOrder classifyChunkCode(const uint8_t* p, bool acceptLegacy);

// Swaps in place the version and the eight ints of a 41-byte header; code and kind stay.
void swapChunkHeader(uint8_t* header);
// Reads a 41-byte header; swap reads every field after the kind big-endian.
KVSPresetChunkHeader decodeChunkHeader(const uint8_t* header, bool swap);

// Parameters a program carries in a chunk: ids 0..15 whose flags hold 4 (kept) or 8 (program).
int countChunkParameters();
int programChunkSize(); // 41 + 168 + 32n: 721
int bankBlockSize();    // 41 + 3 x (168 + 32n): 2081
int stateChunkSize();   // 8 + bank block: 2089

// One program as a kind-36 chunk, with the manager's bypass and zoom in the header (bypass 0 and
// the module zoom without a manager). Null program: 0 and nothing produced.
int writeProgramChunk(const KVSPresetManager* manager, std::vector<uint8_t>& out, const KVSProgram* program);

// Writes a header in place (little-endian).
void writeChunkHeader(uint8_t* out, KVSChunkKind kind, int32_t recordCount, int32_t dataSize, int32_t bypass,
                      int32_t zoomPercent);
// Writes the program record and its parameter records for one slot; answers the bytes written.
int writeProgramRecords(uint8_t* out, int32_t slot, const KVSProgram& program);
