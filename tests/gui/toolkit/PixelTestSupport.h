#pragma once
// Pictures and pixels for the toolkit's and the binding's tests:
//   makePng      PNG bytes of a small picture made on the fly
//   colourNear   colour comparison with a tolerance
//   inkBounds    the bounding box of a picture's inked pixels
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gui/toolkit/CColor.h"
#include "gui/toolkit/CRect.h"

namespace ostrel::test {

// The bytes of a PNG file of w x h pixels, each pixel given by f(x, y) (a VSTGUI::CColor); with
// alpha or without.
template <typename F>
std::vector<unsigned char> makePng(int w, int h, bool alpha, F f) {
    cairo_surface_t* s = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const VSTGUI::CColor c = f(x, y);
            const unsigned a = alpha ? c.alpha : 255u;
            const std::uint32_t word =
                (a << 24) | ((c.red * a / 255) << 16) | ((c.green * a / 255) << 8) | (c.blue * a / 255);
            std::memcpy(data + y * stride + x * 4, &word, 4);
        }
    }
    cairo_surface_mark_dirty(s);
    std::vector<unsigned char> bytes;
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* d, unsigned int n) {
            auto* out = static_cast<std::vector<unsigned char>*>(closure);
            out->insert(out->end(), d, d + n);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(s);
    return bytes;
}

inline ::testing::AssertionResult colourNear(const VSTGUI::CColor& actual, const VSTGUI::CColor& expected,
                                             int tolerance = 2) {
    auto near = [&](int a, int b) {
        return std::abs(a - b) <= tolerance;
    };
    if (near(actual.red, expected.red) && near(actual.green, expected.green) &&
        near(actual.blue, expected.blue) && near(actual.alpha, expected.alpha))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour (" << int(actual.red) << ", " << int(actual.green) << ", " << int(actual.blue) << ", "
           << int(actual.alpha) << ") expected (" << int(expected.red) << ", " << int(expected.green) << ", "
           << int(expected.blue) << ", " << int(expected.alpha) << ")";
}

// Bounding box of the pixels of a w x h picture whose alpha(x, y) is above threshold; an empty
// rect when there are none.
template <typename Alpha>
VSTGUI::CRect inkBounds(int w, int h, int threshold, Alpha alpha) {
    VSTGUI::CRect r(w, h, 0, 0);
    bool any = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (alpha(x, y) > threshold) {
                any = true;
                r.left = std::min<double>(r.left, x);
                r.top = std::min<double>(r.top, y);
                r.right = std::max<double>(r.right, x + 1);
                r.bottom = std::max<double>(r.bottom, y + 1);
            }
    return any ? r : VSTGUI::CRect();
}

} // namespace ostrel::test
