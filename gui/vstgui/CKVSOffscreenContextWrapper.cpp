/*
 * Draws the engine's offscreen operations into a toolkit offscreen surface, shifting every point
 * and rectangle by the current origin on the way in and taking it off again for the clip. copyTo
 * and getBitmap both go through the surface's bitmap, so a context without a surface draws and
 * hands out nothing.
 */
#include "gui/vstgui/CKVSOffscreenContextWrapper.h"

#include "gui/toolkit/CBitmap.h"
#include "gui/vstgui/CKVSBaseControlWrapper.h"
#include "gui/vstgui/CKVSBitmapWrapper.h"
#include "gui/vstgui/KVSToolkitConversions.h"

using namespace VSTGUI;

namespace Korvalis {

CKVSOffscreenContextWrapper::CKVSOffscreenContextWrapper(COffscreenContext* surface) : surface(surface) {}

CKVSOffscreenContextWrapper::~CKVSOffscreenContextWrapper() {
    surface = nullptr;
}

CPoint CKVSOffscreenContextWrapper::toTarget(const KVSPoint& p) const {
    // With origin (10, 5), the engine point (2, 3) lands at (12, 8) on the surface.
    return toCPoint(p).offset(origin.x, origin.y);
}

CRect CKVSOffscreenContextWrapper::toTarget(const KVSRect& r) const {
    return toCRect(r).offset(origin.x, origin.y);
}

KVSRect CKVSOffscreenContextWrapper::fromTarget(const CRect& clip) const {
    // Offsets a copy, so the caller's clip rectangle is left untouched.
    return toKVSRect(CRect(clip).offset(-origin.x, -origin.y));
}

void CKVSOffscreenContextWrapper::remember() {
    ++references;
}

void CKVSOffscreenContextWrapper::forget() {
    if (--references > 0)
        return;
    surface = nullptr;
    delete this;
}

void CKVSOffscreenContextWrapper::setOrigin(const KVSPoint& newOrigin) {
    origin = newOrigin;
}

void CKVSOffscreenContextWrapper::copyTo(KVSDrawContext* target, const KVSRect& dest) {
    auto* view = dynamic_cast<CKVSBaseControlWrapper*>(target);
    CDrawContext* paint = view ? view->getPaintContext() : nullptr;
    CBitmap* image = surface ? surface->getBitmap() : nullptr;
    if (paint && image)
        image->draw(paint, toCRect(dest), CPoint(0, 0), 1.f);
}

KVSBitmap* CKVSOffscreenContextWrapper::getBitmap() {
    if (!surface || !surface->getBitmap())
        return nullptr;
    return new CKVSBitmapWrapper(surface->getBitmap());
}

} // namespace Korvalis
