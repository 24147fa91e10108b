#pragma once
// WAV files for the command-line tools, through libsndfile: any format libsndfile reads comes in,
// 32-bit float WAV goes out.
#include <cstddef>
#include <string>
#include <vector>

namespace ostrel::render {

struct AudioData {
    int rate = 0;
    std::vector<float> left;
    std::vector<float> right; // empty for a mono signal
    bool isStereo() const { return !right.empty(); }
    std::size_t frames() const { return left.size(); }
};

// False with a message when the file cannot be read or has other than one or two channels.
bool readAudioFile(const std::string& path, AudioData& out, std::string& error);

// Writes a 32-bit float WAV (stereo, or mono when right is empty) through
// ostrel::platform::writeFileAtomically: the file appears complete or not at all, a link is
// written through, a device (/dev/null) takes the bytes in place and a FIFO is refused.
bool writeAudioFile(const std::string& path, const AudioData& data, std::string& error);

} // namespace ostrel::render
