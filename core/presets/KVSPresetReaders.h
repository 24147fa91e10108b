#pragma once
// The readers of the preset chunk. Each path checks values its own way:
//   memo (Paste)            NaN -> 0; a value outside 0..1 restores the program and ends the walk
//   installed file reader   NaN or outside 0..1 -> the parameter's default; parameter 1 always
//                           its default; 'KVTS' accepted; kind 34 is the old layout
//   built-in file reader    kind 36 only; NaN or outside 0..1 -> the parameter's default
//   state (KVSPresetManager::readBankBlock) clamps to 0..1
// Every walk stays inside the bytes it was given: it stops at a record whose size is negative, too
// small for its type, or reaches past the data present.

#include <cstdint>

#include "core/KVSProgram.h"
#include "core/presets/KVSPresetChunk.h"

// Preset files are a few kilobytes; nothing beyond this is read from one.
constexpr int kMaxPresetFileBytes = 1 << 20;

// Memo (Paste): the whole value as stored. Checks code (either order), kind 36, a whole header
// and that every record the header announces fits, then walks the records into memo. False when
// the memo is refused (memo untouched).
bool readMemoChunk(const uint8_t* data, int size, KVSProgram* memo);
// The memo's record walk over `size` bytes of records. False when a value outside 0..1 restored
// the program.
bool readProgramRecords(const uint8_t* records, int size, const KVSPresetChunkHeader& header, bool swap,
                        KVSProgram* io);

// Record walk of the built-in file reader.
void readProgramRecordsFromFile(const uint8_t* records, int size, const KVSPresetChunkHeader& header,
                                bool swap, KVSProgram* io);
// Old layout (kind 34): values converted to the current parameter set; values missing from the
// file take the parameter's default.
void convertLegacyPreset(const uint8_t* records, int size, const KVSPresetChunkHeader& header, bool swap,
                         KVSProgram* io);

// File readers by full path (read-only). They answer whether the file was read at all; whether it
// gave a usable program is the caller's to decide (value 0 set).
bool readPresetFile(const char* path, bool hostBigEndian, KVSProgram* io);
bool importLegacyPreset(const char* path, int ignoredFlag, KVSProgram* io);
// The same readers over bytes already in memory (the whole file).
bool readPresetFileBytes(const uint8_t* data, int size, bool hostBigEndian, KVSProgram* io);
bool importLegacyPresetBytes(const uint8_t* data, int size, KVSProgram* io);

// The reader used for user files; createPresetManager installs importLegacyPreset. While it is
// empty, readPresetFile serves instead.
using KVSPresetFileReader = bool (*)(const char* path, int flag, KVSProgram* io);
extern KVSPresetFileReader presetFileReader;

// A user preset file's 16 values (and its name when name is given, 24 bytes) through the module's
// reader. False, outputs untouched, when the file gives no usable program: parameter 0 must have
// been read. A file that lacks another parameter gives 0 for it.
bool loadPresetFileValues(const char* path, double values[kProgramValueCount], char* name = nullptr);
