#pragma once
// Writes a cairo image surface as an 8-bit PNG with full control over the colour type (cairo's own
// writer drops the alpha channel of opaque images, and the module expects RGBA for those too).
#include <cairo.h>
#include <string>

namespace ostrel::artwork {

enum class PngChannels {
    RGBA,
    RGB
};

// Un-premultiplies the surface; fully transparent pixels get black so they compress to nothing.
// RGB drops the alpha channel and needs an opaque surface. Returns false with a message on failure.
bool writePng(cairo_surface_t* surface, const std::string& path, PngChannels channels, std::string* error);

} // namespace ostrel::artwork
