/*
 * Reads and writes single pixels directly in the cairo image surface of a bitmap's first platform
 * bitmap. create refuses bitmaps without a surface, and the constructor captures the pixel size
 * and whether the pixels carry alpha. The cursor moves in row order within that size. Each read
 * flushes the surface first, and each write flushes it and then marks it dirty, so cairo's own
 * drawing and these accesses see each other's pixels.
 */
#include "gui/toolkit/CBitmapPixelAccess.h"

#include <cairo.h>

#include <cstring>

namespace VSTGUI {

CBitmapPixelAccess* CBitmapPixelAccess::create(CBitmap* bitmap, bool alwaysPremultiplied) {
    IPlatformBitmap* pb = bitmap ? bitmap->getPlatformBitmap() : nullptr;
    // A null bitmap, a bitmap with no platform bitmap, or one with no surface gives null.
    if (!pb || !pb->getSurface())
        return nullptr;
    return new CBitmapPixelAccess(bitmap, pb, alwaysPremultiplied);
}

CBitmapPixelAccess::CBitmapPixelAccess(CBitmap* b, IPlatformBitmap* pb, bool pre)
    : bitmap(b), platformBitmap(pb), premultiplied(pre), opaque(!pb->hasAlpha()) {
    width = static_cast<std::uint32_t>(pb->getPixelWidth());
    height = static_cast<std::uint32_t>(pb->getPixelHeight());
}

unsigned char* CBitmapPixelAccess::pixel() const {
    cairo_surface_t* s = platformBitmap->getSurface();
    // Rows are stride bytes apart, and stride can exceed width times 4; with stride 64, pixel (3,
    // 2) starts 2*64 + 12 = 140 bytes in.
    return cairo_image_surface_get_data(s) + static_cast<std::size_t>(y) * cairo_image_surface_get_stride(s) +
           x * 4u;
}

bool CBitmapPixelAccess::setPosition(std::uint32_t px, std::uint32_t py) {
    if (px >= width || py >= height)
        return false;
    x = px;
    y = py;
    return true;
}

bool CBitmapPixelAccess::operator++() {
    // Row order: on a 2x2 bitmap, (1, 0) moves to (0, 1), and (1, 1) returns false.
    if (x + 1 < width) {
        ++x;
        return true;
    }
    if (y + 1 < height) {
        x = 0;
        ++y;
        return true;
    }
    return false;
}

bool CBitmapPixelAccess::operator--() {
    if (x > 0) {
        --x;
        return true;
    }
    if (y > 0) {
        // Wraps to the last column of the previous row.
        x = width - 1;
        --y;
        return true;
    }
    return false;
}

void CBitmapPixelAccess::getColor(CColor& c) const {
    // Pending cairo drawing must reach memory before the bytes are read.
    cairo_surface_flush(platformBitmap->getSurface());
    std::uint32_t word;
    std::memcpy(&word, pixel(), 4);
    if (opaque)
        word |= 0xff000000u; // the unused byte of a pixel without alpha
    if (!premultiplied) {
        // Undoes premultiplication: alpha 128 with stored red 64 gives (64*255 + 64) / 128 = 128.
        c = colorFromPremultiplied(word);
        return;
    }
    c = CColor(static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
               static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 24));
}

void CBitmapPixelAccess::setColor(const CColor& c) {
    // A surface without alpha always gets a full alpha byte.
    std::uint32_t a = opaque ? 255u : c.alpha;
    std::uint32_t r = c.red, g = c.green, b = c.blue;
    if (premultiplied) {
        // Stored as given; a colour channel above its alpha is no valid premultiplied pixel.
        r = r < a ? r : a;
        g = g < a ? g : a;
        b = b < a ? b : a;
    } else {
        // Premultiplies with rounding: red 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        r = (r * a + 127) / 255;
        g = (g * a + 127) / 255;
        b = (b * a + 127) / 255;
    }
    const std::uint32_t word = (a << 24) | (r << 16) | (g << 8) | b;
    cairo_surface_flush(platformBitmap->getSurface());
    std::memcpy(pixel(), &word, 4);
    // Without this, cairo could keep using its own cached view of the pixels and miss the write.
    cairo_surface_mark_dirty(platformBitmap->getSurface());
}

} // namespace VSTGUI
