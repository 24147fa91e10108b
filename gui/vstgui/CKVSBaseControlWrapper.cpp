#include "gui/vstgui/CKVSBaseControlWrapper.h"

#include <cmath>
#include <cstring>

#include "gui/engine/KVSBaseControl.h"
#include "gui/toolkit/CBitmap.h"
#include "gui/toolkit/CDrawContext.h"
#include "gui/toolkit/CFrame.h"
#include "gui/toolkit/COffscreenContext.h"
#include "gui/toolkit/IPlatformFrame.h"
#include "gui/toolkit/VSTGUIEditorInterface.h"
#include "gui/vstgui/CKVSBitmapWrapper.h"
#include "gui/vstgui/CKVSFontDesc.h"
#include "gui/vstgui/CKVSFontWrapper.h"
#include "gui/vstgui/CKVSOffscreenContextWrapper.h"
#include "gui/vstgui/KVSToolkitConversions.h"

using namespace VSTGUI;

namespace Korvalis {

namespace {

// Only a press answered kMouseHandled keeps the moved and up events of that press coming.
CMouseEventResult toToolkit(KVSMouseResult result)
{
    return result == kMouseHandled ? kMouseEventHandled : kMouseEventNotHandled;
}

} // namespace

CKVSBaseControlWrapper::CKVSBaseControlWrapper(KVSBaseControl* widget, IControlListener* listener)
    : CControl(toCRect(widget->getRect()), listener, widget->getTag(), nullptr)
{
    bindWidget(widget);
    pen_ = KVSPoint{widget->getRect().left, widget->getRect().top};
}

CKVSBaseControlWrapper::~CKVSBaseControlWrapper() = default;

void CKVSBaseControlWrapper::draw(CDrawContext* context)
{
    if (!context)
        return;
    context->setDrawMode(kAntiAliasing);
    paint_ = context;
    if (KVSBaseControl* widget = getWidget())
        widget->draw(this);
    paint_ = nullptr;
    CControl::setDirty(false);
}

CMouseEventResult CKVSBaseControlWrapper::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    KVSBaseControl* widget = getWidget();
    if (!widget)
        return kMouseEventNotHandled;
    KVSPoint point{where.x, where.y};
    KVSButtonState state = buttons & kButtonStateMask;
    return toToolkit(widget->onMouseDown(point, state));
}

CMouseEventResult CKVSBaseControlWrapper::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    KVSBaseControl* widget = getWidget();
    if (!widget)
        return kMouseEventNotHandled;
    KVSPoint point{where.x, where.y};
    KVSButtonState state = buttons & kButtonStateMask;
    return toToolkit(widget->onMouseUp(point, state));
}

CMouseEventResult CKVSBaseControlWrapper::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    KVSBaseControl* widget = getWidget();
    if (!widget)
        return kMouseEventNotHandled;
    KVSPoint point{where.x, where.y};
    KVSButtonState state = buttons & kButtonStateMask;
    return toToolkit(widget->onMouseMoved(point, state));
}

CMouseEventResult CKVSBaseControlWrapper::onMouseEntered(CPoint& where, const CButtonState& buttons)
{
    KVSBaseControl* widget = getWidget();
    if (!widget)
        return kMouseEventNotHandled;
    KVSPoint point{where.x, where.y};
    KVSButtonState state = buttons & kButtonStateMask;
    return toToolkit(widget->onMouseEnter(point, state));
}

CMouseEventResult CKVSBaseControlWrapper::onMouseExited(CPoint& where, const CButtonState& buttons)
{
    KVSBaseControl* widget = getWidget();
    if (!widget)
        return kMouseEventNotHandled;
    KVSPoint point{where.x, where.y};
    KVSButtonState state = buttons & kButtonStateMask;
    return toToolkit(widget->onMouseExit(point, state));
}

bool CKVSBaseControlWrapper::onWheel(const CPoint& where, const CMouseWheelAxis&, const float& distance,
                                     const CButtonState& buttons)
{
    KVSBaseControl* widget = getWidget();
    if (!widget)
        return false;
    KVSPoint point{where.x, where.y};
    KVSButtonState state = buttons & kButtonStateMask;
    return widget->onMouseWheel(point, distance, state);
}

