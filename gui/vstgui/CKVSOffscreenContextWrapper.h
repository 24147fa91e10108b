#pragma once
// An offscreen drawing surface for a widget: every coordinate given to the drawing operations has
// the origin added before it reaches the toolkit context (the clip is answered back without it).
// Coordinates are editor units at every scale factor: the surface maps them to its pixels, so
// line widths and bitmap rectangles pass unchanged. Without a surface (a size below 1 unit, or no
// frame to make one) every drawing call does nothing and the queries answer 0.
//
// Counted: one reference at creation, owned by the caller; the forget that reaches zero releases
// the surface and destroys the context. A bitmap handed out by getBitmap keeps the surface's image.
#include "gui/engine/KVSDrawContext.h"
#include "gui/toolkit/COffscreenContext.h"
#include "gui/toolkit/SharedPointer.h"
#include "gui/vstgui/KVSToolkitDrawContext.h"

namespace Korvalis {

class CKVSOffscreenContextWrapper
    : public KVSToolkitDrawContext<CKVSOffscreenContextWrapper, KVSOffscreenContext> {
public:
    // Shares the surface (one toolkit reference of its own); null gives a context without one.
    explicit CKVSOffscreenContextWrapper(VSTGUI::COffscreenContext* surface);
    CKVSOffscreenContextWrapper(const CKVSOffscreenContextWrapper&) = delete;
    CKVSOffscreenContextWrapper& operator=(const CKVSOffscreenContextWrapper&) = delete;

    void remember() override;
    void forget() override;
    void setOrigin(const KVSPoint& origin) override;
    // Into the paint in progress of a control view only, at full opacity; nothing otherwise.
    void copyTo(KVSDrawContext* target, const KVSRect& dest) override;
    // A new bitmap over the surface's image, owned by the caller; null without a surface.
    KVSBitmap* getBitmap() override;

    VSTGUI::COffscreenContext* getSurface() const { return surface.get(); }
    int getReferenceCount() const { return references; }

protected:
    // Releases the surface.
    ~CKVSOffscreenContextWrapper() override;

private:
    friend KVSToolkitDrawContext<CKVSOffscreenContextWrapper, KVSOffscreenContext>;
    // The drawing operations draw into the surface with the origin added; the pen is kept moved,
    // and the clip is answered in the caller's coordinates (the origin taken off again).
    VSTGUI::CDrawContext* drawTarget() const { return surface.get(); }
    VSTGUI::CPoint toTarget(const KVSPoint& p) const;
    VSTGUI::CRect toTarget(const KVSRect& r) const;
    KVSRect fromTarget(const VSTGUI::CRect& clip) const;

    VSTGUI::SharedPointer<VSTGUI::COffscreenContext> surface;
    KVSPoint origin;
    int references = 1;
};

} // namespace Korvalis
