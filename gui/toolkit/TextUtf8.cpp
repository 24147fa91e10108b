/*
 * Turns arbitrary 8-bit strings into valid UTF-8 and walks valid UTF-8 by character. sanitize()
 * keeps each valid sequence as it is and maps every other byte through Windows-1252, writing the
 * result with append(). The boundary and code point helpers assume valid input, such as sanitize()
 * produces, and step over continuation bytes only.
 */
#include "gui/toolkit/TextUtf8.h"

namespace VSTGUI::TextUtf8 {

namespace {

// Windows-1252 characters 0x80..0x9f (0 where the code page defines none).
const std::uint16_t kCp1252High[32] = {0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021,
                                       0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017d, 0,
                                       0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014,
                                       0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178};

// Length of the valid UTF-8 sequence at p, 0 when there is none.
int validSequence(const unsigned char* p) {
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    int n;
    std::uint32_t cp;
    // Lead bytes 0xc0 and 0xc1 fall through to the rejection, since every two-byte sequence they
    // start is overlong.
    if (c >= 0xc2 && c <= 0xdf) {
        n = 2;
        cp = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
        n = 3;
        cp = c & 0x0f;
    } else if (c >= 0xf0 && c <= 0xf4) {
        n = 4;
        cp = c & 0x07;
    } else
        return 0;
    for (int i = 1; i < n; ++i) {
        if ((p[i] & 0xc0) != 0x80)
            return 0; // also stops at the terminating zero
        cp = (cp << 6) | (p[i] & 0x3f);
    }
    // Two-byte overlongs are already excluded by the lead byte range; code points above 0x10ffff
    // are rejected for four-byte sequences.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10ffff)))
        return 0; // overlong
    if (cp >= 0xd800 && cp <= 0xdfff)
        return 0; // surrogates
    return n;
}

} // namespace

void append(std::string& out, std::uint32_t cp) {
    if (cp >= 0xd800 && cp <= 0xdfff)
        return;
    if (cp < 0x80) {
        // Example: U+00E9 becomes 0xc0 | 3 = 0xc3 and 0x80 | 0x29 = 0xa9; code points above
        // 0x10ffff append nothing.
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp <= 0x10ffff) {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

std::string sanitize(const char* text) {
    std::string out;
    if (!text)
        return out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        const int n = validSequence(p);
        if (n > 0) {
            out.append(reinterpret_cast<const char*>(p), n);
            p += n;
            continue;
        }
        // A byte that starts no valid sequence is taken alone: 0x80..0x9f through the table, with
        // U+FFFD where it has no entry, and any other byte as the code point of the same value,
        // e.g. a lone 0xe9 becomes U+00E9.
        const unsigned char c = *p++;
        std::uint32_t cp = c;
        if (c >= 0x80 && c <= 0x9f)
            cp = kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : 0xfffd;
        append(out, cp);
    }
    return out;
}

std::size_t previousBoundary(const std::string& s, std::size_t pos) {
    if (pos == 0)
        return 0;
    if (pos > s.size())
        pos = s.size();
    // Steps back one byte, then past continuation bytes to the lead byte; a pos beyond the end is
    // first clamped to the size.
    --pos;
    while (pos > 0 && (static_cast<unsigned char>(s[pos]) & 0xc0) == 0x80)
        --pos;
    return pos;
}

std::size_t nextBoundary(const std::string& s, std::size_t pos) {
    if (pos >= s.size())
        return s.size();
    ++pos;
    while (pos < s.size() && (static_cast<unsigned char>(s[pos]) & 0xc0) == 0x80)
        ++pos;
    return pos;
}

std::vector<std::uint32_t> codePoints(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t next = nextBoundary(s, i);
        std::uint32_t c = static_cast<unsigned char>(s[i]);
        const std::size_t length = next - i;
        if (length > 1) {
            // The mask keeps the lead byte's payload: 0x1f for two bytes, 0x0f for three, 0x07 for
            // four. Example: 0xc3 0xa9 gives 3, then (3 << 6) | 0x29 = 0xe9.
            c &= 0x7fu >> length;
            for (std::size_t k = 1; k < length; ++k)
                c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3fu);
        }
        out.push_back(c);
        i = next;
    }
    return out;
}

} // namespace VSTGUI::TextUtf8
