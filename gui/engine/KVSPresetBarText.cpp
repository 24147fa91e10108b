/*
 * Estimates text width from a per-byte table and shortens preset names to fit. fitTextToWidth
 * measures at most 63 bytes and keeps a tail of up to 9 bytes. Once the running width of the head
 * reaches what the tail leaves, it cuts the head there and writes "..." before the tail. UTF-8
 * helpers keep every cut on a character boundary.
 */
#include "gui/engine/KVSPresetBarText.h"

#include <cmath>
#include <cstring>

#include "core/KVSUtf8Cut.h"

int presetBarCharWidth(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    // Bytes above 127, including UTF-8 continuation bytes, fall to the default width of 7.
    switch (b) {
        case 0: return 0;
        case 'i':
        case 'l': return 3;
        case ' ':
        case '.':
        case 'I':
        case 'f':
        case 'j': return 4;
        case '!':
        case '(':
        case ')':
        case '-':
        case '[':
        case ']':
        case 'r':
        case 't': return 5;
        case '*': return 6;
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
        case '<':
        case '>':
        case '?':
        case '_':
        case 'b':
        case 'g':
        case 'h':
        case 'o':
        case 'p':
        case 'u':
        case 'z': return 8;
        case 'B':
        case 'C':
        case 'E':
        case 'F':
        case 'N':
        case 'S':
        case 'T':
        case 'X':
        case 'Z':
        case 'a': return 9;
        case 'A':
        case 'D':
        case 'H':
        case 'K':
        case 'O':
        case 'P':
        case 'Q':
        case 'R':
        case 'U':
        case 'V':
        case 'Y': return 10;
        case 'G':
        case 'm':
        case 'w': return 11;
        case 'M': return 12;
        case 'W': return 14;
        case '@': return 15;
        default: return 7;
    }
}

void fitTextToWidth(char* text, double width) {
    if (!text)
        return;
    // The width is a number of units; anything unusable counts as no room at all.
    double rounded = width + 0.5;
    // The 0.5 makes the int cast round to nearest; NaN and negative widths become 0, and huge
    // widths stop at one million.
    if (!(rounded > 0.0))
        rounded = 0.0;
    if (rounded > 1.0e6)
        rounded = 1.0e6;
    int budget = static_cast<int>(rounded);

    // Only the first 63 bytes are measured, ending on a whole UTF-8 character.
    const int maxMeasured = 63;
    const int n = static_cast<int>(utf8CutLength(text, maxMeasured));
    // Text whose byte count times 14 fits the budget is left untouched; 5 bytes fit a budget of
    // 70.
    if (n * presetBarCharWidth('W') <= budget)
        return;

    // The tail is 9 bytes for texts longer than 9 bytes, and half otherwise: 7 bytes keep 3.
    int keep = n > 9 ? 9 : n / 2;
    // The kept end starts on a character.
    keep -= static_cast<int>(utf8LeadSkip(text + n - keep, static_cast<size_t>(keep)));
    for (int i = n - keep; i < n; ++i)
        budget -= presetBarCharWidth(text[i]);
    // The head gets what the tail leaves, plus one dot width: a budget of 100 with a tail 60 wide
    // leaves 44.
    budget += presetBarCharWidth('.');

    // If the head never reaches its budget, the loop ends and the text stays whole.
    int sum = 0;
    for (int i = 0; i < n - keep; ++i) {
        sum += presetBarCharWidth(text[i]);
        // The cut goes before byte i, the first byte at which the running width reaches the head
        // budget.
        if (sum >= budget) {
            char end[10];
            // The tail is copied out first because its new place after the cut can overlap its old
            // one.
            std::memcpy(end, text + n - keep, static_cast<size_t>(keep));
            end[keep] = 0;
            // Neither the cut nor the "..." in front of it may split a character.
            int cut = static_cast<int>(utf8CutLength(text, static_cast<size_t>(i)));
            // Example: a cut of 20 trims the head to at most 17 bytes on a character edge and adds
            // 3, so the dots take bytes 17..19, or 16..18 if byte 17 starts inside a character.
            if (cut > 3)
                cut = static_cast<int>(utf8CutLength(text, static_cast<size_t>(cut - 3))) + 3;
            text[cut] = 0;
            if (cut > 3)
                std::memcpy(text + cut - 3, "...", 3);
            // The tail follows with its terminator; a cut of 3 or less keeps those head bytes and
            // adds no dots.
            std::memcpy(text + cut, end, static_cast<size_t>(keep) + 1);
            return;
        }
    }
}
