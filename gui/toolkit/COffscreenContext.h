#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// A draw context over a bitmap of its own (a plain CBitmap), for drawing off screen and drawing the
// result later with the bitmap.
#include "gui/toolkit/CBitmap.h"
#include "gui/toolkit/CDrawContext.h"
#include "gui/toolkit/SharedPointer.h"

namespace VSTGUI {

class COffscreenContext : public CDrawContext {
public:
    // width x height units at scaleFactor pixels per unit; null when either is below 1.
    static SharedPointer<COffscreenContext> create(CCoord width, CCoord height, double scaleFactor = 1.0);

    CBitmap* getBitmap() const { return bitmap.get(); }
    CCoord getWidth() const { return bitmap->getWidth(); }
    CCoord getHeight() const { return bitmap->getHeight(); }

private:
    explicit COffscreenContext(SharedPointer<CBitmap> bitmap);
    SharedPointer<CBitmap> bitmap;
};

} // namespace VSTGUI
