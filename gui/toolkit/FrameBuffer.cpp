/*
 * Keeps the image a frame paints into together with the list of rectangles still waiting to be
 * painted, and paints that list through the frame. invalidate merges each new rectangle with the
 * ones it meets and collapses the list to one rectangle once it grows past kMaxRects; paint
 * empties the list before drawing.
 */
#include "gui/toolkit/FrameBuffer.h"

#include "gui/toolkit/CDrawContext.h"
#include "gui/toolkit/CFrame.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace VSTGUI {

namespace {
// Beyond this many separate rectangles one covering rectangle is cheaper to paint.
constexpr std::size_t kMaxRects = 8;
} // namespace

FrameBuffer::FrameBuffer(CFrame* f, int width, int height) : frame(f) {
    resize(width, height);
}

FrameBuffer::~FrameBuffer() {
    if (image)
        cairo_surface_destroy(image);
}

bool FrameBuffer::resize(int width, int height) {
    // Sizes below one pixel are raised to one, so a 0 x 0 request makes a 1 x 1 image.
    width = std::max(1, width);
    height = std::max(1, height);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // On failure the old image, its size and its invalid list stay unchanged.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    if (image)
        cairo_surface_destroy(image);
    image = s;
    w = width;
    h = height;
    invalid.clear();
    invalidate(CRect(0, 0, w, h));
    return true;
}

void FrameBuffer::invalidate(const CRect& pixelRect) {
    CRect r = pixelRect;
    // The rectangle is rounded outward to whole pixels and clipped to the image; anything fully
    // outside is dropped.
    r.normalize().roundOut().bound(CRect(0, 0, w, h));
    if (r.isEmpty())
        return;
    // Merge with every rectangle it touches until none does.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = invalid.begin(); it != invalid.end(); ++it) {
            CRect grown = *it;
            // Widening the copy lets a rectangle merge with one it only borders, not just with one
            // it overlaps.
            grown.extend(1, 1);
            if (grown.rectOverlap(r)) {
                r.unite(*it);
                invalid.erase(it);
                merged = true;
                // Erasing invalidates the iterator, so the scan restarts; the grown r may now
                // reach rectangles it missed before.
                break;
            }
        }
    }
    invalid.push_back(r);
    // With a ninth rectangle the whole list becomes one rectangle covering all of them.
    if (invalid.size() > kMaxRects) {
        CRect all;
        for (const auto& i : invalid)
            all.unite(i);
        invalid.assign(1, all);
    }
}

std::vector<CRect> FrameBuffer::paint() {
    std::vector<CRect> rects;
    // Swapping first leaves an empty list for invalidations made while the frame paints, and those
    // wait for the next paint.
    rects.swap(invalid);
    if (rects.empty() || !image)
        return rects;
    auto context = makeOwned<CDrawContext>(image, 1.0);
    for (const auto& r : rects)
        frame->platformDrawRect(context, r);
    context->endDraw();
    return rects;
}

CColor FrameBuffer::pixel(int x, int y) const {
    if (!image || x < 0 || y < 0 || x >= w || y >= h)
        return kTransparentCColor;
    // Pending cairo drawing must reach the memory before it is read directly.
    cairo_surface_flush(image);
    std::uint32_t word;
    // Pixels are 4 bytes each in rows stride bytes apart; memcpy reads the word without assuming
    // it is aligned.
    std::memcpy(&word,
                cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image) + x * 4, 4);
    return colorFromPremultiplied(word);
}

bool FrameBuffer::writePNG(const char* path) const {
    if (!image || !path)
        return false;
    cairo_surface_flush(image);
    return cairo_surface_write_to_png(image, path) == CAIRO_STATUS_SUCCESS;
}

} // namespace VSTGUI
