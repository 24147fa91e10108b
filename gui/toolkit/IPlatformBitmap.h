#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// The pixels behind a CBitmap: a cairo image surface (32-bit, premultiplied alpha; PNG files
// without alpha decode to opaque pixels) with the scale factor that turns its pixel size into
// view units.
#include "gui/toolkit/CBaseObject.h"
#include "gui/toolkit/CPoint.h"
#include "gui/toolkit/SharedPointer.h"

#include <cstdint>

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI {

class IPlatformBitmap : public CBaseObject {
public:
    // A fully transparent bitmap of size.x x size.y pixels; null for an empty or absurd size.
    static SharedPointer<IPlatformBitmap> create(const CPoint* size);
    // A bitmap decoded from the bytes of a PNG file; null when they do not decode.
    static SharedPointer<IPlatformBitmap> createFromMemory(const void* data, std::uint32_t size);
    // Takes over one reference on an image surface (ARGB32 or RGB24); null for anything else.
    static SharedPointer<IPlatformBitmap> adoptSurface(cairo_surface_t* surface);

    ~IPlatformBitmap() override;

    CPoint getSize() const { return {static_cast<double>(width), static_cast<double>(height)}; }
    int getPixelWidth() const { return width; }
    int getPixelHeight() const { return height; }
    double getScaleFactor() const { return scaleFactor; }
    void setScaleFactor(double f) {
        if (f > 0.0)
            scaleFactor = f;
    }
    bool hasAlpha() const { return alpha; }
    cairo_surface_t* getSurface() const { return surface; }

private:
    explicit IPlatformBitmap(cairo_surface_t* s);

    cairo_surface_t* surface;
    int width = 0;
    int height = 0;
    bool alpha = true;
    double scaleFactor = 1.0;
};

} // namespace VSTGUI
