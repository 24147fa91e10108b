#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// Texts reach the toolkit as 8-bit strings from many sources (preset names in files, typed text).
// Drawing needs valid UTF-8: valid sequences pass unchanged, any other byte is read as a
// Windows-1252 character, so an old preset name shows its accents instead of breaking the text.
#include <cstdint>
#include <string>
#include <vector>

namespace VSTGUI::TextUtf8 {

std::string sanitize(const char* text);
// Appends the UTF-8 form of a code point (invalid code points are skipped).
void append(std::string& out, std::uint32_t codePoint);
// Byte offset of the character boundary before or after pos in a valid UTF-8 string.
std::size_t previousBoundary(const std::string& s, std::size_t pos);
std::size_t nextBoundary(const std::string& s, std::size_t pos);
// The code points of a valid UTF-8 string, in order.
std::vector<std::uint32_t> codePoints(const std::string& s);

} // namespace VSTGUI::TextUtf8
