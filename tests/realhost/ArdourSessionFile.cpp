/*
 * Finds a plug-in's processor element in the text of an Ardour session by plain substring search
 * rather than an XML parser, then reads its base64 chunk or rewrites value attributes in place.
 * The constructor loads the whole file into contents. processorStart locates the first vst3 or
 * lxvst Processor inside the Route whose tag names the track, and processorEnd bounds every later
 * search to that element. Edits change only the in-memory text until save writes it back over the
 * same path. The free helpers decode base64 and split a VST 3 state stream into its Comp and Cont
 * chunks.
 */
#include "ArdourSessionFile.h"

#include "TempHome.h"

#include <cstring>
#include <fstream>

namespace ostrel::test {

namespace {

constexpr std::size_t npos = std::string::npos;

// A value in the machine's byte order; 0 when it would reach past the end.
template <class T>
T readAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    // Value-initialised so that a read which would overrun returns zero rather than leftover
    // bytes.
    T v{};
    if (offset + sizeof(T) <= bytes.size())
        std::memcpy(&v, bytes.data() + offset, sizeof(T));
    return v;
}

// Compares exactly four bytes, so ids such as "VST3" or "Comp" match without a terminating null;
// false when fewer than four bytes remain.
bool hasId(const std::vector<std::uint8_t>& bytes, std::size_t offset, const char* id) {
    return offset + 4 <= bytes.size() && std::memcmp(bytes.data() + offset, id, 4) == 0;
}

// Replaces the value="..." attribute inside the element that starts at `element`.
bool replaceValue(std::string& text, std::size_t element, const std::string& value) {
    const std::size_t close = text.find('>', element);
    const std::size_t attribute = text.find(" value=\"", element);
    // The attribute counts only when it appears before the element's closing '>', so the value of
    // a later element is never taken.
    if (attribute == npos || attribute > close)
        return false;
    // 8 is the length of ' value="', so begin points at the first character of the old value; in
    // '<Port id="3" value="0.5">' the text 0.5 is replaced.
    const std::size_t begin = attribute + 8;
    const std::size_t end = text.find('"', begin);
    text.replace(begin, end - begin, value);
    return true;
}

} // namespace

ArdourSessionFile::ArdourSessionFile(const std::string& path)
    : path(path), contents(ostrel::test::TempHome::readText(path)) {}

// Truncates the file and rewrites it from contents in binary mode; the result is the stream state
// after writing, so it is false when the file could not be opened or written.
bool ArdourSessionFile::save() const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    return static_cast<bool>(out);
}

std::size_t ArdourSessionFile::processorStart(const std::string& track) const {
    const std::size_t route = contents.find("<Route ");
    // Walks every Route start tag; the name is looked for only inside the tag itself (up to its
    // '>'), so a child element's name attribute cannot match.
    for (std::size_t at = route; at != npos; at = contents.find("<Route ", at + 1)) {
        const std::size_t tagEnd = contents.find('>', at);
        const std::size_t name = contents.find(" name=\"" + track + "\"", at);
        if (name == npos || name > tagEnd)
            continue;
        // Processors are searched only up to this route's closing tag, so a plug-in on a later
        // track is not taken for this one.
        const std::size_t routeEnd = contents.find("</Route>", at);
        for (std::size_t p = contents.find("<Processor ", at); p != npos && p < routeEnd;
             p = contents.find("<Processor ", p + 1)) {
            const std::size_t pEnd = contents.find('>', p);
            const std::size_t type = contents.find(" type=\"", p);
            if (type == npos || type > pEnd)
                continue;
            // 7 is the length of ' type="'; the kind is the text up to the next quote, and
            // processors of any other type are skipped.
            const std::string kind = contents.substr(type + 7, contents.find('"', type + 7) - type - 7);
            if (kind == "vst3" || kind == "lxvst")
                return p;
        }
    }
    return npos;
}

std::size_t ArdourSessionFile::processorEnd(std::size_t start) const {
    // The first closing Processor tag after start is taken as the end of the element.
    return contents.find("</Processor>", start);
}

std::vector<std::uint8_t> ArdourSessionFile::pluginChunk(const std::string& track) const {
    const std::size_t start = processorStart(track);
    if (start == npos)
        return {};
    const std::size_t end = processorEnd(start);
    // A chunk that begins after the processor's end belongs to a later element, so nothing is
    // returned.
    std::size_t chunk = contents.find("<chunk", start);
    if (chunk == npos || chunk > end)
        return {};
    // Steps past the opening tag, whatever attributes it carries, to the first base64 character.
    chunk = contents.find('>', chunk) + 1;
    const std::size_t chunkEnd = contents.find("</chunk>", chunk);
    return decodeBase64(contents.substr(chunk, chunkEnd - chunk));
}

