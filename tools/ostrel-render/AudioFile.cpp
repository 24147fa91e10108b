/*
 * Reads audio of any format libsndfile opens into separate left and right float vectors, and
 * writes such data back out as 32-bit float WAV. Reading checks the channel count, sample rate and
 * length before filling, then reads interleaved frames in fixed chunks and splits them. Writing
 * checks the data first, then interleaves chunk by chunk into a libsndfile handle opened on the
 * descriptor that writeFileAtomically provides. Errors from libsndfile and from the helper both
 * reach the caller as one message.
 */
#include "tools/ostrel-render/AudioFile.h"

#include "platform/AtomicFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace ostrel::render {

namespace {
// Larger inputs are refused rather than exhausting memory: over three hours at 96 kHz.
constexpr sf_count_t kMaxFrames = sf_count_t(1) << 30;
// The number of frames moved per libsndfile read or write call; the interleaved buffer holds this
// many frames times the channel count.
constexpr sf_count_t kChunk = 65536;

struct SndfileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
using SndfilePtr = std::unique_ptr<SNDFILE, SndfileCloser>;
} // namespace

bool readAudioFile(const std::string& path, AudioData& out, std::string& error) {
    SF_INFO info{};
    SndfilePtr file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) {
        // With no handle, sf_strerror reports the error from the failed open.
        error = "cannot read " + path + ": " + sf_strerror(nullptr);
        return false;
    }
    if (info.channels < 1 || info.channels > 2) {
        error = path + " has " + std::to_string(info.channels) + " channels; mono or stereo expected";
        return false;
    }
    if (info.samplerate <= 0) {
        error = path + " has no valid sample rate";
        return false;
    }
    if (info.frames > kMaxFrames) {
        error = path + " is too long (" + std::to_string(info.frames) + " frames)";
        return false;
    }
    // out is reset only after every header check has passed, so an early failure leaves it
    // untouched. A failure later on leaves it partly filled.
    out = AudioData{};
    out.rate = info.samplerate;
    const bool stereo = info.channels == 2;
    // A header may report zero or no frame count, so the reservation is only a hint; the loop
    // reads until libsndfile returns nothing.
    out.left.reserve(static_cast<std::size_t>(info.frames > 0 ? info.frames : 0));
    if (stereo)
        out.right.reserve(out.left.capacity());
    std::vector<float> chunk(static_cast<std::size_t>(kChunk * info.channels));
    for (;;) {
        const sf_count_t got = sf_readf_float(file.get(), chunk.data(), kChunk);
        if (got <= 0)
            break;
        for (sf_count_t i = 0; i < got; ++i) {
            // i * channels is the first sample of frame i for both mono and stereo. For stereo, i
            // * 2 + 1 is its right sample.
            out.left.push_back(chunk[static_cast<std::size_t>(i * info.channels)]);
            if (stereo)
                out.right.push_back(chunk[static_cast<std::size_t>(i * 2 + 1)]);
        }
        // The header count was checked before reading, but reading does not stop at that count, so
        // the number of frames actually read is limited as well.
        if (static_cast<sf_count_t>(out.left.size()) > kMaxFrames) {
            error = path + " is too long";
            return false;
        }
    }
    // A short read also ends the loop, so the handle's error state is what tells a read error
    // apart from the end of the file.
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
        error = "cannot read " + path + ": " + sf_strerror(file.get());
        return false;
    }
    return true;
}

bool writeAudioFile(const std::string& path, const AudioData& data, std::string& error) {
    if (data.rate <= 0) {
        error = "cannot write " + path + ": no sample rate";
        return false;
    }
    // A mono signal has an empty right channel. A stereo one needs equal lengths, because every
    // frame below reads both at the same index.
    if (data.isStereo() && data.right.size() != data.left.size()) {
        error = "cannot write " + path + ": channels of different lengths";
        return false;
    }
    // The helper hands out a fresh file beside the target (or a scratch file for a device) and
    // decides what an output that is a link, a device or a FIFO gets.
    std::string why;
    const int rc = ostrel::platform::writeFileAtomically(path, [&](int fd) {
        SF_INFO info{};
        info.samplerate = data.rate;
        info.channels = data.isStereo() ? 2 : 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        // SF_FALSE leaves the descriptor open, because the helper that provided it is the one that
        // closes it.
        SndfilePtr file(sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE));
        if (!file) {
            why = sf_strerror(nullptr);
            return EIO;
        }
        std::vector<float> chunk(static_cast<std::size_t>(kChunk * info.channels));
        const std::size_t frames = data.frames();
        // Empty data skips the loop and leaves a WAV file with a header and no frames.
        for (std::size_t at = 0; at < frames;) {
            const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(kChunk), frames - at);
            for (std::size_t i = 0; i < n; ++i) {
                if (info.channels == 2) {
                    chunk[2 * i] = data.left[at + i];
                    chunk[2 * i + 1] = data.right[at + i];
                } else {
                    chunk[i] = data.left[at + i];
                }
            }
            // Anything short of all n frames counts as a failure, and the helper then discards the
            // file.
            if (sf_writef_float(file.get(), chunk.data(), static_cast<sf_count_t>(n)) !=
                static_cast<sf_count_t>(n)) {
                why = sf_strerror(file.get());
                return EIO;
            }
            at += n;
        }
        // The handle is released from the smart pointer and closed by hand, so the close result
        // can be checked and the deleter does not close it a second time.
        if (sf_close(file.release()) != 0) {
            why = "closing failed";
            return EIO;
        }
        return 0;
    });
    if (rc != 0) {
        error = "cannot write " + path + ": " + (why.empty() ? ostrel::platform::writeErrorText(rc) : why);
        return false;
    }
    return true;
}

} // namespace ostrel::render
