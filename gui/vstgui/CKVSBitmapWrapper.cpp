#include "gui/vstgui/CKVSBitmapWrapper.h"

#include "gui/toolkit/CBitmapPixelAccess.h"
#include "gui/toolkit/CColor.h"
#include "gui/vstgui/CKVSBitmap.h"
#include "gui/vstgui/KVSToolkitConversions.h"

using namespace VSTGUI;

namespace Korvalis {

CKVSBitmapWrapper::CKVSBitmapWrapper(KVSImageId id) {
    if (id != -1)
        bitmap_ = owned<CBitmap>(new CKVSBitmap(id));
}

CKVSBitmapWrapper::CKVSBitmapWrapper(CBitmap* bitmap) : bitmap_(bitmap) {}

CKVSBitmapWrapper::~CKVSBitmapWrapper() {
    bitmap_ = nullptr;
}

double CKVSBitmapWrapper::getWidth() {
    return bitmap_ ? bitmap_->getWidth() : 0.0;
}

double CKVSBitmapWrapper::getHeight() {
    return bitmap_ ? bitmap_->getHeight() : 0.0;
}

KVSBitmapPixelAcces* CKVSBitmapWrapper::createPixelAccess() {
    if (!bitmap_)
        return nullptr;
    // Only an embedded image has something to decode; a plain toolkit bitmap has its pixels.
    if (auto* embedded = dynamic_cast<CKVSBitmap*>(bitmap_.get()))
        embedded->loadEmbeddedImage();
    CBitmapPixelAccess* cursor = CBitmapPixelAccess::create(bitmap_.get(), true);
    // No pixels (a decode that failed): no cursor, as for a wrapper without a bitmap.
    if (!cursor)
        return nullptr;
    return new CKVSBitmapPixelAccessWrapper(cursor);
}

CBitmap* toolkitBitmapOf(KVSBitmap* bitmap) {
    auto* wrapper = dynamic_cast<CKVSBitmapWrapper*>(bitmap);
    return wrapper ? wrapper->getToolkitBitmap() : nullptr;
}

CKVSBitmapPixelAccessWrapper::CKVSBitmapPixelAccessWrapper(CBitmapPixelAccess* cursor) : cursor_(cursor) {}

CKVSBitmapPixelAccessWrapper::~CKVSBitmapPixelAccessWrapper() = default;

void CKVSBitmapPixelAccessWrapper::remember() {
    if (cursor_)
        cursor_->remember();
    ++references_;
}

void CKVSBitmapPixelAccessWrapper::forget() {
    if (cursor_)
        cursor_->forget();
    if (--references_ > 0)
        return;
    cursor_ = nullptr;
    delete this;
}

bool CKVSBitmapPixelAccessWrapper::setPosition(unsigned x, unsigned y) {
    return cursor_ ? cursor_->setPosition(x, y) : false;
}

bool CKVSBitmapPixelAccessWrapper::next() {
    return cursor_ ? ++*cursor_ : false;
}

bool CKVSBitmapPixelAccessWrapper::previous() {
    return cursor_ ? --*cursor_ : false;
}

int CKVSBitmapPixelAccessWrapper::getX() {
    return cursor_ ? static_cast<int>(cursor_->getX()) : 0;
}

int CKVSBitmapPixelAccessWrapper::getY() {
    return cursor_ ? static_cast<int>(cursor_->getY()) : 0;
}

void CKVSBitmapPixelAccessWrapper::getColour(KVSColour* out) {
    if (!cursor_ || !out)
        return;
    CColor c;
    cursor_->getColor(c);
    out->red = c.red;
    out->green = c.green;
    out->blue = c.blue;
    out->alpha = c.alpha;
}

void CKVSBitmapPixelAccessWrapper::setColour(KVSColour colour) {
    if (cursor_)
        cursor_->setColor(toCColor(colour));
}

} // namespace Korvalis