int ArdourSessionFile::setStoredValue(const std::string& track, int parameter, const std::string& value) {
    const std::size_t start = processorStart(track);
    if (start == npos)
        return 0;
    int changed = 0;
    // The space after the quoted id keeps id 1 from matching "10"; the closing quote in
    // controllable does the same for the parameter attribute.
    const std::string port = "<Port id=\"" + std::to_string(parameter) + "\" ";
    const std::string controllable = " parameter=\"" + std::to_string(parameter) + "\"";
    // processorEnd(start) is searched again on each pass, so the bound follows the text as
    // replacements change its length.
    for (std::size_t at = contents.find(port, start); at != npos && at < processorEnd(start);
         at = contents.find(port, at + 1))
        changed += replaceValue(contents, at, value);
    // Each successful replacement adds 1 (the bool converted), so the count covers Port and
    // Controllable records together.
    for (std::size_t at = contents.find("<Controllable ", start); at != npos && at < processorEnd(start);
         at = contents.find("<Controllable ", at + 1)) {
        const std::size_t tagEnd = contents.find('>', at);
        const std::size_t mark = contents.find(controllable, at);
        if (mark != npos && mark < tagEnd)
            changed += replaceValue(contents, at, value);
    }
    return changed;
}

// Decodes standard base64 digits and skips every other character, so '=' padding and whitespace
// need no special handling.
std::vector<std::uint8_t> decodeBase64(const std::string& text) {
    auto digit = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return -1;
    };
    std::vector<std::uint8_t> bytes;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        const int d = digit(c);
        if (d < 0)
            continue; // padding and line breaks
        // Each digit adds six bits; once eight or more are pending, the top eight form a byte.
        // Example "TQ==": T=19 and Q=16 give 12 bits, (1232 >> 4) & 0xff = 0x4D, and the last four
        // bits are dropped.
        bits = (bits << 6) | static_cast<unsigned>(d);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<std::uint8_t>((bits >> count) & 0xff));
        }
    }
    return bytes;
}

// Reads the chunk list offset at byte 40, just after the 40-byte header, then each 20-byte entry;
// with count 2 the entries sit at list+8 and list+28.
VST3StateParts splitVST3State(const std::vector<std::uint8_t>& stream) {
    // "VST3", version (4), class id (32 characters), offset of the chunk list (8); the list is
    // "List", a count (4) and entries of id (4), offset (8), size (8).
    VST3StateParts parts;
    // 48 bytes cover the header and the 8-byte list offset read next.
    if (stream.size() < 48 || !hasId(stream, 0, "VST3"))
        return parts;
    const std::int64_t list = readAt<std::int64_t>(stream, 40);
    if (list <= 0 || static_cast<std::size_t>(list) + 8 > stream.size() || !hasId(stream, list, "List"))
        return parts;
    const std::int32_t count = readAt<std::int32_t>(stream, list + 4);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t entry = list + 8 + static_cast<std::size_t>(i) * 20;
        if (entry + 20 > stream.size())
            return parts;
        const std::int64_t offset = readAt<std::int64_t>(stream, entry + 4);
        const std::int64_t size = readAt<std::int64_t>(stream, entry + 12);
        // Chunk bytes must lie wholly inside the stream; one bad entry ends the whole split with
        // valid left false.
        if (offset < 0 || size < 0 || static_cast<std::size_t>(offset + size) > stream.size())
            return parts;
        std::vector<std::uint8_t> bytes(stream.begin() + offset, stream.begin() + offset + size);
        // Entries with other ids are read but kept nowhere; a repeated id overwrites the earlier
        // part.
        if (hasId(stream, entry, "Comp"))
            parts.component = std::move(bytes);
        if (hasId(stream, entry, "Cont"))
            parts.controller = std::move(bytes);
    }
    // valid is set only after every listed entry passed its checks, so a list with count 0 is
    // valid with both parts empty.
    parts.valid = true;
    return parts;
}

double readDouble(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    // Eight bytes through readAt, so an offset running past the end gives 0.0.
    return readAt<double>(bytes, offset);
}

} // namespace ostrel::test
