// ostrel-testsignal OUT.wav [--rate HZ] [--seconds S]: a stereo test signal for the reverb: four
// plucked tones alternating left and right, a click in the middle and a short noise burst, then
// silence for the tail to be heard.
#include "tools/ostrel-render/AudioFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

using namespace ostrel::render;

namespace {
int usage() {
    std::cerr << "usage: ostrel-testsignal OUT.wav [--rate HZ] [--seconds S]\n";
    return 2;
}
bool number(const char* text, double lo, double hi, double& v) {
    char* end = nullptr;
    v = std::strtod(text, &end);
    return end && *end == '\0' && end != text && std::isfinite(v) && v >= lo && v <= hi;
}
} // namespace

int main(int argc, char** argv) {
    std::string path;
    double rate = 48000, seconds = 3.0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--rate" && i + 1 < argc) {
            if (!number(argv[++i], 8000, 768000, rate))
                return usage();
        } else if (a == "--seconds" && i + 1 < argc) {
            if (!number(argv[++i], 0.5, 60, seconds))
                return usage();
        } else if (path.empty() && !a.empty() && a[0] != '-') {
            path = a;
        } else {
            return usage();
        }
    }
    if (path.empty())
        return usage();

    AudioData a;
    a.rate = static_cast<int>(std::lround(rate));
    const std::size_t frames = static_cast<std::size_t>(seconds * a.rate);
    a.left.assign(frames, 0.0f);
    a.right.assign(frames, 0.0f);
    // Plucks: A3, C#4, E4, A4, a quarter second apart.
    const double notes[4] = {220.0, 277.18, 329.63, 440.0};
    for (int k = 0; k < 4; ++k) {
        const std::size_t start = static_cast<std::size_t>(k * 0.25 * a.rate);
        auto& side = k % 2 ? a.right : a.left;
        for (std::size_t i = start; i < frames; ++i) {
            const double t = static_cast<double>(i - start) / a.rate;
            const double env = std::exp(-t * 6.0);
            if (env < 1e-4)
                break;
            side[i] += static_cast<float>(
                0.3 * env * (std::sin(2 * M_PI * notes[k] * t) + 0.3 * std::sin(4 * M_PI * notes[k] * t)));
        }
    }
    // A click on both sides, then a 50 ms noise burst.
    const std::size_t click = static_cast<std::size_t>(1.1 * a.rate);
    if (click < frames)
        a.left[click] = a.right[click] = 0.8f;
    std::uint32_t x = 2024;
    const std::size_t burst = static_cast<std::size_t>(1.4 * a.rate);
    for (std::size_t i = burst; i < std::min(frames, burst + static_cast<std::size_t>(0.05 * a.rate)); ++i) {
        x = x * 1664525u + 1013904223u;
        a.left[i] += 0.25f * (static_cast<float>(x >> 8) / 8388608.0f - 1.0f);
        x = x * 1664525u + 1013904223u;
        a.right[i] += 0.25f * (static_cast<float>(x >> 8) / 8388608.0f - 1.0f);
    }

    std::string error;
    if (!writeAudioFile(path, a, error)) {
        std::cerr << "ostrel-testsignal: " << error << "\n";
        return 1;
    }
    std::cout << "ostrel-testsignal: wrote " << path << " (stereo, " << a.rate << " Hz, " << seconds
              << " s: four plucks, a click, a noise burst)\n";
    return 0;
}
