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

namespace Korvalis {

class CKVSOffscreenContextWrapper : public KVSOffscreenContext {
public:
    // Shares the surface (one toolkit reference of its own); null gives a context without one.
    explicit CKVSOffscreenContextWrapper(VSTGUI::COffscreenContext* surface);
    CKVSOffscreenContextWrapper(const CKVSOffscreenContextWrapper&) = delete;
    CKVSOffscreenContextWrapper& operator=(const CKVSOffscreenContextWrapper&) = delete;

    void setLineWidth(double width) override;
    void moveTo(const KVSPoint& point) override;
    void lineTo(const KVSPoint& point) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawLine(const KVSPoint& from, const KVSPoint& to) override;
    void drawRect(const KVSRect& rect, KVSDrawStyle style) override;
    void drawArc(const KVSRect& rect, float startAngle, float endAngle, KVSDrawStyle style) override;
    void drawEllipse(const KVSRect& rect, KVSDrawStyle style) override;
    void drawPoint(const KVSPoint& point, KVSColour colour) override;
    void drawPolygon(const KVSPoint* points, int count, KVSDrawStyle style) override;
    void drawBitmap(KVSBitmap* bitmap, const KVSRect& dest, const KVSPoint& sourceOffset, float alpha) override;
    void drawStringAt(const char* text, const KVSPoint& point) override;
    void drawString(const char* text, const KVSRect& rect, KVSTextAlign align) override;
    void setFont(KVSFont* font) override;
    void clearRect(const KVSRect& rect) override;
    void setFillColour(KVSColour colour) override;
    void setFrameColour(KVSColour colour) override;
    void setFontColour(KVSColour colour) override;
    void setClipRect(const KVSRect& rect) override;
    // Normalised, in the caller's coordinates (the origin taken off again).
    void getClipRect(KVSRect* out) override;
    void resetClipRect() override;
    void beginDraw() override;
    void endDraw() override;
    void setDrawMode(int mode) override;
    double getStringWidth(const char* text) override;

    void remember() override;
    void forget() override;
    void setOrigin(const KVSPoint& origin) override;
    // Into the paint in progress of a control view only, at full opacity; nothing otherwise.
    void copyTo(KVSDrawContext* target, const KVSRect& dest) override;
    // A new bitmap over the surface's image, owned by the caller; null without a surface.
    KVSBitmap* getBitmap() override;

    VSTGUI::COffscreenContext* getSurface() const { return surface_.get(); }
    const KVSPoint& getOrigin() const { return origin_; }
    // The pen, already moved by the origin.
    const KVSPoint& getPen() const { return pen_; }
    int getReferenceCount() const { return references_; }

protected:
    // Releases the surface.
    ~CKVSOffscreenContextWrapper() override;

private:
    VSTGUI::CPoint moved(const KVSPoint& p) const;
    VSTGUI::CRect moved(const KVSRect& r) const;

    VSTGUI::SharedPointer<VSTGUI::COffscreenContext> surface_;
    KVSPoint pen_;
    KVSPoint origin_;
    int references_ = 1;
};

} // namespace Korvalis
