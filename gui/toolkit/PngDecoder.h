#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// PNG bytes into a cairo image surface, with the pixels cairo's own PNG reader makes (RGB without
// alpha as RGB24, with alpha as premultiplied ARGB32). 8-bit RGB and RGBA images without
// interlacing or transparency chunk, which is every image of the editor, are decoded here straight
// into the surface: without the copy of the file cairo keeps beside each surface it read, and, for
// a large image, into memory the kernel may map with huge pages, which the first paint touches
// once instead of page by page. Anything else goes to cairo's reader.
#include <cstdint>

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI::PngDecoder {

// A new image surface (a reference for the caller), or null when the bytes do not decode.
cairo_surface_t* decode(const void* data, std::uint32_t size);
// Only cairo's reader, for comparing with.
cairo_surface_t* decodeWithCairo(const void* data, std::uint32_t size);

} // namespace VSTGUI::PngDecoder
