/*
 * Implements the container. Children sit in one vector that is drawn front to back and searched
 * back to front. Children's coordinates reach the parent through getChildTransform: toLocal
 * inverts it for events, and invalidRect applies it to pass dirty areas upward. A press that a
 * child answers with kMouseEventHandled is kept in mouseDownView, which routes the later moves and
 * the release to that child. cancelMouseDownView ends such a press with onMouseCancel; a new
 * press, removeView and removed all go through it.
 */
#include "gui/toolkit/CViewContainer.h"

#include "gui/toolkit/CDrawContext.h"
#include "gui/toolkit/CFrame.h"

#include <algorithm>

namespace VSTGUI {

CViewContainer::CViewContainer(const CRect& r) : CView(r) {}

CViewContainer::~CViewContainer() {
    // Children are released without the frame's bookkeeping: a container is only destroyed once it
    // has left its frame (or with the frame itself).
    for (CView* child : children) {
        // Only attached children hear removed, so a child that already left the tree is not told
        // again.
        if (child->isAttached())
            child->removed(this);
        // Drops the reference the container took over in addView.
        child->forget();
    }
    children.clear();
}

// Refuses null, itself, a view that already has a parent, and a duplicate; a view added while this
// container is detached is attached later, when attached() walks the children.
bool CViewContainer::addView(CView* view, CView* before) {
    if (!view || view == this || view->getParentView() || isChild(view))
        return false;
    auto pos = std::find(children.begin(), children.end(), before);
    // When before is not a child, find yields end() and the view is appended, the same as with
    // before null.
    children.insert(before ? pos : children.end(), view);
    if (isAttached()) {
        view->attached(this);
        // setDirty(true) invalidates the new child's area so it shows at the next update.
        view->setDirty(true);
    }
    return true;
}

bool CViewContainer::removeView(CView* view, bool withForget) {
    auto it = std::find(children.begin(), children.end(), view);
    if (it == children.end())
        return false;
    // The frame is told first, while view is still a child and attached.
    if (CFrame* frame = getFrame())
        frame->viewWillBeRemoved(view);
    // A press kept by view, or by anything inside it, is cancelled before removed, so the child
    // hears onMouseCancel while still in the tree.
    forgetReferencesTo(view);
    if (view->isAttached()) {
        // invalid runs before removed, while the view is still attached, so the area it covered is
        // redrawn.
        view->invalid();
        view->removed(this);
    }
    // The search runs again instead of reusing it, because the calls above may have changed the
    // vector and so invalidated that iterator.
    children.erase(std::find(children.begin(), children.end(), view));
    if (withForget)
        view->forget();
    return true;
}

bool CViewContainer::removeAll(bool withForget) {
    // Removes from the back, topmost first, until the vector is empty.
    while (!children.empty())
        removeView(children.back(), withForget);
    return true;
}

bool CViewContainer::isChild(CView* view, bool deep) const {
    if (!view)
        return false;
    for (CView* child : children) {
        if (child == view)
            return true;
        if (deep) {
            // Nested containers are searched recursively, depth first in child order.
            if (auto* c = dynamic_cast<CViewContainer*>(child); c && c->isChild(view, true))
                return true;
        }
    }
    return false;
}

CPoint CViewContainer::toLocal(const CPoint& where) const {
    // Parent coordinates to children's coordinates; with an identity transform, a container at
    // left 100, top 50 maps (120, 70) to (20, 20).
    return getChildTransform().inverse().transform(where);
}

CView* CViewContainer::getViewAt(const CPoint& where, const GetViewOptions& options) const {
    const CPoint local = toLocal(where);
    // Topmost first: the first child whose mouseable area holds the point ends the search, so a
    // covered child is never the answer.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CView* child = *it;
        if (!options.has(GetViewOptions::kIncludeInvisible) && !child->isVisible())
            continue;
        if (options.has(GetViewOptions::kMouseEnabled) && !child->getMouseEnabled())
            continue;
        if (!child->getMouseableArea().pointInside(local))
            continue;
        auto* container = dynamic_cast<CViewContainer*>(child);
        if (container && options.has(GetViewOptions::kDeep)) {
            // A container hides what lies below it, also where it has no child.
            if (CView* inner = container->getViewAt(local, options))
                return inner;
            return options.has(GetViewOptions::kIncludeViewContainer) ? container : nullptr;
        }
        return child;
    }
    return nullptr;
}

