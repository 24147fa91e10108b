#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// A cursor over the pixels of a bitmap's first platform bitmap, reading and writing colours.
// Pixels are stored premultiplied; with alwaysPremultiplied the cursor passes them as stored,
// otherwise it converts to and from plain colours. Writes reach the bitmap at once.
#include "gui/toolkit/CBaseObject.h"
#include "gui/toolkit/CBitmap.h"
#include "gui/toolkit/CColor.h"
#include "gui/toolkit/SharedPointer.h"

#include <cstdint>

namespace VSTGUI {

class CBitmapPixelAccess : public CBaseObject {
public:
    // A cursor at (0, 0) with one reference, owned by the caller; null for a bitmap without pixels.
    static CBitmapPixelAccess* create(CBitmap* bitmap, bool alwaysPremultiplied = true);

    // False, without moving, for a position outside the bitmap.
    bool setPosition(std::uint32_t x, std::uint32_t y);
    // One pixel on, wrapping to the next row; false (without moving) at the last pixel.
    bool operator++();
    // One pixel back, wrapping to the previous row; false (without moving) at the first pixel.
    bool operator--();
    std::uint32_t getX() const { return x; }
    std::uint32_t getY() const { return y; }
    void getColor(CColor& color) const;
    void setColor(const CColor& color);
    std::uint32_t getBitmapWidth() const { return width; }
    std::uint32_t getBitmapHeight() const { return height; }

private:
    CBitmapPixelAccess(CBitmap* bitmap, IPlatformBitmap* platformBitmap, bool premultiplied);
    ~CBitmapPixelAccess() override = default;
    unsigned char* pixel() const;

    SharedPointer<CBitmap> bitmap;
    SharedPointer<IPlatformBitmap> platformBitmap;
    bool premultiplied;
    bool opaque;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
};

} // namespace VSTGUI
