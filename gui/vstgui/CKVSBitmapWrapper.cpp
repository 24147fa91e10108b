/*
 * Adapts toolkit bitmaps and pixel cursors to the engine's bitmap and pixel access interfaces. A
 * bitmap wrapper keeps a shared reference to a CKVSBitmap or a plain toolkit bitmap and answers 0
 * or null when it has none. createPixelAccess decodes an embedded image before asking the toolkit
 * for a cursor, then wraps that cursor. The pixel wrapper forwards each call to its toolkit
 * cursor, answering false or 0 when it has none, and keeps its own count in step with the
 * cursor's.
 */
#include "gui/vstgui/CKVSBitmapWrapper.h"

#include "gui/toolkit/CBitmapPixelAccess.h"
#include "gui/toolkit/CColor.h"
#include "gui/vstgui/CKVSBitmap.h"
#include "gui/vstgui/KVSToolkitConversions.h"

using namespace VSTGUI;

namespace Korvalis {

CKVSBitmapWrapper::CKVSBitmapWrapper(KVSImageId id) {
    if (id != -1)
        bitmap = owned<CBitmap>(new CKVSBitmap(id));
}

CKVSBitmapWrapper::CKVSBitmapWrapper(CBitmap* bitmap) : bitmap(bitmap) {}

CKVSBitmapWrapper::~CKVSBitmapWrapper() {
    // Drops only this wrapper's reference; a view still holding the bitmap keeps it alive.
    bitmap = nullptr;
}

double CKVSBitmapWrapper::getWidth() {
    return bitmap ? bitmap->getWidth() : 0.0;
}

double CKVSBitmapWrapper::getHeight() {
    return bitmap ? bitmap->getHeight() : 0.0;
}

KVSBitmapPixelAcces* CKVSBitmapWrapper::createPixelAccess() {
    if (!bitmap)
        return nullptr;
    // Only an embedded image has something to decode; a plain toolkit bitmap has its pixels.
    if (auto* embedded = dynamic_cast<CKVSBitmap*>(bitmap.get()))
        embedded->loadEmbeddedImage();
    // Runs after the decode, so the toolkit sees the embedded image's pixels rather than an empty
    // bitmap.
    CBitmapPixelAccess* cursor = CBitmapPixelAccess::create(bitmap.get(), true);
    // No pixels (a decode that failed): no cursor, as for a wrapper without a bitmap.
    if (!cursor)
        return nullptr;
    return new CKVSBitmapPixelAccessWrapper(cursor);
}

CBitmap* toolkitBitmapOf(KVSBitmap* bitmap) {
    auto* wrapper = dynamic_cast<CKVSBitmapWrapper*>(bitmap);
    return wrapper ? wrapper->getToolkitBitmap() : nullptr;
}

CKVSBitmapPixelAccessWrapper::CKVSBitmapPixelAccessWrapper(CBitmapPixelAccess* cursor) : cursor(cursor) {}

CKVSBitmapPixelAccessWrapper::~CKVSBitmapPixelAccessWrapper() = default;

void CKVSBitmapPixelAccessWrapper::remember() {
    if (cursor)
        cursor->remember();
    ++references;
}

void CKVSBitmapPixelAccessWrapper::forget() {
    if (cursor)
        cursor->forget();
    // The cursor's count was already moved above; only the forget that brings this count to zero
    // drops the pointer and destroys the wrapper, so after one remember it is the second forget
    // that does so.
    if (--references > 0)
        return;
    cursor = nullptr;
    delete this;
}

bool CKVSBitmapPixelAccessWrapper::setPosition(unsigned x, unsigned y) {
    return cursor ? cursor->setPosition(x, y) : false;
}

bool CKVSBitmapPixelAccessWrapper::next() {
    return cursor ? ++*cursor : false;
}

bool CKVSBitmapPixelAccessWrapper::previous() {
    return cursor ? --*cursor : false;
}

int CKVSBitmapPixelAccessWrapper::getX() {
    return cursor ? static_cast<int>(cursor->getX()) : 0;
}

int CKVSBitmapPixelAccessWrapper::getY() {
    return cursor ? static_cast<int>(cursor->getY()) : 0;
}

void CKVSBitmapPixelAccessWrapper::getColour(KVSColour* out) {
    if (!cursor || !out)
        return;
    CColor c;
    cursor->getColor(c);
    out->red = c.red;
    out->green = c.green;
    out->blue = c.blue;
    out->alpha = c.alpha;
}

void CKVSBitmapPixelAccessWrapper::setColour(KVSColour colour) {
    if (cursor)
        cursor->setColor(toCColor(colour));
}

} // namespace Korvalis