// --- KVSEngineView

void CKVSBaseControlWrapper::invalidate() { CControl::setDirty(true); }

void CKVSBaseControlWrapper::valueChanged()
{
    KVSBaseControl* widget = getWidget();
    if (!widget)
        return;
    // Straight into the control: the toolkit's setter would clamp to its own range first.
    value = static_cast<float>(widget->getValue());
    if (IControlListener* listener = getListener())
        listener->valueChanged(this);
}

void CKVSBaseControlWrapper::setTooltipText(const char* text)
{
    if (text)
        setAttribute(kCViewTooltipAttribute, static_cast<std::uint32_t>(std::strlen(text) + 1), text);
}

void CKVSBaseControlWrapper::setBackColour(KVSColour) {}

void CKVSBaseControlWrapper::setValue(double v)
{
    CControl::setValue(std::isnan(v) ? 0.f : static_cast<float>(v));
    CControl::setDirty(true);
}

void CKVSBaseControlWrapper::setViewSize(const KVSRect& rect)
{
    CControl::setMouseableArea(toCRect(rect));
    CControl::setViewSize(toCRect(rect), true);
}

bool CKVSBaseControlWrapper::isAttached() { return CControl::isAttached(); }

KVSOffscreenContext* CKVSBaseControlWrapper::createOffscreenContext(double width, double height, double scale)
{
    SharedPointer<COffscreenContext> surface;
    // The surface comes from the platform frame of the editor this control reports to.
    auto* editor = dynamic_cast<VSTGUIEditorInterface*>(getListener());
    CFrame* frame = editor ? editor->getFrame() : nullptr;
    IPlatformFrame* platform = frame ? frame->getPlatformFrame() : nullptr;
    if (platform && width >= 1.0 && height >= 1.0) {
        surface = platform->createOffscreenContext(width, height, scale);
        if (surface)
            surface->setDrawMode(kAntiAliasing);
    }
    return new CKVSOffscreenContextWrapper(surface.get());
}

void CKVSBaseControlWrapper::setTag(int tag)
{
    if (tag < 0)
        return;
    IControlListener* listener = getListener();
    if (listener)
        listener->controlTagWillChange(this);
    CControl::setTag(tag);
    if (listener)
        listener->controlTagDidChange(this);
}

int CKVSBaseControlWrapper::getTag() { return CControl::getTag(); }

void CKVSBaseControlWrapper::setMouseableArea(const KVSRect& rect) { CControl::setMouseableArea(toCRect(rect)); }

// --- KVSDrawContext

void CKVSBaseControlWrapper::setLineWidth(double width)
{
    if (paint_)
        paint_->setLineWidth(width);
}

void CKVSBaseControlWrapper::moveTo(const KVSPoint& point) { pen_ = point; }

void CKVSBaseControlWrapper::lineTo(const KVSPoint& point)
{
    if (paint_)
        paint_->drawLine(toCPoint(pen_), toCPoint(point));
    pen_ = point;
}

void CKVSBaseControlWrapper::drawLine(double x1, double y1, double x2, double y2)
{
    if (paint_)
        paint_->drawLine(CPoint(x1, y1), CPoint(x2, y2));
}

void CKVSBaseControlWrapper::drawLine(const KVSPoint& from, const KVSPoint& to)
{
    if (paint_)
        paint_->drawLine(toCPoint(from), toCPoint(to));
    pen_ = to;
}

void CKVSBaseControlWrapper::drawRect(const KVSRect& rect, KVSDrawStyle style)
{
    if (paint_ && isDrawStyle(style))
        paint_->drawRect(toCRect(rect), toCDrawStyle(style));
}

void CKVSBaseControlWrapper::drawArc(const KVSRect& rect, float startAngle, float endAngle, KVSDrawStyle style)
{
    if (paint_ && isDrawStyle(style))
        paint_->drawArc(toCRect(rect), startAngle, endAngle, toCDrawStyle(style));
}

