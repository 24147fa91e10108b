#pragma once
// Copying texts into host buffers: never more than the opcode's limit, always terminated.
#include <cstddef>

namespace ostrel::vst {

// Copies at most maxChars characters of src and a terminator into dst (maxChars + 1 bytes at most).
void copyText(char* dst, const char* src, std::size_t maxChars);

// Copies src into a fixed field of fieldSize bytes, cut so that the terminator fits; the rest of
// the field is zero.
void copyField(char* field, std::size_t fieldSize, const char* src);

} // namespace ostrel::vst
