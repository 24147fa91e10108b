// The toolkit's PNG decoder makes exactly the pixels cairo's reader makes, for every image of the
// editor and for the kinds of PNG file it leaves to cairo, and fails where cairo fails.
#include "gui/toolkit/PngDecoder.h"
#include "gui/toolkit/IPlatformBitmap.h"
#include "resources/KVSImageTable.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ostrel::test {
namespace {

using VSTGUI::PngDecoder::decode;
using VSTGUI::PngDecoder::decodeWithCairo;

// Whether two decodes agree: both failed, or the same format, size and pixels.
::testing::AssertionResult sameDecode(cairo_surface_t* ours, cairo_surface_t* cairos) {
    // A null surface, or one with an error status, counts as a failed decode.
    const auto failed = [](cairo_surface_t* s) {
        return !s || cairo_surface_status(s) != CAIRO_STATUS_SUCCESS;
    };
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    // When either decode failed, the two agree only if both failed. No pixels are compared in that
    // case.
    if (failed(ours) || failed(cairos)) {
        if (failed(ours) != failed(cairos))
            result = ::testing::AssertionFailure()
                     << (failed(ours) ? "only ours failed" : "only cairo's failed");
    } else if (cairo_image_surface_get_format(ours) != cairo_image_surface_get_format(cairos) ||
               cairo_image_surface_get_width(ours) != cairo_image_surface_get_width(cairos) ||
               cairo_image_surface_get_height(ours) != cairo_image_surface_get_height(cairos)) {
        result = ::testing::AssertionFailure() << "format or size differ";
    } else {
        // Rows are compared one at a time because each surface may pad its rows to its own stride.
        // Only the first w * 4 bytes of each row hold pixels. The loop stops at the first row that
        // differs.
        const int w = cairo_image_surface_get_width(ours), h = cairo_image_surface_get_height(ours);
        for (int y = 0; y < h && result; ++y)
            if (std::memcmp(cairo_image_surface_get_data(ours) + y * cairo_image_surface_get_stride(ours),
                            cairo_image_surface_get_data(cairos) + y * cairo_image_surface_get_stride(cairos),
                            static_cast<std::size_t>(w) * 4) != 0)
                result = ::testing::AssertionFailure() << "pixels differ in row " << y;
    }
    // Both surfaces are destroyed whatever the outcome, so each caller passes freshly decoded
    // surfaces and must not touch them afterwards.
    if (ours)
        cairo_surface_destroy(ours);
    if (cairos)
        cairo_surface_destroy(cairos);
    return result;
}

::testing::AssertionResult decodesAsCairoDoes(const std::vector<unsigned char>& png) {
    const auto size = static_cast<std::uint32_t>(png.size());
    // Both decoders read the very same bytes, so any difference comes from the decoders alone.
    return sameDecode(decode(png.data(), size), decodeWithCairo(png.data(), size));
}

// A PNG file of 37 x 23 pixels written by libpng: every channel value and alpha value occurs.
std::vector<unsigned char> encode(int colourType, int bitDepth, int interlace, bool transparency = false) {
    constexpr int kW = 37, kH = 23;
    std::vector<unsigned char> out;
    // Output goes through the write callback, which appends every chunk libpng produces to out.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep d, png_size_t n) {
            auto* v = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(p));
            v->insert(v->end(), d, d + n);
        },
        nullptr);
    png_set_IHDR(png, info, kW, kH, bitDepth, colourType, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Palette images get 16 colours, so every index the rows use has an entry.
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[16];
        for (int i = 0; i < 16; ++i)
            palette[i] = {png_byte(i * 16), png_byte(255 - i * 16), png_byte(i * 7)};
        png_set_PLTE(png, info, palette, 16);
    }
    // tRNS gives each palette index its own alpha, from 0 in steps of 17 up to 255.
    if (transparency) {
        png_byte alphas[16];
        for (int i = 0; i < 16; ++i)
            alphas[i] = png_byte(i * 17);
        png_set_tRNS(png, info, alphas, 16, nullptr);
    }
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    const int bytesPerSample = bitDepth == 16 ? 2 : 1;
    std::vector<unsigned char> row(static_cast<std::size_t>(kW) * channels * bytesPerSample);
    // For Adam7, png_set_interlace_handling returns the number of passes. Each pass is handed
    // every full row, and libpng takes from it the pixels that pass needs.
    const int passes = interlace == PNG_INTERLACE_ADAM7 ? png_set_interlace_handling(png) : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < kH; ++y) {
            // Palette rows cycle through indices 0 to 15, which fit in 4 bits and stay inside the
            // palette. Other types spread bytes over 0..255 with (i * 31 + y * 57) % 256. At 16
            // bits each byte is one half of a sample.
            for (std::size_t i = 0; i < row.size(); ++i)
                row[i] = static_cast<unsigned char>(
                    colourType == PNG_COLOR_TYPE_PALETTE ? (i + y) % 16 : (i * 31 + y * 57) % 256);
            png_write_row(png, row.data());
        }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Ids 0 to 99999 are scanned. getEmbeddedImage returns null for an id with no image, and exactly
