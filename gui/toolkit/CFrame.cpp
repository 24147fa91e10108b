/*
 * Roots a view tree in a platform frame that open creates and close destroys, and routes that
 * frame's events, paints and invalidations into the tree. Focus and mouse-over views are plain
 * pointers, cleared whenever their view leaves the tree, and focus changes always run looseFocus
 * on the old view before takeFocus on the new one. Invalidations made during platformDrawRect are
 * collected in heldBack and passed to the platform only after painting ends. Event entry points
 * hold a SharedPointer to the frame so that a handler that closes it cannot destroy it mid-call.
 */
#include "gui/toolkit/CFrame.h"

#include "gui/toolkit/CDrawContext.h"
#include "gui/toolkit/CTextEdit.h"
#include "gui/toolkit/HeadlessPlatformFrame.h"
#include "gui/toolkit/VSTGUIEditorInterface.h"
#include "gui/toolkit/X11PlatformFrame.h"

#include <cmath>

namespace VSTGUI {

namespace {

// A key goes to the focus view, then up its parents below the frame, until one takes it (-1: none).
std::int32_t sendKey(CView* focus, const CView* frame, std::int32_t (CView::*handler)(VstKeyCode&),
                     VstKeyCode& keyCode) {
    // Stopping at the frame keeps CFrame::onKeyDown from calling itself through sendKey again.
    for (CView* v = focus; v && v != frame; v = v->getParentView()) {
        // The handler may remove its own view, so a reference keeps it alive until the call
        // returns.
        SharedPointer<CView> keep(v);
        const std::int32_t r = (v->*handler)(keyCode);
        if (r != -1)
            return r;
        // A view detached by its handler no longer leads up to this frame, so the walk ends here.
        if (!v->isAttached())
            break;
    }
    return -1;
}

} // namespace

CFrame::CFrame(const CRect& size, VSTGUIEditorInterface* e)
    : CViewContainer(CRect(0, 0, std::max(1.0, size.getWidth()), std::max(1.0, size.getHeight()))), editor(e),
      initialSize(getViewSize()) {
    // The frame is its own parent frame; initialSize holds the clamped size, at least 1x1, that
    // setZoom scales from.
    setParentFrame(this);
}

CFrame::~CFrame() {
    // The platform frame goes first; the view pointers are not owned and are only cleared.
    platformFrame.reset();
    focusView = nullptr;
    mouseOverView = nullptr;
}

bool CFrame::open(void* parent, PlatformType type, IPlatformFrameConfig* config) {
    // A second open while a platform frame exists is refused.
    if (platformFrame)
        return false;
    // A run loop from config wins over the editor's; both may be null.
    SharedPointer<IRunLoop> loop = config ? config->runLoop : nullptr;
    if (!loop && editor)
        loop = editor->getRunLoop();
    const int w = static_cast<int>(std::lround(getViewSize().getWidth()));
    const int h = static_cast<int>(std::lround(getViewSize().getHeight()));
    // The X11 frame is told whether the editor idles it, which decides its paint schedule.
    if (type == PlatformType::kHeadless)
        platformFrame = std::make_unique<HeadlessPlatformFrame>(this, w, h, loop);
    else
        platformFrame = X11PlatformFrame::create(this, parent, w, h, loop, editor && editor->idlesFrame());
    if (!platformFrame)
        return false;
    // Children are attached only after the platform frame exists, so a failed open leaves the tree
    // detached.
    setAttachedFlag(true);
    for (CView* child : children)
        child->attached(this);
    setDirty(true);
    return true;
}

void CFrame::close() {
    // Editing is cancelled and focus dropped while the views are still in the tree; forget comes
    // last, since it may destroy the frame.
    cancelEditingIn(this);
    setFocusView(nullptr);
    mouseOverView = nullptr;
    clearMouseDownView();
    platformFrame.reset();
    removeAll();
    setAttachedFlag(false);
    forget();
}

void* CFrame::getSystemWindow() const {
    return platformFrame ? platformFrame->getSystemWindow() : nullptr;
}

IRunLoop* CFrame::getRunLoop() const {
    return platformFrame ? platformFrame->getRunLoop() : nullptr;
}

bool CFrame::setSize(CCoord width, CCoord height) {
    // Rounds to whole pixels with a floor of 1: 200.4 by 0.3 becomes 200 by 1.
    width = std::max(1.0, std::round(width));
    height = std::max(1.0, std::round(height));
    const CRect r(0, 0, width, height);
    // An unchanged size neither resizes the platform nor invalidates.
    if (r == getViewSize())
        return true;
    CView::setViewSize(r, false);
    setMouseableArea(r);
    if (platformFrame)
        platformFrame->setSize(static_cast<int>(width), static_cast<int>(height));
    setDirty(true);
    return true;
}

bool CFrame::setZoom(double zoom) {
    // The negated test rejects zero, negative and NaN zooms.
    if (!(zoom > 0.0))
        return false;
    zoomFactor = zoom;
    // A fresh transform replaces the old scale rather than stacking on it.
    CGraphicsTransform t;
    t.scale(zoom, zoom);
    setTransform(t);
    // From the initial size: 400x300 at zoom 1.5 gives a 600x450 window.
    return setSize(initialSize.getWidth() * zoom, initialSize.getHeight() * zoom);
}

void CFrame::idle() {
    if (platformFrame)
        platformFrame->idle();
}

void CFrame::setDirty(bool state) {
    CView::setDirty(state); // the flag (the frame has no parent to invalidate)
    if (state)
        invalidPixels(getViewSize());
}

void CFrame::invalidRect(const CRect& rect) {
    // Child coordinates become pixels through the zoom; at zoom 2, (10,10,20,20) becomes
    // (20,20,40,40), and normalize restores edge order.
    CRect r = getChildTransform().transform(rect);
    invalidPixels(r.normalize());
}

void CFrame::invalidPixels(const CRect& pixelRect) {
    if (!platformFrame)
        return;
    CRect r = pixelRect;
    // Rounded outwards to whole pixels and cut to the window; nothing is sent for an empty result.
    r.normalize().roundOut().bound(getViewSize());
    if (r.isEmpty())
        return;
    // While painting, the rectangle waits for flushHeldBack so the current paint does not absorb
    // it.
    if (inPaint)
        heldBack.push_back(r);
    else
        platformFrame->invalidRect(r);
}

void CFrame::flushHeldBack() {
    std::vector<CRect> rects;
    // Swapping empties heldBack first, so any invalidation made during the loop is kept for later
    // rather than lost.
    rects.swap(heldBack);
    if (platformFrame)
        for (const auto& r : rects)
            platformFrame->invalidRect(r);
}

void CFrame::platformDrawRect(CDrawContext* context, const CRect& pixelRect) {
    // A nested paint request is ignored while one is running.
    if (!context || inPaint)
        return;
    SharedPointer<CFrame> guard(this); // alive until the end, whatever a view does to it
    inPaint = true;
    context->setPaintBounds(pixelRect);
    // The area is cleared before the tree draws into it.
    context->clearRect(pixelRect);
    drawRect(context, pixelRect);
    // An open text editor sits over its field like a window of its own.
    if (auto* edit = dynamic_cast<CTextEdit*>(focusView); edit && edit->isEditing()) {
        CDrawContext::Transform t(*context, edit->getTransformToFrame());
        context->resetClipRect();
        // Saving and restoring around the editor keeps its state changes out of later painting.
        context->saveGlobalState();
        edit->drawEditor(context);
        context->restoreGlobalState();
    }
    // inPaint is cleared before flushing, so the held-back rectangles now reach the platform for
    // the next redraw.
    inPaint = false;
    flushHeldBack();
}

bool CFrame::isInside(CView* view, CView* ancestor) const {
    // A view counts as inside itself.
    for (CView* v = view; v; v = v->getParentView())
        if (v == ancestor)
            return true;
    return false;
}

void CFrame::cancelEditingIn(CView* view) {
    if (auto* edit = dynamic_cast<CTextEdit*>(focusView); edit && edit->isEditing() && isInside(edit, view))
        edit->cancelEditing();
}

void CFrame::viewWillBeRemoved(CView* view) {
    // The mouse-over view is forgotten without an exit call; editing is cancelled before focus is
    // lost.
    if (mouseOverView && isInside(mouseOverView, view))
        mouseOverView = nullptr;
    cancelEditingIn(view);
    if (focusView && isInside(focusView, view)) {
        CView* old = focusView;
        // focusView is cleared before looseFocus, so a handler that asks sees no focus.
        focusView = nullptr;
        old->looseFocus();
    }
}

void CFrame::setFocusView(CView* view) {
    if (view == focusView)
        return;
    // Only a view attached to this frame can take focus; any other request is ignored.
    if (view && !(view->isAttached() && view->getFrame() == this))
        return;
    SharedPointer<CFrame> guard(this);
    CView* old = focusView;
    focusView = view;
    if (old)
        old->looseFocus();
    // looseFocus may have moved the focus elsewhere; then the requested view does not take it.
    if (focusView && focusView == view)
        view->takeFocus();
}

bool CFrame::getCurrentMouseLocation(CPoint& where) const {
    return platformFrame && platformFrame->getCurrentMousePosition(where);
}

CButtonState CFrame::getCurrentMouseButtons() const {
    CButtonState b;
    if (platformFrame)
        platformFrame->getCurrentMouseButtons(b);
    return b;
}

bool CFrame::getCurrentMouseState(CPoint& where, CButtonState& buttons) const {
    // Buttons are zeroed first so that an unknown state reads as no buttons.
    buttons = 0;
    return platformFrame && platformFrame->getCurrentMouseState(where, buttons);
}

void CFrame::exitMouseOverView(const CPoint& where, const CButtonState& buttons) {
    if (CView* old = mouseOverView) {
        // Forgotten before the exit handler runs, so a nested update cannot exit the same view
        // twice.
        mouseOverView = nullptr;
        SharedPointer<CView> keep(old);
        CPoint p(where);
        old->frameToLocal(p);
        old->onMouseExited(p, buttons);
    }
}

void CFrame::updateMouseOverView(const CPoint& where, const CButtonState& buttons) {
    // Only the deepest mouse-enabled view under the point counts.
    CView* now = getViewAt(where, GetViewOptions(GetViewOptions::kDeep | GetViewOptions::kMouseEnabled));
    if (now == mouseOverView)
        return;
    // Keeps the new view alive while the old one's exit handler runs.
    SharedPointer<CView> keep(now);
    exitMouseOverView(where, buttons);
    // The exit handler may have changed the tree.
    if (now && now->isAttached() && now->getFrame() == this && !mouseOverView) {
        mouseOverView = now;
        CPoint p(where);
        now->frameToLocal(p);
        now->onMouseEntered(p, buttons);
    }
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttons) {
    SharedPointer<CFrame> guard(this);
    // While a field is open, a press inside it goes to its editor alone.
    if (auto* edit = dynamic_cast<CTextEdit*>(focusView); edit && edit->isEditing()) {
        CPoint p(where);
        edit->frameToLocal(p);
        if (edit->getViewSize().pointInside(p)) {
            edit->onEditorMouseDown(p, buttons);
            return kMouseEventHandled;
        }
        setFocusView(nullptr); // a press anywhere else ends the editing
    }
    // Any earlier press target is dropped before the new press is dispatched.
    clearMouseDownView();
    updateMouseOverView(where, buttons);
    return CViewContainer::onMouseDown(where, buttons);
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const CButtonState& buttons) {
    SharedPointer<CFrame> guard(this);
    const CMouseEventResult result = CViewContainer::onMouseUp(where, buttons);
    // A mouse-up handler may have closed the frame; then no hover update is made.
    if (isOpen())
        updateMouseOverView(where, buttons);
    return result;
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons) {
    SharedPointer<CFrame> guard(this);
    // While a view holds the press, hover tracking is frozen, so a drag does not move enter and
    // exit.
    if (!getMouseDownView())
        updateMouseOverView(where, buttons);
    return CViewContainer::onMouseMoved(where, buttons);
}

CMouseEventResult CFrame::onMouseExited(CPoint& where, const CButtonState& buttons) {
    SharedPointer<CFrame> guard(this);
    // Leaving the window ends any hover and always counts as handled.
    exitMouseOverView(where, buttons);
    return kMouseEventHandled;
}

bool CFrame::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                     const CButtonState& buttons) {
    SharedPointer<CFrame> guard(this);
    return CViewContainer::onWheel(where, axis, distance, buttons);
}

std::int32_t CFrame::onKeyDown(VstKeyCode& keyCode) {
    SharedPointer<CFrame> guard(this);
    // With no focus view the key is not handled (-1).
    return sendKey(focusView, this, &CView::onKeyDown, keyCode);
}

std::int32_t CFrame::onKeyUp(VstKeyCode& keyCode) {
    SharedPointer<CFrame> guard(this);
    return sendKey(focusView, this, &CView::onKeyUp, keyCode);
}

} // namespace VSTGUI
