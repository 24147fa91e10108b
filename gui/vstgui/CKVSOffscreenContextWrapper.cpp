#include "gui/vstgui/CKVSOffscreenContextWrapper.h"

#include "gui/toolkit/CBitmap.h"
#include "gui/vstgui/CKVSBaseControlWrapper.h"
#include "gui/vstgui/CKVSBitmapWrapper.h"
#include "gui/vstgui/KVSToolkitConversions.h"

using namespace VSTGUI;

namespace Korvalis {

CKVSOffscreenContextWrapper::CKVSOffscreenContextWrapper(COffscreenContext* surface) : surface_(surface) {}

CKVSOffscreenContextWrapper::~CKVSOffscreenContextWrapper() {
    surface_ = nullptr;
}

CPoint CKVSOffscreenContextWrapper::toTarget(const KVSPoint& p) const {
    return toCPoint(p).offset(origin_.x, origin_.y);
}

CRect CKVSOffscreenContextWrapper::toTarget(const KVSRect& r) const {
    return toCRect(r).offset(origin_.x, origin_.y);
}

KVSRect CKVSOffscreenContextWrapper::fromTarget(const CRect& clip) const {
    return toKVSRect(CRect(clip).offset(-origin_.x, -origin_.y));
}

void CKVSOffscreenContextWrapper::remember() {
    ++references_;
}

void CKVSOffscreenContextWrapper::forget() {
    if (--references_ > 0)
        return;
    surface_ = nullptr;
    delete this;
}

void CKVSOffscreenContextWrapper::setOrigin(const KVSPoint& origin) {
    origin_ = origin;
}

void CKVSOffscreenContextWrapper::copyTo(KVSDrawContext* target, const KVSRect& dest) {
    auto* view = dynamic_cast<CKVSBaseControlWrapper*>(target);
    CDrawContext* paint = view ? view->getPaintContext() : nullptr;
    CBitmap* image = surface_ ? surface_->getBitmap() : nullptr;
    if (paint && image)
        image->draw(paint, toCRect(dest), CPoint(0, 0), 1.f);
}

KVSBitmap* CKVSOffscreenContextWrapper::getBitmap() {
    if (!surface_ || !surface_->getBitmap())
        return nullptr;
    return new CKVSBitmapWrapper(surface_->getBitmap());
}

} // namespace Korvalis
