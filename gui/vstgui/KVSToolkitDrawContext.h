#pragma once
// The engine's drawing operations on a toolkit draw context, shared by both draw contexts of the
// binding: the control view's face during a paint and the offscreen surface. Each operation is
// one call of the toolkit context, with the values converted alike; without a context every
// drawing call does nothing (the pen still moves) and the two queries answer 0.
//
// Base is KVSDrawContext or KVSOffscreenContext. Derived says where the drawing goes and how the
// coordinates get there (the binding's two contexts are instantiated in the .cpp):
//   VSTGUI::CDrawContext* drawTarget() const        the toolkit context; null: nothing to draw in
//   VSTGUI::CPoint toTarget(const KVSPoint&) const  a point, rectangle in the target's coordinates
//   VSTGUI::CRect toTarget(const KVSRect&) const
//   KVSRect fromTarget(const VSTGUI::CRect&) const  the normalised target clip, back again
#include "gui/engine/KVSDrawContext.h"

namespace VSTGUI {
class CDrawContext;
}

namespace Korvalis {

template <class Derived, class Base>
class KVSToolkitDrawContext : public Base {
public:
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
    void drawBitmap(KVSBitmap* bitmap, const KVSRect& dest, const KVSPoint& sourceOffset,
                    float alpha) override;
    void drawStringAt(const char* text, const KVSPoint& point) override;
    void drawString(const char* text, const KVSRect& rect, KVSTextAlign align) override;
    // The font's own size and style.
    void setFont(KVSFont* font) override;
    void clearRect(const KVSRect& rect) override;
    void setFillColour(KVSColour colour) override;
    void setFrameColour(KVSColour colour) override;
    void setFontColour(KVSColour colour) override;
    void setClipRect(const KVSRect& rect) override;
    void getClipRect(KVSRect* out) override;
    void resetClipRect() override;
    void beginDraw() override;
    void endDraw() override;
    void setDrawMode(int mode) override;
    double getStringWidth(const char* text) override;

    // The pen, in the target's coordinates.
    const KVSPoint& getPen() const { return pen; }

protected:
    KVSPoint pen;

private:
    const Derived& self() const { return static_cast<const Derived&>(*this); }
    // The target, for a style the toolkit draws (stroked, filled, both); null otherwise.
    VSTGUI::CDrawContext* styledTarget(KVSDrawStyle style) const;
};

} // namespace Korvalis