void CViewContainer::setBackgroundColor(const CColor& color) {
    // An equal colour returns early, so no redraw is requested.
    if (color == backgroundColor)
        return;
    backgroundColor = color;
    setDirty(true);
}

void CViewContainer::setTransform(const CGraphicsTransform& t) {
    transform = t;
    setDirty(true);
}

CGraphicsTransform CViewContainer::getChildTransform() const {
    CGraphicsTransform t;
    // Translation to the container's top-left corner, composed with the zoom transform.
    t.translate(getViewSize().left, getViewSize().top);
    return t * transform;
}

void CViewContainer::invalidRect(const CRect& rect) {
    // A detached or hidden container drops the request.
    if (!isAttached() || !isVisible())
        return;
    CRect r = getChildTransform().transform(rect);
    // Clipped to the container's own area, so a child lying outside it causes no redraw.
    r.normalize().bound(getViewSize());
    if (r.isEmpty())
        return;
    if (CView* parent = getParentView())
        parent->invalidRect(r);
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect&) {
    // The view's size mapped into children's coordinates gives the background's extent; only its
    // width and height are used, from origin 0,0.
    const CRect bounds = getChildTransform().inverse().transform(getViewSize());
    const CRect local(0, 0, bounds.getWidth(), bounds.getHeight());
    // Alpha 0 skips the fill, so the default transparent colour draws nothing.
    if (backgroundColor.alpha > 0) {
        context->setFillColor(backgroundColor);
        context->drawRect(local, kDrawFilled);
    }
    if (CBitmap* bitmap = getBackground())
        bitmap->draw(context, local, backgroundOffset);
}

void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect) {
    // Cleared first, before any early return; the CView:: qualification skips overrides and only
    // clears the flag.
    CView::setDirty(false);
    if (!context)
        return;
    CRect bounds = getViewSize();
    // Only the part of the update inside the view is drawn.
    bounds.bound(updateRect);
    if (bounds.isEmpty())
        return;

    CRect savedClip;
    context->getClipRect(savedClip);
    const CGraphicsTransform toParent = getChildTransform();
    {
        // Scoped: the context applies the child transform until the block ends, so children draw
        // in their own coordinates.
        CDrawContext::Transform t(*context, toParent);
        CRect localUpdate = toParent.inverse().transform(bounds);
        localUpdate.normalize();
        // The background draws inside its own saved state, so its clip and fill colour do not leak
        // into the children.
        context->saveGlobalState();
        context->setClipRect(localUpdate);
        drawBackgroundRect(context, localUpdate);
        context->restoreGlobalState();
        // A child may remove views while drawing: walk a copy, skipping children that have left.
        const std::vector<CView*> snapshot = children;
        for (CView* child : snapshot) {
            if (std::find(children.begin(), children.end(), child) == children.end())
                continue;
            // Fully transparent children are skipped.
            if (!child->isVisible() || child->getAlphaValue() <= 0.f)
                continue;
            CRect childClip = child->getViewSize();
            childClip.normalize().bound(localUpdate);
            if (childClip.isEmpty())
                continue;
            // Alpha 0.5 opens a layer that endTransparencyLayer blends at 0.5; alpha 1 draws
            // directly.
            const bool layer = child->getAlphaValue() < 1.f;
            context->saveGlobalState();
            if (layer)
                context->beginTransparencyLayer();
            context->setClipRect(childClip);
            child->drawRect(context, childClip);
            if (layer)
                context->endTransparencyLayer(child->getAlphaValue());
            context->restoreGlobalState();
        }
    }
    // Restores the clip saved before the transform was applied.
    context->setClipRect(savedClip);
}

// Unlike getViewAt, the child's own hitTest decides, and nested containers are not searched here.
CView* CViewContainer::childAt(const CPoint& local, bool forMouse) const {
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CView* child = *it;
        if (!child->isVisible() || (forMouse && !child->getMouseEnabled()))
            continue;
        if (child->hitTest(local))
            return child;
    }
    return nullptr;
}

CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const CButtonState& buttons) {
    // A new press first takes any earlier kept press away.
    cancelMouseDownView();
    CPoint local = toLocal(where);
    CView* child = childAt(local, true);
    if (!child)
        return kMouseEventNotHandled;
    SharedPointer<CView> guard(child); // the child may be removed by its own handler
    // Focus moves before the child hears the press.
    if (child->wantsFocus()) {
        if (CFrame* frame = getFrame())
            frame->setFocusView(child);
    }
    CMouseEventResult result = child->onMouseDown(local, buttons);
    if (result == kMouseEventNotImplemented)
        result = kMouseEventNotHandled;
    // Kept only if the child is still here after its own handler, which may have removed it.
    if (result == kMouseEventHandled && isChild(child))
        mouseDownView = child;
    return result;
}

CMouseEventResult CViewContainer::onMouseUp(CPoint& where, const CButtonState& buttons) {
    CView* target = mouseDownView;
    // Cleared before the call, so a removal or cancel during onMouseUp cannot end this press a
    // second time.
    mouseDownView = nullptr;
    if (!target)
        return kMouseEventNotHandled;
    SharedPointer<CView> guard(target);
    CPoint local = toLocal(where);
    CMouseEventResult result = target->onMouseUp(local, buttons);
    return result == kMouseEventNotImplemented ? kMouseEventNotHandled : result;
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const CButtonState& buttons) {
    CPoint local = toLocal(where);
    // While a press is kept, every move goes to that child, even outside its area.
    if (CView* target = mouseDownView) {
        SharedPointer<CView> guard(target);
        CMouseEventResult result = target->onMouseMoved(local, buttons);
        if (result == kMouseMoveEventHandledButDontNeedMoreEvents || result == kMouseEventNotHandled ||
            result == kMouseEventNotImplemented) {
            // The view let its press go: it ends here, without a release.
            if (mouseDownView == target)
                cancelMouseDownView();
        }
        return result == kMouseEventNotImplemented ? kMouseEventNotHandled : result;
    }
    // Hover moves only: a held button without a capturing view reaches no one.
    if (buttons.getButtonState() != 0)
        return kMouseEventNotHandled;
    CView* child = childAt(local, true);
    if (!child)
        return kMouseEventNotHandled;
    SharedPointer<CView> guard(child);
    CMouseEventResult result = child->onMouseMoved(local, buttons);
    return result == kMouseEventNotImplemented ? kMouseEventNotHandled : result;
}

bool CViewContainer::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                             const CButtonState& buttons) {
    const CPoint local = toLocal(where);
    CView* child = childAt(local, true);
    if (!child)
        return false;
    SharedPointer<CView> guard(child);
    return child->onWheel(local, axis, distance, buttons);
}

bool CViewContainer::attached(CView* parent) {
    // Children are attached only after CView::attached succeeds; a failure leaves them untouched.
    if (!CView::attached(parent))
        return false;
    for (CView* child : children)
        child->attached(this);
    return true;
}

bool CViewContainer::removed(CView* parent) {
    // A detached container answers false without touching its children.
    if (!isAttached())
        return false;
    cancelMouseDownView();
    for (CView* child : children)
        child->removed(this);
    return CView::removed(parent);
}

void CViewContainer::clearMouseDownView() {
    cancelMouseDownView();
}

void CViewContainer::onMouseCancel() {
    cancelMouseDownView();
}

void CViewContainer::cancelMouseDownView() {
    CView* target = mouseDownView;
    // Cleared before onMouseCancel, so a cancel reached again from inside the handler finds
    // nothing and the child hears it once.
    mouseDownView = nullptr;
    if (!target)
        return;
    SharedPointer<CView> guard(target); // the view's handler may take it out of the tree
    target->onMouseCancel();
}

void CViewContainer::forgetReferencesTo(CView* view) {
    // Covers three cases: view is the kept child; view is a container holding it at any depth; or
    // the kept child is a container that may hold view further down, where the search recurses.
    if (!mouseDownView)
        return;
    if (mouseDownView == view) {
        cancelMouseDownView();
        return;
    }
    if (auto* c = dynamic_cast<CViewContainer*>(view); c && c->isChild(mouseDownView, true)) {
        cancelMouseDownView();
        return;
    }
    if (auto* c = dynamic_cast<CViewContainer*>(mouseDownView))
        c->forgetReferencesTo(view);
}

} // namespace VSTGUI
