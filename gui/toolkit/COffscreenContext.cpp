/*
 * Builds a draw context over a new bitmap of its own, returning null when the size is below 1 or
 * no platform bitmap was made; the context keeps the bitmap alive, and the platform frame's
 * offscreen factory delegates here.
 */
#include "gui/toolkit/COffscreenContext.h"

#include "gui/toolkit/IPlatformFrame.h"

#include <cmath>

namespace VSTGUI {

SharedPointer<COffscreenContext> COffscreenContext::create(CCoord width, CCoord height, double scaleFactor) {
    // The negated test also rejects NaN sizes.
    if (!(width >= 1.0 && height >= 1.0))
        return nullptr;
    auto bitmap = makeOwned<CBitmap>(width, height, scaleFactor);
    if (!bitmap->getPlatformBitmap())
        return nullptr;
    return owned(new COffscreenContext(bitmap));
}

COffscreenContext::COffscreenContext(SharedPointer<CBitmap> b)
    : CDrawContext(b->getPlatformBitmap()->getSurface(), b->getPlatformBitmap()->getScaleFactor()),
      bitmap(std::move(b)) {}

SharedPointer<COffscreenContext> IPlatformFrame::createOffscreenContext(double width, double height,
                                                                        double scale) {
    return COffscreenContext::create(width, height, scale);
}

} // namespace VSTGUI
