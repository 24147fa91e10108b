#include "core/KVSUtf8Cut.h"

#include <cstring>

namespace {

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

size_t utf8CutLength(const char* text, size_t maxBytes) {
    if (!text)
        return 0;
    const size_t length = strnlen(text, maxBytes + 1);
    if (length <= maxBytes)
        return length;
    // text[maxBytes] is the first byte left out: step back while it continues a character.
    size_t cut = maxBytes;
    for (int steps = 0; cut > 0 && steps < 3 && isContinuation(text[cut]); ++steps)
        --cut;
    if (cut == maxBytes)
        return maxBytes;
    // Only a lead byte whose character reaches past the limit is left out with its tail; stray
    // continuation bytes (not UTF-8) are cut at the byte.
    const unsigned char lead = static_cast<unsigned char>(text[cut]);
    const size_t bytes = (lead & 0xE0) == 0xC0   ? 2
                         : (lead & 0xF0) == 0xE0 ? 3
                         : (lead & 0xF8) == 0xF0 ? 4
                                                 : 0;
    return bytes != 0 && cut + bytes > maxBytes ? cut : maxBytes;
}

size_t utf8LeadSkip(const char* text, size_t length) {
    size_t skip = 0;
    while (skip < length && skip < 3 && isContinuation(text[skip]))
        ++skip;
    return skip < length && isContinuation(text[skip]) ? 0 : skip;
}

void copyUtf8Cut(char* out, const char* text, size_t capacity) {
    if (!out || capacity == 0)
        return;
    const size_t length = text ? utf8CutLength(text, capacity - 1) : 0;
    if (length)
        std::memmove(out, text, length);
    std::memset(out + length, 0, capacity - length);
}
