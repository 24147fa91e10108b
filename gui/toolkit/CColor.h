#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// Our toolkit's colour: red, green, blue, alpha bytes, not premultiplied (255 = opaque).
#include <cstdint>

namespace VSTGUI {

struct CColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;

    constexpr CColor() = default;
    constexpr CColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
        : red(r), green(g), blue(b), alpha(a) {}

    bool operator==(const CColor& c) const {
        return red == c.red && green == c.green && blue == c.blue && alpha == c.alpha;
    }
    bool operator!=(const CColor& c) const { return !(*this == c); }
};

constexpr CColor kTransparentCColor(0, 0, 0, 0);
constexpr CColor kBlackCColor(0, 0, 0, 255);
constexpr CColor kWhiteCColor(255, 255, 255, 255);

// The colour of a pixel as cairo stores it: one native-endian ARGB word, the colour premultiplied.
inline CColor colorFromPremultiplied(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    auto channel = [a](std::uint32_t c) {
        return static_cast<std::uint8_t>(a != 0 && a != 255 ? (c * 255 + a / 2) / a : c);
    };
    return CColor(channel((argb >> 16) & 0xff), channel((argb >> 8) & 0xff), channel(argb & 0xff),
                  static_cast<std::uint8_t>(a));
}

} // namespace VSTGUI
