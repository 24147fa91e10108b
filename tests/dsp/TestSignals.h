#pragma once
// Small helpers for the engine tests: deterministic signals and block-wise rendering.
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace ostrel::test {

struct Stereo {
    std::vector<float> l, r;
    explicit Stereo(std::size_t n = 0) : l(n, 0.0f), r(n, 0.0f) {}
    std::size_t size() const { return l.size(); }
};

// Uniform noise in -amp..amp from a fixed seed, different on each channel.
inline Stereo noise(std::size_t n, float amp = 0.5f, std::uint32_t seed = 12345) {
    Stereo s(n);
    std::uint32_t x = seed;
    auto next = [&] {
        x = x * 1664525u + 1013904223u;
        return (static_cast<float>(x >> 8) / 16777216.0f * 2.0f - 1.0f) * amp;
    };
    for (std::size_t i = 0; i < n; ++i) {
        s.l[i] = next();
        s.r[i] = next();
    }
    return s;
}

inline bool bitEqual(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// First index where the two differ bit for bit, or -1.
inline long firstDifference(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size())
        return 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!bitEqual(a[i], b[i]))
            return static_cast<long>(i);
    return -1;
}

// Runs `process(in, out, frames)` over the whole signal in blocks whose sizes come from `blocks`
// (cycled); `before(frame)` is called ahead of each block with its first frame.
template <typename Engine>
Stereo render(Engine& e, const Stereo& in, const std::vector<int>& blocks,
              const std::function<void(std::size_t)>& before = {}) {
    Stereo out(in.size());
    std::size_t pos = 0, k = 0;
    while (pos < in.size()) {
        std::size_t len = static_cast<std::size_t>(blocks[k++ % blocks.size()]);
        if (len > in.size() - pos)
            len = in.size() - pos;
        if (before)
            before(pos);
        const float* i2[2] = {in.l.data() + pos, in.r.data() + pos};
        float* o2[2] = {out.l.data() + pos, out.r.data() + pos};
        e.process(i2, o2, static_cast<int>(len));
        pos += len;
    }
    return out;
}

} // namespace ostrel::test
