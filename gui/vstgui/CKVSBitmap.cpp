/*
 * Binds an embedded image id to a toolkit bitmap that is decoded lazily: draw, getWidth and
 * getHeight each call loadEmbeddedImage first, which asks the lookup for the bytes once and adds
 * either the decoded image or a blank one at scale 2.0.
 */
#include "gui/vstgui/CKVSBitmap.h"

#include "gui/toolkit/CDrawContext.h"
#include "gui/toolkit/IPlatformBitmap.h"
#include "resources/KVSImageTable.h"

using namespace VSTGUI;

CKVSBitmap::CKVSBitmap(KVSImageId id, ImageLookup lookup)
    : CBitmap(CResourceDescription(id)), id(id), lookup(lookup ? lookup : &getEmbeddedImage) {}

void CKVSBitmap::loadEmbeddedImage() {
    if (loaded)
        return;
    // Set before the lookup, so a decode that fails or yields no image is not tried again.
    loaded = true;
    unsigned size = 0;
    const unsigned char* bytes = lookup(id, &size);
    SharedPointer<IPlatformBitmap> image;
    if (bytes) {
        image = IPlatformBitmap::createFromMemory(bytes, size);
    } else {
        const CPoint blank(kBlankWidth, kBlankHeight);
        image = IPlatformBitmap::create(&blank);
    }
    if (!image)
        return;
    image->setScaleFactor(kScaleFactor);
    addBitmap(image);
}

void CKVSBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha) {
    loadEmbeddedImage();
    if (!context)
        return;
    CRect clip;
    context->getClipRect(clip);
    CRect target = rect;
    // The clip is cut down to the normalized target, so a rect wholly outside the current clip
    // draws nothing and leaves the context as it was.
    clip.normalize().bound(target.normalize());
    if (clip.isEmpty())
        return;
    // The saved state restores the clip exactly as it was.
    context->saveGlobalState();
    context->setClipRect(clip);
    context->drawBitmap(this, rect, offset, alpha);
    context->restoreGlobalState();
}

// Measuring decodes: the size of an embedded image is known only from its bytes.
CCoord CKVSBitmap::getWidth() const {
    const_cast<CKVSBitmap*>(this)->loadEmbeddedImage();
    return CBitmap::getWidth();
}

CCoord CKVSBitmap::getHeight() const {
    const_cast<CKVSBitmap*>(this)->loadEmbeddedImage();
    return CBitmap::getHeight();
}
