#pragma once
// Reads and edits what Ardour saved of a plug-in in a session file (.ardour, XML): the plug-in's
// own state (the base64 <chunk> Ardour stores for VST 3 and VST 2.4 plug-ins) and Ardour's own
// copies of the parameter values (<Port> and <Controllable>), found by the track the plug-in is on.
#include <cstdint>
#include <string>
#include <vector>

namespace ostrel::test {

class ArdourSessionFile {
public:
    // Empty text() when the file cannot be read.
    explicit ArdourSessionFile(const std::string& path);

    const std::string& text() const { return contents; }
    bool save() const;

    // The decoded <chunk> of the first plug-in on the track (empty when there is none).
    std::vector<std::uint8_t> pluginChunk(const std::string& track) const;
    // Sets Ardour's own records of one parameter of the first plug-in on the track: the <Port>
    // with that id (VST 3) and the <Controllable> with that parameter number. Answers how many
    // records it changed.
    int setStoredValue(const std::string& track, int parameter, const std::string& value);

private:
    // The text range of the first plug-in processor on the track; npos when there is none.
    std::size_t processorStart(const std::string& track) const;
    std::size_t processorEnd(std::size_t start) const;

    std::string path;
    std::string contents;
};

std::vector<std::uint8_t> decodeBase64(const std::string& text);

// The parts of a VST 3 preset stream (the form Ardour stores VST 3 state in): the component's and
// the controller's state, by their chunk ids "Comp" and "Cont". Missing parts stay empty.
struct VST3StateParts {
    std::vector<std::uint8_t> component, controller;
    bool valid = false;
};
VST3StateParts splitVST3State(const std::vector<std::uint8_t>& stream);

// Little-endian doubles at a byte offset.
double readDouble(const std::vector<std::uint8_t>& bytes, std::size_t offset);

} // namespace ostrel::test
