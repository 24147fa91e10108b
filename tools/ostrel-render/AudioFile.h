#pragma once
// WAV files for the command-line tools, through libsndfile: any format libsndfile reads comes in,
// 32-bit float WAV goes out.
#include <cstddef>
#include <string>
#include <vector>

struct AudioData {
    int rate = 0;
    std::vector<float> left;
    std::vector<float> right; // empty for a mono signal
    bool isStereo() const { return !right.empty(); }
    std::size_t frames() const { return left.size(); }
};

// False with a message when the file cannot be read or has other than one or two channels.
bool readAudioFile(const std::string& path, AudioData& out, std::string& error);

// Writes a 32-bit float WAV (stereo, or mono when right is empty). The file appears complete or
// not at all: it is written beside the target under a temporary name and renamed at the end, so
// a failure never leaves a partial file or a damaged earlier one.
bool writeAudioFile(const std::string& path, const AudioData& data, std::string& error);
