/*
 * Copies texts into host buffers and fixed record fields so that each result is terminated; a null
 * source gives an empty text, and a null destination is left alone.
 */
#include "format/vst2/sdk/VSTStrings.h"

#include <cstring>

namespace ostrel::vst {

void copyText(char* dst, const char* src, std::size_t maxChars) {
    if (!dst)
        return;
    // A 30-character name with a limit of 24 copies 24 characters and writes the terminator at
    // dst[24].
    std::size_t n = src ? strnlen(src, maxChars) : 0;
    std::memcpy(dst, src ? src : "", n);
    dst[n] = 0;
}

void copyField(char* field, std::size_t fieldSize, const char* src) {
    if (!field || fieldSize == 0)
        return;
    // Zeroing first means no earlier bytes survive past the copied text.
    std::memset(field, 0, fieldSize);
    if (src)
        std::memcpy(field, src, strnlen(src, fieldSize - 1));
}

} // namespace ostrel::vst
