/*
 * Decodes PNG bytes either directly with libpng into cairo-owned pixel memory or, for images
 * outside the plain 8-bit RGB/RGBA case, through cairo's own stream reader. Both paths read from
 * the same in-memory Reader, and the direct path converts each row to cairo's premultiplied native
 * layout before wrapping the buffer in an image surface that frees it when destroyed. decode()
 * falls back to cairo only when the direct path reports the image as unsupported, not when the
 * bytes are broken.
 */
#include "gui/toolkit/PngDecoder.h"

#include <cairo.h>
#include <png.h>
#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

namespace VSTGUI::PngDecoder {

namespace {

// 2 MiB, the size used both as alignment and as rounding unit for large pixel buffers.
constexpr std::size_t kHugePage = std::size_t(2) << 20;

struct Reader {
    const unsigned char* data;
    std::uint32_t size;
    std::uint32_t pos;

    // The next length bytes; false when fewer are left.
    bool take(unsigned char* out, std::size_t length) {
        // Written as size - pos so the check cannot overflow; pos never exceeds size.
        if (length > size - pos)
            return false;
        std::memcpy(out, data + pos, length);
        pos += static_cast<std::uint32_t>(length);
        return true;
    }
};

void readBytes(png_structp png, png_bytep out, png_size_t length) {
    if (!static_cast<Reader*>(png_get_io_ptr(png))->take(out, length))
        png_error(png, "truncated");
}

// Failures are answered with null, not printed.
void fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

cairo_status_t readFromCairo(void* closure, unsigned char* out, unsigned int length) {
    return static_cast<Reader*>(closure)->take(out, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_READ_ERROR;
}

// A large image's pixels in whole huge pages, which the kernel may then map as such.
unsigned char* allocatePixels(std::size_t bytes) {
    if (bytes < kHugePage)
        return static_cast<unsigned char*>(std::malloc(bytes));
    // Example: a 3 MiB image is rounded up to 4 MiB, two whole pages.
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (p)
        ::madvise(p, rounded, MADV_HUGEPAGE);
    return static_cast<unsigned char*>(p);
}

const cairo_user_data_key_t kPixelsKey{};

void freePixels(void* pixels) {
    std::free(pixels);
}

// As cairo premultiplies: rounded, (a * c + 128) / 255.
inline std::uint32_t premultiply(std::uint32_t alpha, std::uint32_t colour) {
    // Example: alpha 128, colour 255 gives t = 32768, then (32768 + 128) >> 8 = 128, the same as
    // rounding 32768 / 255 = 128.5 down.
    const std::uint32_t t = alpha * colour + 0x80;
    return (t + (t >> 8)) >> 8;
}

void convertRow(const unsigned char* in, std::uint32_t* out, std::uint32_t width, bool alpha) {
    if (!alpha) {
        for (std::uint32_t x = 0; x < width; ++x, in += 3)
            out[x] = 0xff000000u | std::uint32_t(in[0]) << 16 | std::uint32_t(in[1]) << 8 | in[2];
        return;
    }
    for (std::uint32_t x = 0; x < width; ++x, in += 4) {
        const std::uint32_t a = in[3];
        // Fully transparent pixels become all zero, as premultiplication demands; opaque ones skip
        // the multiply.
        if (a == 0)
            out[x] = 0;
        else if (a == 0xff)
            out[x] = 0xff000000u | std::uint32_t(in[0]) << 16 | std::uint32_t(in[1]) << 8 | in[2];
        else
            out[x] =
                a << 24 | premultiply(a, in[0]) << 16 | premultiply(a, in[1]) << 8 | premultiply(a, in[2]);
    }
}

// Null with unsupported set when the image needs cairo's reader; null alone when it does not
// decode. libpng leaves through longjmp, so nothing here has a destructor.
cairo_surface_t* decodeDirectly(const unsigned char* bytes, std::uint32_t size, bool& unsupported) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignoreWarning);
    if (!png)
        return nullptr;
    png_infop info = png_create_info_struct(png);
    Reader reader{bytes, size, 0};
    // Volatile so the values assigned after setjmp are still seen by the cleanup below after
    // libpng jumps back.
    unsigned char* volatile pixels = nullptr;
    unsigned char* volatile row = nullptr;
    // Every libpng error, including truncation and out of memory, returns here through fail();
    // unsupported stays false, so decode() does not retry with cairo.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(row);
        std::free(pixels);
        return nullptr;
    }
    png_set_read_fn(png, &reader, readBytes);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    // Any chunk that would change colour values (transparency, gamma, colour profiles) sends the
    // image to cairo's reader, which applies them.
    const bool plain = png_get_bit_depth(png, info) == 8 &&
                       (colourType == PNG_COLOR_TYPE_RGB || colourType == PNG_COLOR_TYPE_RGB_ALPHA) &&
                       png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
                       !png_get_valid(png, info,
                                      PNG_INFO_tRNS | PNG_INFO_gAMA | PNG_INFO_sRGB | PNG_INFO_iCCP |
                                          PNG_INFO_cHRM | PNG_INFO_sBIT);
    if (!plain) {
        unsupported = true;
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    const bool alpha = colourType == PNG_COLOR_TYPE_RGB_ALPHA;
    const cairo_format_t format = alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
    const int stride = cairo_format_stride_for_width(format, static_cast<int>(width));
    pixels = allocatePixels(static_cast<std::size_t>(stride) * height);
    row = static_cast<unsigned char*>(std::malloc(png_get_rowbytes(png, info)));
    // png_error longjmps to the cleanup above, which frees whichever buffer was allocated.
    if (!pixels || !row)
        png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, row, nullptr);
        convertRow(row, reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::size_t>(y) * stride),
                   width, alpha);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(row);

    unsigned char* data = pixels;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(data, format, static_cast<int>(width),
                                                                   static_cast<int>(height), stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &kPixelsKey, data, freePixels) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        std::free(data);
        return nullptr;
    }
    return surface;
}

} // namespace

cairo_surface_t* decode(const void* data, std::uint32_t size) {
    if (!data)
        return nullptr;
    bool unsupported = false;
    // A null from the direct path is retried with cairo only when it flagged the format as
    // unsupported.
    if (cairo_surface_t* s = decodeDirectly(static_cast<const unsigned char*>(data), size, unsupported))
        return s;
    return unsupported ? decodeWithCairo(data, size) : nullptr;
}

cairo_surface_t* decodeWithCairo(const void* data, std::uint32_t size) {
    Reader reader{static_cast<const unsigned char*>(data), size, 0};
    return cairo_image_surface_create_from_png_stream(readFromCairo, &reader);
}

} // namespace VSTGUI::PngDecoder
