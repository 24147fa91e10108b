#include "tools/ostrel-render/AudioFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <vector>

using namespace ostrel::render;

using namespace ostrel::test;

namespace {

AudioData sample(bool stereo, std::size_t frames, int rate = 44100) {
    AudioData a;
    a.rate = rate;
    for (std::size_t i = 0; i < frames; ++i) {
        a.left.push_back(static_cast<float>(i % 97) / 97.0f - 0.5f);
        if (stereo)
            a.right.push_back(-static_cast<float>(i % 31) / 62.0f);
    }
    return a;
}

// Float WAV keeps every sample exactly, mono or stereo, across the reader's chunk boundaries.
TEST(AudioFile, RoundTripIsExact) {
    TempDir dir;
    for (bool stereo : {false, true}) {
        const AudioData a = sample(stereo, 70000, 96000);
        std::string error;
        ASSERT_TRUE(writeAudioFile(dir.file("x.wav"), a, error)) << error;
        AudioData b;
        ASSERT_TRUE(readAudioFile(dir.file("x.wav"), b, error)) << error;
        EXPECT_EQ(b.rate, 96000);
        EXPECT_EQ(b.isStereo(), stereo);
        EXPECT_EQ(b.left, a.left);
        EXPECT_EQ(b.right, a.right);
    }
    EXPECT_EQ(dir.listing(), "x.wav ");
}

TEST(AudioFile, ReadRefusesWhatItCannotUse) {
    TempDir dir;
    std::string error;
    AudioData a;
    EXPECT_FALSE(readAudioFile(dir.file("missing.wav"), a, error));
    EXPECT_NE(error.find("missing.wav"), std::string::npos);

    std::ofstream(dir.file("text.wav")) << "not a sound file";
    EXPECT_FALSE(readAudioFile(dir.file("text.wav"), a, error));

    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 3;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(dir.file("three.wav").c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    const short frame[3] = {1, 2, 3};
    sf_writef_short(f, frame, 1);
    sf_close(f);
    EXPECT_FALSE(readAudioFile(dir.file("three.wav"), a, error));
    EXPECT_NE(error.find("3 channels"), std::string::npos) << error;
}

// A failed write leaves neither a partial file nor a temporary one, and never touches the old
// file; a successful one replaces it whole.
TEST(AudioFile, WriteIsAllOrNothing) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(writeAudioFile(dir.file("no/such/dir/out.wav"), sample(true, 10), error));
    EXPECT_NE(error.find("out.wav"), std::string::npos);

    ASSERT_TRUE(writeAudioFile(dir.file("out.wav"), sample(true, 1000), error)) << error;
    AudioData bad = sample(true, 1000);
    bad.right.resize(10); // channels of different lengths
    EXPECT_FALSE(writeAudioFile(dir.file("out.wav"), bad, error));
    AudioData noRate = sample(false, 10, 0);
    EXPECT_FALSE(writeAudioFile(dir.file("out.wav"), noRate, error));
    AudioData back;
    ASSERT_TRUE(readAudioFile(dir.file("out.wav"), back, error));
    EXPECT_EQ(back.frames(), 1000u);

    ASSERT_TRUE(writeAudioFile(dir.file("out.wav"), sample(false, 5), error)) << error;
    ASSERT_TRUE(readAudioFile(dir.file("out.wav"), back, error));
    EXPECT_EQ(back.frames(), 5u);
    EXPECT_EQ(dir.listing(), "out.wav ");
}

// An output that is no regular file is never replaced by the rendered file: a device takes the
// bytes in place, a FIFO is refused with a message instead of blocking for a reader, and a link
// is written through.
TEST(AudioFile, WriteNeverReplacesANodeThatIsNoFile) {
    namespace fs = std::filesystem;
    TempDir dir;
    std::string error;
    const std::string device = dir.nullDevice();
    if (!device.empty()) {
        EXPECT_TRUE(writeAudioFile(device, sample(true, 1000), error)) << error;
        EXPECT_TRUE(fs::is_character_file(device));
    }

    const std::string fifo = dir.file("fifo.wav");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(writeAudioFile(fifo, sample(true, 1000), error));
    EXPECT_NE(error.find("fifo.wav: not a regular file"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_fifo(fifo));

    fs::create_directory(dir.file("renders"));
    fs::create_symlink("renders/latest.wav", dir.file("out.wav"));
    ASSERT_TRUE(writeAudioFile(dir.file("out.wav"), sample(false, 5), error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir.file("out.wav")));
    AudioData back;
    ASSERT_TRUE(readAudioFile(dir.file("renders/latest.wav"), back, error)) << error;
    EXPECT_EQ(back.frames(), 5u);
}

} // namespace
