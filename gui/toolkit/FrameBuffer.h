#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// The image a platform frame paints into: a 32-bit cairo image of the window's size, the region
// waiting to be painted (a short list of rectangles, merged as they come) and the paint itself.
#include "gui/toolkit/CColor.h"
#include "gui/toolkit/CRect.h"

#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI {

class CFrame;

class FrameBuffer {
public:
    FrameBuffer(CFrame* frame, int width, int height);
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    // A new image of the new size, entirely invalid.
    bool resize(int width, int height);
    void invalidate(const CRect& pixelRect);
    bool hasInvalid() const { return !invalid.empty(); }
    const std::vector<CRect>& invalidRects() const { return invalid; }
    // Paints the invalid region; answers the rectangles painted (invalidations made during the
    // paint stay for the next one).
    std::vector<CRect> paint();

    cairo_surface_t* surface() const { return image; }
    int width() const { return w; }
    int height() const { return h; }
    // The colour of a pixel, not premultiplied; transparent outside the image.
    CColor pixel(int x, int y) const;
    bool writePNG(const char* path) const;

private:
    CFrame* frame;
    cairo_surface_t* image = nullptr;
    int w = 0;
    int h = 0;
    std::vector<CRect> invalid;
};

} // namespace VSTGUI
