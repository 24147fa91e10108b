#include "gui/vstgui/CKVSOffscreenContextWrapper.h"

#include "gui/toolkit/CBitmap.h"
#include "gui/vstgui/CKVSBaseControlWrapper.h"
#include "gui/vstgui/CKVSBitmapWrapper.h"
#include "gui/vstgui/CKVSFontDesc.h"
#include "gui/vstgui/CKVSFontWrapper.h"
#include "gui/vstgui/KVSToolkitConversions.h"

using namespace VSTGUI;

namespace Korvalis {

CKVSOffscreenContextWrapper::CKVSOffscreenContextWrapper(COffscreenContext* surface) : surface_(surface) {}

CKVSOffscreenContextWrapper::~CKVSOffscreenContextWrapper() { surface_ = nullptr; }

CPoint CKVSOffscreenContextWrapper::moved(const KVSPoint& p) const { return CPoint(p.x + origin_.x, p.y + origin_.y); }

CRect CKVSOffscreenContextWrapper::moved(const KVSRect& r) const
{
    return CRect(r.left + origin_.x, r.top + origin_.y, r.right + origin_.x, r.bottom + origin_.y);
}

void CKVSOffscreenContextWrapper::setLineWidth(double width)
{
    if (surface_)
        surface_->setLineWidth(width);
}

void CKVSOffscreenContextWrapper::moveTo(const KVSPoint& point)
{
    const CPoint p = moved(point);
    pen_ = KVSPoint{p.x, p.y};
}

void CKVSOffscreenContextWrapper::lineTo(const KVSPoint& point)
{
    const CPoint p = moved(point);
    if (surface_)
        surface_->drawLine(CPoint(pen_.x, pen_.y), p);
    pen_ = KVSPoint{p.x, p.y};
}

void CKVSOffscreenContextWrapper::drawLine(double x1, double y1, double x2, double y2)
{
    if (surface_)
        surface_->drawLine(moved(KVSPoint{x1, y1}), moved(KVSPoint{x2, y2}));
}

void CKVSOffscreenContextWrapper::drawLine(const KVSPoint& from, const KVSPoint& to)
{
    const CPoint end = moved(to);
    if (surface_)
        surface_->drawLine(moved(from), end);
    pen_ = KVSPoint{end.x, end.y};
}

void CKVSOffscreenContextWrapper::drawRect(const KVSRect& rect, KVSDrawStyle style)
{
    if (surface_ && isDrawStyle(style))
        surface_->drawRect(moved(rect), toCDrawStyle(style));
}

void CKVSOffscreenContextWrapper::drawArc(const KVSRect& rect, float startAngle, float endAngle, KVSDrawStyle style)
{
    if (surface_ && isDrawStyle(style))
        surface_->drawArc(moved(rect), startAngle, endAngle, toCDrawStyle(style));
}

void CKVSOffscreenContextWrapper::drawEllipse(const KVSRect& rect, KVSDrawStyle style)
{
    if (surface_ && isDrawStyle(style))
        surface_->drawEllipse(moved(rect), toCDrawStyle(style));
}

void CKVSOffscreenContextWrapper::drawPoint(const KVSPoint& point, KVSColour colour)
{
    if (surface_)
        surface_->drawPoint(moved(point), toCColor(colour));
}

void CKVSOffscreenContextWrapper::drawPolygon(const KVSPoint* points, int count, KVSDrawStyle style)
{
    if (!surface_ || !isDrawStyle(style))
        return;
    PointList list;
    if (points && count > 0) {
        list.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            list.push_back(moved(points[i]));
    }
    surface_->drawPolygon(list, toCDrawStyle(style));
}

void CKVSOffscreenContextWrapper::drawBitmap(KVSBitmap* bitmap, const KVSRect& dest, const KVSPoint& sourceOffset,
                                             float alpha)
{
    CBitmap* image = toolkitBitmapOf(bitmap);
    if (surface_ && image)
        image->draw(surface_.get(), moved(dest), toCPoint(sourceOffset), alpha);
}

void CKVSOffscreenContextWrapper::drawStringAt(const char* text, const KVSPoint& point)
{
    if (surface_)
        surface_->drawString(text, moved(point), true);
}

void CKVSOffscreenContextWrapper::drawString(const char* text, const KVSRect& rect, KVSTextAlign align)
{
    if (surface_)
        surface_->drawString(text, moved(rect), toCHoriTxtAlign(align), true);
}

void CKVSOffscreenContextWrapper::setFont(KVSFont* font)
{
    if (CKVSFontDesc* desc = toolkitFontOf(font); surface_ && desc)
        surface_->setFont(desc, 0.0, -1);
}

void CKVSOffscreenContextWrapper::clearRect(const KVSRect& rect)
{
    if (surface_)
        surface_->clearRect(moved(rect));
}

void CKVSOffscreenContextWrapper::setFillColour(KVSColour colour)
{
    if (surface_)
        surface_->setFillColor(toCColor(colour));
}

void CKVSOffscreenContextWrapper::setFrameColour(KVSColour colour)
{
    if (surface_)
        surface_->setFrameColor(toCColor(colour));
}

void CKVSOffscreenContextWrapper::setFontColour(KVSColour colour)
{
    if (surface_)
        surface_->setFontColor(toCColor(colour));
}

void CKVSOffscreenContextWrapper::setClipRect(const KVSRect& rect)
{
    if (surface_)
        surface_->setClipRect(moved(rect));
}

void CKVSOffscreenContextWrapper::getClipRect(KVSRect* out)
{
    if (!out)
        return;
    if (!surface_) {
        *out = KVSRect{};
        return;
    }
    CRect clip;
    surface_->getClipRect(clip);
    clip.normalize().offset(-origin_.x, -origin_.y);
    *out = toKVSRect(clip);
}

void CKVSOffscreenContextWrapper::resetClipRect()
{
    if (surface_)
        surface_->resetClipRect();
}

void CKVSOffscreenContextWrapper::beginDraw()
{
    if (surface_)
        surface_->beginDraw();
}

void CKVSOffscreenContextWrapper::endDraw()
{
    if (surface_)
        surface_->endDraw();
}

void CKVSOffscreenContextWrapper::setDrawMode(int mode)
{
    if (surface_)
        surface_->setDrawMode(CDrawMode(mode));
}

double CKVSOffscreenContextWrapper::getStringWidth(const char* text)
{
    return surface_ ? surface_->getStringWidth(text) : 0.0;
}

void CKVSOffscreenContextWrapper::remember() { ++references_; }

void CKVSOffscreenContextWrapper::forget()
{
    if (--references_ > 0)
        return;
    surface_ = nullptr;
    delete this;
}

void CKVSOffscreenContextWrapper::setOrigin(const KVSPoint& origin) { origin_ = origin; }

void CKVSOffscreenContextWrapper::copyTo(KVSDrawContext* target, const KVSRect& dest)
{
    auto* view = dynamic_cast<CKVSBaseControlWrapper*>(target);
    CDrawContext* paint = view ? view->getPaintContext() : nullptr;
    CBitmap* image = surface_ ? surface_->getBitmap() : nullptr;
    if (paint && image)
        image->draw(paint, toCRect(dest), CPoint(0, 0), 1.f);
}

KVSBitmap* CKVSOffscreenContextWrapper::getBitmap()
{
    if (!surface_ || !surface_->getBitmap())
        return nullptr;
    return new CKVSBitmapWrapper(surface_->getBitmap());
}

} // namespace Korvalis
