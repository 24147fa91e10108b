#pragma once
// The engine's bitmap on a toolkit bitmap, and the engine's pixel cursor on a toolkit cursor.
//
// A bitmap wrapper holds one toolkit reference on its bitmap: a CKVSBitmap of an embedded image
// (decoded on first use), or a plain toolkit bitmap (an offscreen surface's image, which has
// nothing to decode). A toolkit view showing the bitmap holds its own reference, so the bitmap
// may outlive the wrapper. Bitmaps ignore remember/forget: their creator destroys them.
#include "gui/engine/KVSBitmap.h"
#include "gui/toolkit/CBitmap.h"
#include "gui/toolkit/SharedPointer.h"

namespace VSTGUI {
class CBitmapPixelAccess;
}

namespace Korvalis {

class CKVSBitmapWrapper : public KVSBitmap {
public:
    // Id -1 gives a wrapper without a toolkit bitmap; any other id a CKVSBitmap of that image.
    explicit CKVSBitmapWrapper(KVSImageId id);
    // Shares a toolkit bitmap (one reference of its own; null gives a wrapper without one).
    explicit CKVSBitmapWrapper(VSTGUI::CBitmap* bitmap);
    ~CKVSBitmapWrapper() override;
    CKVSBitmapWrapper(const CKVSBitmapWrapper&) = delete;
    CKVSBitmapWrapper& operator=(const CKVSBitmapWrapper&) = delete;

    void remember() override {}
    void forget() override {}
    // In editor units; 0 without a toolkit bitmap or image.
    double getWidth() override;
    double getHeight() override;
    // A cursor at the first pixel, premultiplied colours; null when there is no image (no toolkit
    // bitmap, or an embedded image that did not decode).
    KVSBitmapPixelAcces* createPixelAccess() override;

    VSTGUI::CBitmap* getToolkitBitmap() const { return bitmap.get(); }

private:
    VSTGUI::SharedPointer<VSTGUI::CBitmap> bitmap;
};

// The toolkit bitmap behind an engine bitmap made by this binding; null for any other.
VSTGUI::CBitmap* toolkitBitmapOf(KVSBitmap* bitmap);

// Counted like a font: one reference at creation; the forget that reaches zero destroys it. The
// toolkit cursor's own count moves with it.
class CKVSBitmapPixelAccessWrapper : public KVSBitmapPixelAcces {
public:
    // Takes over the caller's reference on the cursor.
    explicit CKVSBitmapPixelAccessWrapper(VSTGUI::CBitmapPixelAccess* cursor);
    CKVSBitmapPixelAccessWrapper(const CKVSBitmapPixelAccessWrapper&) = delete;
    CKVSBitmapPixelAccessWrapper& operator=(const CKVSBitmapPixelAccessWrapper&) = delete;

    void remember() override;
    void forget() override;
    bool setPosition(unsigned x, unsigned y) override;
    bool next() override;
    bool previous() override;
    int getX() override;
    int getY() override;
    void getColour(KVSColour* out) override;
    void setColour(KVSColour colour) override;

    int getReferenceCount() const { return references; }

private:
    ~CKVSBitmapPixelAccessWrapper() override;

    VSTGUI::CBitmapPixelAccess* cursor;
    int references = 1;
};

} // namespace Korvalis
