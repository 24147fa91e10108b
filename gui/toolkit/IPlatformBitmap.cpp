/*
 * Wraps cairo image surfaces as bitmaps: adoptSurface is the single gate through which create and
 * createFromMemory return a bitmap, and it takes over the surface reference even when it refuses
 * the surface. Size and alpha are read once from the surface at construction.
 */
#include "gui/toolkit/IPlatformBitmap.h"

#include "gui/toolkit/PngDecoder.h"

#include <cairo.h>

#include <cstring>

namespace VSTGUI {

namespace {

// Larger images than this are refused rather than allocated (the editor's largest is 2380 pixels).
constexpr int kMaxSide = 16384;

} // namespace

IPlatformBitmap::IPlatformBitmap(cairo_surface_t* s) : surface(s) {
    width = cairo_image_surface_get_width(s);
    height = cairo_image_surface_get_height(s);
    // Only ARGB32 counts as having alpha; an adopted RGB24 surface answers false.
    alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
}

IPlatformBitmap::~IPlatformBitmap() {
    // Releases the single reference taken over by adoptSurface.
    cairo_surface_destroy(surface);
}

SharedPointer<IPlatformBitmap> IPlatformBitmap::adoptSurface(cairo_surface_t* s) {
    if (!s)
        return nullptr;
    const bool usable = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS &&
                        cairo_surface_get_type(s) == CAIRO_SURFACE_TYPE_IMAGE &&
                        (cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32 ||
                         cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24);
    if (!usable) {
        // A refused surface is released here, so the caller's reference is consumed either way.
        cairo_surface_destroy(s);
        return nullptr;
    }
    return owned(new IPlatformBitmap(s));
}

SharedPointer<IPlatformBitmap> IPlatformBitmap::create(const CPoint* size) {
    // The negated range test also rejects NaN; fractional sizes are truncated, so 10.7 gives 10
    // pixels.
    if (!size || !(size->x >= 1.0 && size->y >= 1.0 && size->x <= kMaxSide && size->y <= kMaxSide))
        return nullptr;
    // If cairo cannot create the image it returns a surface in an error state, which adoptSurface
    // refuses.
    return adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(size->x),
                                                   static_cast<int>(size->y)));
}

SharedPointer<IPlatformBitmap> IPlatformBitmap::createFromMemory(const void* data, std::uint32_t size) {
    // Check the signature and the header's size before handing the bytes to the decoder.
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the signature (8), the first chunk's length and type (8), the IHDR data (13)
    // and its CRC (4).
    if (!data || size < 33 || std::memcmp(data, kSignature, 8) != 0)
        return nullptr;
    const auto* bytes = static_cast<const unsigned char*>(data);
    auto be32 = [&](int at) {
        return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) |
               (std::uint32_t(bytes[at + 2]) << 8) | std::uint32_t(bytes[at + 3]);
    };
    if (std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return nullptr;
    // Width and height are big-endian at offsets 16 and 20, so the bytes 00 00 01 00 read as 256.
    const std::uint32_t w = be32(16), h = be32(20);
    // Oversized images are refused here, before the decoder allocates anything.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
        return nullptr;

    return adoptSurface(PngDecoder::decode(bytes, size));
}

} // namespace VSTGUI
