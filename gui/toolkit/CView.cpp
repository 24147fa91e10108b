/*
 * Base view: keeps its size, mouse area, visibility, alpha and background, and passes invalidation
 * up through its parents while attached and visible. Input handlers answer not implemented, false
 * or -1, so each subclass picks what it handles. Attributes are byte copies kept per id. attached
 * and removed set and clear the parent links, and the transform to the frame is built by walking
 * those links.
 */
#include "gui/toolkit/CView.h"

#include "gui/toolkit/CDrawContext.h"
#include "gui/toolkit/CFrame.h"
#include "gui/toolkit/CViewContainer.h"

#include <cstring>

namespace VSTGUI {

CView::CView(const CRect& r) : size(r), mouseableArea(r) {}

CView::~CView() = default;

void CView::setViewSize(const CRect& rect, bool doInvalid) {
    if (rect == size)
        return;
    // Invalidated before the size changes so the old area is redrawn; setDirty afterwards covers
    // the new one.
    if (doInvalid)
        invalid();
    // The mouse area follows the size only while it equals it; one set apart keeps its place.
    if (mouseableArea == size)
        mouseableArea = rect;
    size = rect;
    if (doInvalid)
        setDirty(true);
}

void CView::setVisible(bool state) {
    if (visible == state)
        return;
    // Hiding invalidates before the flag drops, since invalid does nothing for a hidden view.
    if (!state)
        invalid();
    visible = state;
    if (state)
        setDirty(true);
}

void CView::setAlphaValue(float alpha) {
    // Clamped to 0..1, so 1.5 becomes 1 and -0.2 becomes 0.
    alpha = alpha < 0.f ? 0.f : (alpha > 1.f ? 1.f : alpha);
    if (alpha == alphaValue)
        return;
    alphaValue = alpha;
    setDirty(true);
}

void CView::setBackground(CBitmap* bitmap) {
    if (background.get() == bitmap)
        return;
    background = shared(bitmap);
    setDirty(true);
}

void CView::setDirty(bool state) {
    dirty = state;
    if (state)
        invalid();
}

void CView::invalid() {
    // Nothing to redraw while off the tree or hidden.
    if (attachedFlag && visible && parentView)
        parentView->invalidRect(size);
}

void CView::invalidRect(const CRect& rect) {
    if (!attachedFlag || !visible || !parentView)
        return;
    parentView->invalidRect(rect);
}

void CView::draw(CDrawContext* context) {
    if (context && background)
        background->draw(context, size);
}

void CView::drawRect(CDrawContext* context, const CRect&) {
    dirty = false; // cleared first: a view that marks itself dirty while drawing stays dirty
    draw(context);
}

bool CView::hitTest(const CPoint& where, const CButtonState&) {
    return mouseableArea.pointInside(where);
}

CMouseEventResult CView::onMouseDown(CPoint&, const CButtonState&) {
    return kMouseEventNotImplemented;
}
CMouseEventResult CView::onMouseUp(CPoint&, const CButtonState&) {
    return kMouseEventNotImplemented;
}
CMouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&) {
    return kMouseEventNotImplemented;
}
CMouseEventResult CView::onMouseEntered(CPoint&, const CButtonState&) {
    return kMouseEventNotImplemented;
}
CMouseEventResult CView::onMouseExited(CPoint&, const CButtonState&) {
    return kMouseEventNotImplemented;
}
bool CView::onWheel(const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&) {
    return false;
}
std::int32_t CView::onKeyDown(VstKeyCode&) {
    return -1;
}
std::int32_t CView::onKeyUp(VstKeyCode&) {
    return -1;
}

bool CView::setAttribute(CViewAttributeID id, std::uint32_t n, const void* data) {
    // A null buffer is accepted only for an empty value.
    if (n > 0 && !data)
        return false;
    // The entry is created when missing, and an existing value is replaced whole.
    auto& bytes = attributes[id];
    bytes.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + n);
    return true;
}

bool CView::getAttributeSize(CViewAttributeID id, std::uint32_t& n) const {
    auto it = attributes.find(id);
    if (it == attributes.end())
        return false;
    n = static_cast<std::uint32_t>(it->second.size());
    return true;
}

bool CView::getAttribute(CViewAttributeID id, std::uint32_t n, void* data, std::uint32_t& outSize) const {
    auto it = attributes.find(id);
    // Fails, leaving data and outSize untouched, when the id is missing, the buffer is smaller
    // than the value, or there is no buffer for a non-empty value.
    if (it == attributes.end() || it->second.size() > n || (!data && !it->second.empty()))
        return false;
    if (!it->second.empty())
        std::memcpy(data, it->second.data(), it->second.size());
    outSize = static_cast<std::uint32_t>(it->second.size());
    return true;
}

bool CView::removeAttribute(CViewAttributeID id) {
    return attributes.erase(id) > 0;
}

bool CView::attached(CView* parent) {
    // A second attach and a null parent are refused.
    if (attachedFlag || !parent)
        return false;
    parentView = parent;
    // The frame is taken from the parent at attach time.
    parentFrame = parent->getFrame();
    attachedFlag = true;
    return true;
}

bool CView::removed(CView*) {
    if (!attachedFlag)
        return false;
    attachedFlag = false;
    parentView = nullptr;
    parentFrame = nullptr;
    return true;
}

CGraphicsTransform CView::getTransformToFrame() const {
    CGraphicsTransform t;
    for (const CView* p = parentView; p; p = p->parentView) {
        // Each container's child transform is multiplied on the left of the product so far,
        // nearest parent first.
        if (auto* c = dynamic_cast<const CViewContainer*>(p))
            t = c->getChildTransform() * t;
    }
    return t;
}

CPoint& CView::localToFrame(CPoint& point) const {
    return point = getTransformToFrame().transform(point);
}

CPoint& CView::frameToLocal(CPoint& point) const {
    // Uses the inverse of the same transform, so frameToLocal undoes localToFrame.
    return point = getTransformToFrame().inverse().transform(point);
}

} // namespace VSTGUI
