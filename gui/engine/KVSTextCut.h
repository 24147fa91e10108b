#pragma once
// Copying a text into a widget's fixed text buffer.
#include <cstddef>

// Copies at most bufferSize - 1 bytes of text into out and fills the rest of the buffer with
// zeros. A cut never leaves half a UTF-8 character (a text that is not UTF-8 is cut at the byte).
// out and text may overlap.
void copyTextCut(char* out, const char* text, size_t bufferSize);
