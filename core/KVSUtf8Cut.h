#pragma once
// Cutting texts (names, paths, labels) to a byte limit without leaving half a UTF-8 character
// at the end. A text that is not UTF-8 around the cut is cut at the byte.
#include <cstddef>

// Bytes of text to keep so that at most maxBytes remain and the kept part does not end inside a
// UTF-8 character: the whole length when it fits (the text is read no further than maxBytes + 1).
size_t utf8CutLength(const char* text, size_t maxBytes);

// Bytes to skip from the start of text (length bytes) so that it begins on a character: at most
// three continuation bytes are stepped over.
size_t utf8LeadSkip(const char* text, size_t length);

// Copies the text into out (capacity bytes with the terminator), cut with utf8CutLength; the rest
// of the buffer is zeroed. out and text may overlap. Nothing for a zero capacity; a null text
// gives an empty one.
void copyUtf8Cut(char* out, const char* text, size_t capacity);
