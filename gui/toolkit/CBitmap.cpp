/*
 * Holds an image as a list of platform bitmaps, of which only the first sets its size in units and
 * is drawn; draw only passes the bitmap on to the context's drawBitmap.
 */
#include "gui/toolkit/CBitmap.h"

#include "gui/toolkit/CDrawContext.h"

#include <cmath>

namespace VSTGUI {

CBitmap::CBitmap(CCoord width, CCoord height, double scaleFactor) {
    // Zero, negative and NaN scale factors all fall back to 1.
    if (!(scaleFactor > 0.0))
        scaleFactor = 1.0;
    // Pixel sizes round up, so the unit size can grow: 10.3 units at scale 1.5 is 15.45, so 16
    // pixels, which getWidth answers as about 10.67.
    const CPoint pixels(std::ceil(width * scaleFactor), std::ceil(height * scaleFactor));
    // If creation fails the list stays empty, and both sizes answer 0.
    if (auto pb = IPlatformBitmap::create(&pixels)) {
        pb->setScaleFactor(scaleFactor);
        bitmaps.push_back(std::move(pb));
    }
}

CBitmap::CBitmap(SharedPointer<IPlatformBitmap> platformBitmap) {
    addBitmap(std::move(platformBitmap));
}

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha) {
    if (context)
        context->drawBitmap(this, rect, offset, alpha);
}

CCoord CBitmap::getWidth() const {
    auto* pb = getPlatformBitmap();
    // Pixels divided by scale: 21 pixels at scale 2 gives 10.5 units.
    return pb ? pb->getPixelWidth() / pb->getScaleFactor() : 0.0;
}

CCoord CBitmap::getHeight() const {
    auto* pb = getPlatformBitmap();
    return pb ? pb->getPixelHeight() / pb->getScaleFactor() : 0.0;
}

IPlatformBitmap* CBitmap::getPlatformBitmap() const {
    return bitmaps.empty() ? nullptr : bitmaps.front().get();
}

bool CBitmap::addBitmap(SharedPointer<IPlatformBitmap> platformBitmap) {
    if (!platformBitmap)
        return false;
    bitmaps.push_back(std::move(platformBitmap));
    return true;
}

} // namespace VSTGUI
