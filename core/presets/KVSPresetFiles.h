#pragma once
// File helpers of the preset code. Files are opened by their full path (the process's current
// directory belongs to the host), read-only for reading; writes go through
// ostrel::platform::writeFileAtomically, so a failed write leaves the old file whole.

#include <cstdint>
#include <cstdio>

enum : int {
    kPathPartSize = 257,    // each part of splitPath, terminator included
    kPresetPathSize = 1024, // any preset path, terminator included
    kMaxExtensionLength = 14,
};

// Splits at the last '/': folderPart keeps the separator, namePart is everything behind it. A path
// without a separator gives namePart = path and an empty folderPart. False (both parts empty) when
// a part does not fit in kPathPartSize bytes.
bool splitPath(const char* path, char* namePart, char* folderPart);

// Opens a regular file read-only; answers its size (position at the start) or -1 when it cannot
// be opened or is no regular file.
int openPresetFile(const char* path, FILE** file);
// Reads up to count bytes; answers the number read (0 without a file).
int readPresetBytes(FILE* file, void* buffer, int count);
void closePresetFile(FILE* file);

// Writes size bytes as the file at path: temporary file in the same folder, flushed and synced,
// renamed over path (a link is written through, a device in place, a FIFO refused). False when
// anything failed; the old file at path is then untouched and no temporary file is left behind.
bool writePresetFile(const char* path, const void* data, int size);

// A null extension cuts the path at its last '.'. Otherwise every trailing "." + extension is
// removed (case-sensitive) and one appended, so "a.kvs.kvs" and "a" become "a.kvs", "a.KVS" becomes
// "a.KVS.kvs". capacity is the size of the path buffer; the result is cut to fit.
void forceFileExtension(char* path, int capacity, const char* extension);

// A name that may become one component of a file path: not empty, at most maxLength bytes, no '/',
// not "." or "..", no control characters (NUL ends it).
bool isSafePresetFileName(const char* name, int maxLength);
