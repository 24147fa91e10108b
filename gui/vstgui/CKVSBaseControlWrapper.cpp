/*
 * Adapts a KVSBaseControl widget to the toolkit's CControl. The wrapper forwards drawing, mouse,
 * wheel and edit gestures to the widget and, as the widget's engine view, reports its value
 * changes to the listener and gives it offscreen surfaces. During draw() the wrapper itself is the
 * widget's drawing target, with paint holding the toolkit context only for that call; the toTarget
 * and fromTarget functions convert geometry between the two sides. pressKept links a handled press
 * to the moves that follow it.
 */
#include "gui/vstgui/CKVSBaseControlWrapper.h"

#include <cmath>
#include <cstring>

#include "gui/engine/KVSBaseControl.h"
#include "gui/toolkit/CDrawContext.h"
#include "gui/toolkit/CFrame.h"
#include "gui/toolkit/COffscreenContext.h"
#include "gui/toolkit/IPlatformFrame.h"
#include "gui/vstgui/CKVSOffscreenContextWrapper.h"
#include "gui/vstgui/KVSEngineViewOps.h"
#include "gui/vstgui/KVSToolkitConversions.h"

using namespace VSTGUI;

namespace Korvalis {

namespace {

using WidgetMouseHandler = KVSMouseResult (KVSBaseControl::*)(KVSPoint&, KVSButtonState&);

// One mouse event to the widget's handler of the same name, the buttons masked. Only a press
// answered kMouseHandled keeps the moved and up events of that press coming.
CMouseEventResult deliver(KVSBaseControl* widget, WidgetMouseHandler handler, const CPoint& where,
                          const CButtonState& buttons) {
    if (!widget)
        return kMouseEventNotHandled;
    KVSPoint point{where.x, where.y};
    // Buttons are masked with kButtonStateMask before they reach the widget.
    KVSButtonState state = buttons & kButtonStateMask;
    return (widget->*handler)(point, state) == kMouseHandled ? kMouseEventHandled : kMouseEventNotHandled;
}

} // namespace

CKVSBaseControlWrapper::CKVSBaseControlWrapper(KVSBaseControl* widget, IControlListener* listener)
    : CKVSEngineViewWrapper(widget, toCRect(widget->getRect()), listener, widget->getTag(), nullptr) {
    // pen starts at the widget's top-left corner.
    pen = KVSPoint{widget->getRect().left, widget->getRect().top};
}

CKVSBaseControlWrapper::~CKVSBaseControlWrapper() = default;

void CKVSBaseControlWrapper::draw(CDrawContext* context) {
    if (!context)
        return;
    context->setDrawMode(kAntiAliasing);
    // paint holds the context only while the widget draws and is reset right after, so it never
    // points at a context outside this call.
    paint = context;
    if (KVSBaseControl* widget = getWidget())
        widget->draw(this);
    paint = nullptr;
    // Marks the control as drawn until it is invalidated again.
    CControl::setDirty(false);
}

CMouseEventResult CKVSBaseControlWrapper::onMouseDown(CPoint& where, const CButtonState& buttons) {
    const CMouseEventResult result = deliver(getWidget(), &KVSBaseControl::onMouseDown, where, buttons);
    // Only a handled press is remembered; onMouseMoved checks it.
    pressKept = result == kMouseEventHandled;
    return result;
}

CMouseEventResult CKVSBaseControlWrapper::onMouseUp(CPoint& where, const CButtonState& buttons) {
    // Any release ends the kept press, whether or not the widget handles it.
    pressKept = false;
    return deliver(getWidget(), &KVSBaseControl::onMouseUp, where, buttons);
}

CMouseEventResult CKVSBaseControlWrapper::onMouseMoved(CPoint& where, const CButtonState& buttons) {
    // No button held any more: the release went elsewhere (the window was hidden or grabbed
    // meanwhile). Letting the press go ends it (onMouseCancel).
    if (pressKept && buttons.getButtonState() == 0)
        return kMouseEventNotHandled;
    return deliver(getWidget(), &KVSBaseControl::onMouseMoved, where, buttons);
}

CMouseEventResult CKVSBaseControlWrapper::onMouseEntered(CPoint& where, const CButtonState& buttons) {
    return deliver(getWidget(), &KVSBaseControl::onMouseEnter, where, buttons);
}

CMouseEventResult CKVSBaseControlWrapper::onMouseExited(CPoint& where, const CButtonState& buttons) {
    return deliver(getWidget(), &KVSBaseControl::onMouseExit, where, buttons);
}

void CKVSBaseControlWrapper::onMouseCancel() {
    // A cancelled press ends the widget's edit and asks for a redraw.
    pressKept = false;
    KVSBaseControl* widget = getWidget();
    if (!widget)
        return;
    widget->endEdit();
    invalidate();
}

bool CKVSBaseControlWrapper::onWheel(const CPoint& where, const CMouseWheelAxis&, const float& distance,
                                     const CButtonState& buttons) {
    KVSBaseControl* widget = getWidget();
    if (!widget)
        return false;
    KVSPoint point{where.x, where.y};
    KVSButtonState state = buttons & kButtonStateMask;
    // The wheel axis is ignored; only the distance reaches the widget.
    return widget->onMouseWheel(point, distance, state);
}

// --- KVSEngineView

void CKVSBaseControlWrapper::valueChanged() {
    KVSBaseControl* widget = getWidget();
    if (!widget)
        return;
    // Straight into the control: the toolkit's setter would clamp to its own range first.
    value = static_cast<float>(widget->getValue());
    if (IControlListener* controlListener = getListener())
        controlListener->valueChanged(this);
}

void CKVSBaseControlWrapper::beginGesture() {
    CControl::beginEdit();
}

void CKVSBaseControlWrapper::endGesture() {
    CControl::endEdit();
}

// Background colour requests from the widget are ignored.
void CKVSBaseControlWrapper::setBackColour(KVSColour) {}

KVSOffscreenContext* CKVSBaseControlWrapper::createOffscreenContext(double width, double height,
                                                                    double scale) {
    SharedPointer<COffscreenContext> surface;
    // The surface comes from the platform frame of the editor this control reports to.
    CFrame* frame = editorFrameOf(*this);
    IPlatformFrame* platform = frame ? frame->getPlatformFrame() : nullptr;
    // Without a platform frame, or when either side is under 1 pixel, the wrapper is made around a
    // null surface.
    if (platform && width >= 1.0 && height >= 1.0) {
        surface = platform->createOffscreenContext(width, height, scale);
        if (surface)
            surface->setDrawMode(kAntiAliasing);
    }
    return new CKVSOffscreenContextWrapper(surface.get());
}

void CKVSBaseControlWrapper::setMouseableArea(const KVSRect& rect) {
    CControl::setMouseableArea(toCRect(rect));
}

// --- drawing face

CPoint CKVSBaseControlWrapper::toTarget(const KVSPoint& point) {
    return toCPoint(point);
}

CRect CKVSBaseControlWrapper::toTarget(const KVSRect& rect) {
    return toCRect(rect);
}

KVSRect CKVSBaseControlWrapper::fromTarget(const CRect& clip) {
    return toKVSRect(clip);
}

std::string copyTooltipText(const CView* view) {
    std::uint32_t size = 0;
    // Empty when there is no view, no attribute, or an attribute of size 0.
    if (!view || !view->getAttributeSize(kCViewTooltipAttribute, size) || size == 0)
        return std::string();
    std::string text(size, '\0');
    std::uint32_t copied = 0;
    if (!view->getAttribute(kCViewTooltipAttribute, size, &text[0], copied))
        return std::string();
    // Trimmed first to the bytes actually copied, then to the first zero: an attribute holding
    // Gain and its zero (size 5) gives Gain.
    text.resize(copied);
    // The attribute holds the terminating zero (and may hold an early one).
    text.resize(std::strlen(text.c_str()));
    return text;
}

} // namespace Korvalis