// 20 images must be found.
TEST(PngDecoder, EveryImageOfTheEditorDecodesAsCairoDecodesIt) {
    int images = 0;
    for (int id = 0; id < 100000; ++id) {
        unsigned size = 0;
        const unsigned char* bytes = getEmbeddedImage(id, &size);
        if (!bytes)
            continue;
        ++images;
        SCOPED_TRACE(id);
        EXPECT_TRUE(sameDecode(decode(bytes, size), decodeWithCairo(bytes, size)));
    }
    EXPECT_EQ(images, 20);
}

TEST(PngDecoder, EveryKindOfFileDecodesAsCairoDecodesIt) {
    struct Case {
        const char* name;
        std::vector<unsigned char> png;
    };
    // The truncated file loses its last 40 bytes, and the damaged one has a single byte inverted
    // in the middle. For both, the two decoders must fail or succeed together.
    std::vector<unsigned char> truncated = encode(PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE);
    truncated.resize(truncated.size() - 40);
    std::vector<unsigned char> damaged = encode(PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE);
    damaged[damaged.size() / 2] ^= 0xff;
    const Case cases[] = {
        {"RGBA, 8 bits", encode(PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE)},
        {"RGB, 8 bits", encode(PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE)},
        {"RGBA, 16 bits", encode(PNG_COLOR_TYPE_RGB_ALPHA, 16, PNG_INTERLACE_NONE)},
        {"RGBA, interlaced", encode(PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7)},
        {"grey", encode(PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE)},
        {"grey and alpha", encode(PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE)},
        {"palette", encode(PNG_COLOR_TYPE_PALETTE, 4, PNG_INTERLACE_NONE)},
        {"palette with transparency", encode(PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, true)},
        {"truncated", truncated},
        {"damaged", damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(decodesAsCairoDoes(c.png));
    }
}

// What makes the first opening of an editor slow is the memory of its two film strips: a bitmap
// decoded from PNG bytes keeps no copy of the file beside its pixels, and a large one has its
// pixels in whole huge pages (2 MB aligned), so the first paint touches them without a fault per page.
TEST(PngDecoder, ABitmapKeepsOnlyItsPixelsAndALargeOneSitsInHugePages) {
    // Every listed image is checked for the missing PNG copy. Only those marked huge are also
    // checked for 2 MB alignment.
    struct Case {
        int id;
        bool huge;
    };
    for (const Case c : {Case{12171, true}, Case{12177, true}, Case{99990, false}}) {
        SCOPED_TRACE(c.id);
        unsigned size = 0;
        const unsigned char* bytes = getEmbeddedImage(c.id, &size);
        ASSERT_NE(bytes, nullptr);
        auto bitmap = VSTGUI::IPlatformBitmap::createFromMemory(bytes, size);
        ASSERT_NE(bitmap, nullptr);
        const unsigned char* mime = nullptr;
        unsigned long mimeLength = 0;
        // cairo returns a null pointer when no PNG mime data is attached, which means the bitmap
        // carries no copy of the file.
        cairo_surface_get_mime_data(bitmap->getSurface(), CAIRO_MIME_TYPE_PNG, &mime, &mimeLength);
        EXPECT_EQ(mime, nullptr);
        const auto address =
            reinterpret_cast<std::uintptr_t>(cairo_image_surface_get_data(bitmap->getSurface()));
        if (c.huge) {
            // 2 << 20 is 2,097,152 bytes, so the pixel data must start on a 2 MB boundary.
            EXPECT_EQ(address % (std::uintptr_t(2) << 20), 0u);
        }
    }
}

} // namespace
} // namespace ostrel::test
