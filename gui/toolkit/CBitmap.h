#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// An image in view units: one or more platform bitmaps (pixels plus scale factor); its size in units
// is the first platform bitmap's pixel size divided by that bitmap's scale factor. The editor's
// embedded images subclass it to decode on first use (draw, getWidth and getHeight are virtual).
#include "gui/toolkit/CBaseObject.h"
#include "gui/toolkit/CPoint.h"
#include "gui/toolkit/CRect.h"
#include "gui/toolkit/CResourceDescription.h"
#include "gui/toolkit/IPlatformBitmap.h"
#include "gui/toolkit/SharedPointer.h"

#include <vector>

namespace VSTGUI {

class CDrawContext;

class CBitmap : public CBaseObject {
public:
    CBitmap() = default;
    explicit CBitmap(const CResourceDescription& desc) : resourceDesc(desc) {}
    // A transparent bitmap of width x height units at the given scale factor.
    CBitmap(CCoord width, CCoord height, double scaleFactor = 1.0);
    explicit CBitmap(SharedPointer<IPlatformBitmap> platformBitmap);

    // Draws the part that starts at offset (units) into rect, unscaled, at the given opacity.
    virtual void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(0, 0),
                      float alpha = 1.f);
    virtual CCoord getWidth() const;
    virtual CCoord getHeight() const;

    IPlatformBitmap* getPlatformBitmap() const;
    // Appends a platform bitmap; the list holds its own reference.
    bool addBitmap(SharedPointer<IPlatformBitmap> platformBitmap);
    std::size_t getNumPlatformBitmaps() const { return bitmaps.size(); }
    const CResourceDescription& getResourceDescription() const { return resourceDesc; }

private:
    CResourceDescription resourceDesc;
    std::vector<SharedPointer<IPlatformBitmap>> bitmaps;
};

} // namespace VSTGUI
