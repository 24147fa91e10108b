#include "gui/engine/KVSTextCut.h"

#include <cstring>

void copyTextCut(char* out, const char* text, size_t bufferSize) {
    size_t length = strnlen(text, bufferSize);
    if (length > bufferSize - 1) {
        length = bufferSize - 1;
        size_t steps = 0;
        while (length > 0 && steps < 3 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            --length;
            ++steps;
        }
        if ((static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            length = bufferSize - 1; // not UTF-8 at all: a plain byte cut
    }
    std::memmove(out, text, length);
    std::memset(out + length, 0, bufferSize - length);
}