void CKVSBaseControlWrapper::drawEllipse(const KVSRect& rect, KVSDrawStyle style)
{
    if (paint_ && isDrawStyle(style))
        paint_->drawEllipse(toCRect(rect), toCDrawStyle(style));
}

void CKVSBaseControlWrapper::drawPoint(const KVSPoint& point, KVSColour colour)
{
    if (paint_)
        paint_->drawPoint(toCPoint(point), toCColor(colour));
}

void CKVSBaseControlWrapper::drawPolygon(const KVSPoint* points, int count, KVSDrawStyle style)
{
    if (!paint_ || !isDrawStyle(style))
        return;
    PointList list;
    if (points && count > 0) {
        list.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            list.push_back(toCPoint(points[i]));
    }
    paint_->drawPolygon(list, toCDrawStyle(style));
}

void CKVSBaseControlWrapper::drawBitmap(KVSBitmap* bitmap, const KVSRect& dest, const KVSPoint& sourceOffset,
                                        float alpha)
{
    CBitmap* image = toolkitBitmapOf(bitmap);
    if (paint_ && image)
        image->draw(paint_, toCRect(dest), toCPoint(sourceOffset), alpha);
}

void CKVSBaseControlWrapper::drawStringAt(const char* text, const KVSPoint& point)
{
    if (paint_)
        paint_->drawString(text, toCPoint(point), true);
}

void CKVSBaseControlWrapper::drawString(const char* text, const KVSRect& rect, KVSTextAlign align)
{
    if (paint_)
        paint_->drawString(text, toCRect(rect), toCHoriTxtAlign(align), true);
}

void CKVSBaseControlWrapper::setFont(KVSFont* font)
{
    // Size 0 and style -1: the description's own size and style.
    if (CKVSFontDesc* desc = toolkitFontOf(font); paint_ && desc)
        paint_->setFont(desc, 0.0, -1);
}

void CKVSBaseControlWrapper::clearRect(const KVSRect& rect)
{
    if (paint_)
        paint_->clearRect(toCRect(rect));
}

void CKVSBaseControlWrapper::setFillColour(KVSColour colour)
{
    if (paint_)
        paint_->setFillColor(toCColor(colour));
}

void CKVSBaseControlWrapper::setFrameColour(KVSColour colour)
{
    if (paint_)
        paint_->setFrameColor(toCColor(colour));
}

void CKVSBaseControlWrapper::setFontColour(KVSColour colour)
{
    if (paint_)
        paint_->setFontColor(toCColor(colour));
}

void CKVSBaseControlWrapper::setClipRect(const KVSRect& rect)
{
    if (paint_)
        paint_->setClipRect(toCRect(rect));
}

void CKVSBaseControlWrapper::getClipRect(KVSRect* out)
{
    if (!out)
        return;
    if (!paint_) {
        *out = KVSRect{};
        return;
    }
    CRect clip;
    paint_->getClipRect(clip);
    *out = toKVSRect(clip.normalize());
}

void CKVSBaseControlWrapper::resetClipRect()
{
    if (paint_)
        paint_->resetClipRect();
}

void CKVSBaseControlWrapper::beginDraw()
{
    if (paint_)
        paint_->beginDraw();
}

void CKVSBaseControlWrapper::endDraw()
{
    if (paint_)
        paint_->endDraw();
}

void CKVSBaseControlWrapper::setDrawMode(int mode)
{
    if (paint_)
        paint_->setDrawMode(CDrawMode(mode));
}

double CKVSBaseControlWrapper::getStringWidth(const char* text)
{
    return paint_ ? paint_->getStringWidth(text) : 0.0;
}

std::string copyTooltipText(const CView* view)
{
    std::uint32_t size = 0;
    if (!view || !view->getAttributeSize(kCViewTooltipAttribute, size) || size == 0)
        return std::string();
    std::string text(size, '\0');
    std::uint32_t copied = 0;
    if (!view->getAttribute(kCViewTooltipAttribute, size, &text[0], copied))
        return std::string();
    text.resize(copied);
    // The attribute holds the terminating zero (and may hold an early one).
    text.resize(std::strlen(text.c_str()));
    return text;
}

} // namespace Korvalis
