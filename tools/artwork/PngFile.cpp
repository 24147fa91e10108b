/*
 * Turns a finished cairo ARGB32 image surface into an 8-bit PNG file. writePng copies the surface
 * row by row into a packed RGB or RGBA buffer, undoing cairo's premultiplied alpha, and then
 * builds a table of row pointers into that buffer. writeFileAtomically then passes it a
 * descriptor, and writePngRows drives libpng on a duplicate of that descriptor. Failures from
 * libpng, from opening or closing the stream, and from the helper itself all end up as one message
 * in *error.
 */
#include "tools/artwork/PngFile.h"

#include "platform/AtomicFile.h"

#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace ostrel::artwork {

namespace {

// Rounds to the nearest value instead of truncating, e.g. c 64, a 128 gives (16320 + 64) / 128 =
// 128. Callers must pass a nonzero a; premultiplied data keeps c <= a, so the result fits a byte.
uint8_t unpremultiply(uint32_t c, uint32_t a) {
    return static_cast<uint8_t>((c * 255 + a / 2) / a);
}

bool writePngRows(FILE* file, int w, int h, PngChannels channels, png_bytep* rows, std::string* why) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        *why = "libpng set-up failed";
        return false;
    }
    // libpng reports errors by long-jumping back here, so everything created above is freed on
    // this branch before returning.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        *why = "libpng write failed";
        return false;
    }
    png_init_io(png, file);
    // Highest compression and every row filter make the committed files as small as possible, at
    // the cost of write speed.
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, w, h, 8,
                 channels == PngChannels::RGBA ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writePng(cairo_surface_t* surface, const std::string& path, PngChannels channels, std::string* error) {
    // Drawing still pending on the surface must reach its memory before the pixels below are read.
    cairo_surface_flush(surface);
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        *error = "not an ARGB32 surface";
        return false;
    }
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int bytesPerPixel = channels == PngChannels::RGBA ? 4 : 3;

    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * bytesPerPixel);
    for (int y = 0; y < h; ++y) {
        // Rows are reached through the stride, which may be wider than w * 4. Each ARGB32 pixel is
        // read as one native-endian word, so the shifts below find alpha in the top byte on any
        // byte order.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* out = pixels.data() + static_cast<size_t>(y) * w * bytesPerPixel;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint8_t r = 0, g = 0, b = 0;
            if (a != 0) {
                r = unpremultiply((p >> 16) & 0xff, a);
                g = unpremultiply((p >> 8) & 0xff, a);
                b = unpremultiply(p & 0xff, a);
            }
            // The check runs on every pixel, so a single pixel that is not fully opaque anywhere
            // in the image stops an RGB write before anything is written.
            if (channels == PngChannels::RGB && a != 255) {
                *error = "image meant without alpha has transparent pixels";
                return false;
            }
            *out++ = r;
            *out++ = g;
            *out++ = b;
            if (channels == PngChannels::RGBA)
                *out++ = static_cast<uint8_t>(a);
        }
    }

    // The row pointers point into pixels, which the lambda below captures by reference, so both
    // must stay alive until the write returns.
    std::vector<png_bytep> rows(h);
    for (int y = 0; y < h; ++y)
        rows[y] = pixels.data() + static_cast<size_t>(y) * w * bytesPerPixel;
    std::string why;
    // The helper replaces the image only once it is complete, and keeps a link or device in place.
    const int rc = ostrel::platform::writeFileAtomically(path, [&](int fd) {
        const int own = dup(fd); // fclose() below closes this one; the helper keeps fd
        FILE* file = own >= 0 ? fdopen(own, "wb") : nullptr;
        if (!file) {
            if (own >= 0)
                close(own);
            why = "cannot open the output";
            return EIO;
        }
        const bool written = writePngRows(file, w, h, channels, rows.data(), &why);
        // When writePngRows has already failed, its message in why is kept and a close failure is
        // not reported on top of it.
        if (fclose(file) != 0 && written) {
            why = "cannot finish the output";
            return EIO;
        }
        return written ? 0 : EIO;
    });
    if (rc != 0) {
        *error = "cannot write " + path + ": " + (why.empty() ? ostrel::platform::writeErrorText(rc) : why);
        return false;
    }
    return true;
}

} // namespace ostrel::artwork
