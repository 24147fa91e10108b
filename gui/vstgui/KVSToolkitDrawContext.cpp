/*
 * Implements each engine drawing call the same way. It fetches the target from Derived through
 * self(), converts the arguments with Derived's toTarget and the conversion helpers, and makes the
 * matching CDrawContext call; with a null target the call is dropped. Shape calls go through
 * styledTarget, which rejects unknown styles before the style is cast. The pen is the only state
 * of its own: it is kept already converted, moveTo, lineTo and the point form of drawLine update
 * it, and lineTo draws from it. The two explicit instantiations at the end are the only ones this
 * file provides.
 */
#include "gui/vstgui/KVSToolkitDrawContext.h"

#include "gui/toolkit/CBitmap.h"
#include "gui/toolkit/CDrawContext.h"
#include "gui/vstgui/CKVSBaseControlWrapper.h"
#include "gui/vstgui/CKVSBitmapWrapper.h"
#include "gui/vstgui/CKVSFontDesc.h"
#include "gui/vstgui/CKVSFontWrapper.h"
#include "gui/vstgui/CKVSOffscreenContextWrapper.h"
#include "gui/vstgui/KVSToolkitConversions.h"

using namespace VSTGUI;

namespace Korvalis {

template <class Derived, class Base>
VSTGUI::CDrawContext* KVSToolkitDrawContext<Derived, Base>::styledTarget(KVSDrawStyle style) const {
    // A style outside kDrawStroked..kDrawFilledAndStroked yields null even with a target, so the
    // shape call draws nothing.
    CDrawContext* target = self().drawTarget();
    return target && isDrawStyle(style) ? target : nullptr;
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::setLineWidth(double width) {
    if (CDrawContext* target = self().drawTarget())
        target->setLineWidth(width);
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::moveTo(const KVSPoint& point) {
    // The pen moves even with no target, so a later lineTo starts from here.
    const CPoint p = self().toTarget(point);
    pen = KVSPoint{p.x, p.y};
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::lineTo(const KVSPoint& point) {
    const CPoint p = self().toTarget(point);
    // The pen is already in target coordinates, so it is used without another conversion. It moves
    // to the end point whether or not anything was drawn.
    if (CDrawContext* target = self().drawTarget())
        target->drawLine(CPoint(pen.x, pen.y), p);
    pen = KVSPoint{p.x, p.y};
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::drawLine(double x1, double y1, double x2, double y2) {
    // Unlike the point form below, this form leaves the pen where it was.
    if (CDrawContext* target = self().drawTarget())
        target->drawLine(self().toTarget(KVSPoint{x1, y1}), self().toTarget(KVSPoint{x2, y2}));
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::drawLine(const KVSPoint& from, const KVSPoint& to) {
    // The end point is converted outside the target check, so the pen follows even when nothing is
    // drawn.
    const CPoint end = self().toTarget(to);
    if (CDrawContext* target = self().drawTarget())
        target->drawLine(self().toTarget(from), end);
    pen = KVSPoint{end.x, end.y};
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::drawRect(const KVSRect& rect, KVSDrawStyle style) {
    // toCDrawStyle only casts, which is why the range check in styledTarget comes first.
    if (CDrawContext* target = styledTarget(style))
        target->drawRect(self().toTarget(rect), toCDrawStyle(style));
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::drawArc(const KVSRect& rect, float startAngle, float endAngle,
                                                   KVSDrawStyle style) {
    if (CDrawContext* target = styledTarget(style))
        target->drawArc(self().toTarget(rect), startAngle, endAngle, toCDrawStyle(style));
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::drawEllipse(const KVSRect& rect, KVSDrawStyle style) {
    if (CDrawContext* target = styledTarget(style))
        target->drawEllipse(self().toTarget(rect), toCDrawStyle(style));
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::drawPoint(const KVSPoint& point, KVSColour colour) {
    if (CDrawContext* target = self().drawTarget())
        target->drawPoint(self().toTarget(point), toCColor(colour));
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::drawPolygon(const KVSPoint* points, int count,
                                                       KVSDrawStyle style) {
    CDrawContext* target = styledTarget(style);
    if (!target)
        return;
    // A null or empty point array still reaches the toolkit as an empty list, and a negative count
    // is treated like zero.
    PointList list;
    if (points && count > 0) {
        list.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            list.push_back(self().toTarget(points[i]));
    }
    target->drawPolygon(list, toCDrawStyle(style));
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::drawBitmap(KVSBitmap* bitmap, const KVSRect& dest,
                                                      const KVSPoint& sourceOffset, float alpha) {
    // Null when the engine bitmap has no toolkit bitmap behind it; both the image and the target
    // are needed. The source offset is a position inside the bitmap, so it is not passed through
    // toTarget.
    CBitmap* image = toolkitBitmapOf(bitmap);
    CDrawContext* target = self().drawTarget();
    if (target && image)
        image->draw(target, self().toTarget(dest), toCPoint(sourceOffset), alpha);
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::drawStringAt(const char* text, const KVSPoint& point) {
    // The final true asks the toolkit for antialiased text.
    if (CDrawContext* target = self().drawTarget())
        target->drawString(text, self().toTarget(point), true);
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::drawString(const char* text, const KVSRect& rect,
                                                      KVSTextAlign align) {
    if (CDrawContext* target = self().drawTarget())
        target->drawString(text, self().toTarget(rect), toCHoriTxtAlign(align), true);
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::setFont(KVSFont* font) {
    // Size 0 and style -1: the description's own size and style.
    CKVSFontDesc* desc = toolkitFontOf(font);
    CDrawContext* target = self().drawTarget();
    if (target && desc)
        target->setFont(desc, 0.0, -1);
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::clearRect(const KVSRect& rect) {
    if (CDrawContext* target = self().drawTarget())
        target->clearRect(self().toTarget(rect));
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::setFillColour(KVSColour colour) {
    if (CDrawContext* target = self().drawTarget())
        target->setFillColor(toCColor(colour));
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::setFrameColour(KVSColour colour) {
    if (CDrawContext* target = self().drawTarget())
        target->setFrameColor(toCColor(colour));
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::setFontColour(KVSColour colour) {
    if (CDrawContext* target = self().drawTarget())
        target->setFontColor(toCColor(colour));
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::setClipRect(const KVSRect& rect) {
    if (CDrawContext* target = self().drawTarget())
        target->setClipRect(self().toTarget(rect));
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::getClipRect(KVSRect* out) {
    if (!out)
        return;
    CDrawContext* target = self().drawTarget();
    // Without a target the caller gets an all-zero rectangle rather than whatever out held before.
    if (!target) {
        *out = KVSRect{};
        return;
    }
    CRect clip;
    // The clip is normalised, so that left <= right and top <= bottom, before Derived maps it back
    // to engine coordinates.
    target->getClipRect(clip);
    *out = self().fromTarget(clip.normalize());
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::resetClipRect() {
    if (CDrawContext* target = self().drawTarget())
        target->resetClipRect();
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::beginDraw() {
    if (CDrawContext* target = self().drawTarget())
        target->beginDraw();
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::endDraw() {
    if (CDrawContext* target = self().drawTarget())
        target->endDraw();
}

template <class Derived, class Base>
void KVSToolkitDrawContext<Derived, Base>::setDrawMode(int mode) {
    // The engine's mode number is handed to CDrawMode's constructor as it is.
    if (CDrawContext* target = self().drawTarget())
        target->setDrawMode(CDrawMode(mode));
}

template <class Derived, class Base>
double KVSToolkitDrawContext<Derived, Base>::getStringWidth(const char* text) {
    CDrawContext* target = self().drawTarget();
    // Answers 0 without a target.
    return target ? target->getStringWidth(text) : 0.0;
}

// Only these two pairings exist. A new Derived/Base pair needs its own line here, because the
// member definitions live only in this file.
template class KVSToolkitDrawContext<CKVSBaseControlWrapper, KVSDrawContext>;
template class KVSToolkitDrawContext<CKVSOffscreenContextWrapper, KVSOffscreenContext>;

} // namespace Korvalis
