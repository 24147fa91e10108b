#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// The base of every view: a rectangle in its parent's coordinates, a mouseable area, visibility,
// mouse enabling, alpha, a background bitmap, attributes (the tooltip text), the dirty flag, focus
// and the mouse, wheel and key entry points (answered "not handled" here).
#include "gui/toolkit/CBaseObject.h"
#include "gui/toolkit/CBitmap.h"
#include "gui/toolkit/CButtonState.h"
#include "gui/toolkit/CGraphicsTransform.h"
#include "gui/toolkit/CRect.h"
#include "gui/toolkit/SharedPointer.h"
#include "gui/toolkit/VstKeyCode.h"

#include <cstdint>
#include <map>
#include <vector>

namespace VSTGUI {

class CDrawContext;
class CFrame;
class CViewContainer;

using CViewAttributeID = std::uint32_t;
// The view's tooltip: UTF-8 text with its terminating zero.
constexpr CViewAttributeID kCViewTooltipAttribute = 0x43747470; // 'Cttp'

class CView : public CBaseObject {
public:
    explicit CView(const CRect& size);
    ~CView() override;

    // --- geometry (in the parent's coordinates)
    const CRect& getViewSize() const { return size; }
    // A mouseable area that equalled the old size follows the new one.
    virtual void setViewSize(const CRect& rect, bool invalid = true);
    const CRect& getMouseableArea() const { return mouseableArea; }
    virtual void setMouseableArea(const CRect& rect) { mouseableArea = rect; }
    CCoord getWidth() const { return size.getWidth(); }
    CCoord getHeight() const { return size.getHeight(); }

    // --- state
    virtual void setVisible(bool state);
    bool isVisible() const { return visible; }
    virtual void setMouseEnabled(bool state) { mouseEnabled = state; }
    bool getMouseEnabled() const { return mouseEnabled; }
    virtual void setAlphaValue(float alpha);
    float getAlphaValue() const { return alphaValue; }
    virtual void setBackground(CBitmap* bitmap);
    CBitmap* getBackground() const { return background.get(); }
    virtual void setWantsFocus(bool state) { wantsFocusFlag = state; }
    virtual bool wantsFocus() const { return wantsFocusFlag; }

    // --- drawing
    // Dirty: true invalidates the whole view, false only clears the flag.
    virtual void setDirty(bool state = true);
    bool isDirty() const { return dirty; }
    // Invalidates the whole view (its getViewSize() area in the parent) without touching the flag.
    void invalid();
    // rect in the coordinates this view draws in: its parent's for a plain view, its own children's
    // for a container.
    virtual void invalidRect(const CRect& rect);
    virtual void draw(CDrawContext* context);
    // updateRect in the parent's coordinates; the default draws the whole view.
    virtual void drawRect(CDrawContext* context, const CRect& updateRect);
    virtual bool hitTest(const CPoint& where, const CButtonState& buttons = -1);

    // --- events (points in the parent's coordinates)
    virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons);
    // A press this view kept (it answered kMouseEventHandled) ends without its release: the press
    // was taken from it (another press, the view leaving the frame, the frame closing, or the view
    // declining a move). Every kept press ends in exactly one onMouseUp or one onMouseCancel.
    virtual void onMouseCancel() {}
    virtual bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                         const CButtonState& buttons);
    // Answers 1 when handled, -1 when not.
    virtual std::int32_t onKeyDown(VstKeyCode& keyCode);
    virtual std::int32_t onKeyUp(VstKeyCode& keyCode);
    virtual void takeFocus() {}
    virtual void looseFocus() {}

    // --- attributes
    bool setAttribute(CViewAttributeID id, std::uint32_t size, const void* data);
    bool getAttributeSize(CViewAttributeID id, std::uint32_t& size) const;
    bool getAttribute(CViewAttributeID id, std::uint32_t size, void* data, std::uint32_t& outSize) const;
    bool removeAttribute(CViewAttributeID id);

    // --- tree
    virtual bool attached(CView* parent);
    virtual bool removed(CView* parent);
    bool isAttached() const { return attachedFlag; }
    CView* getParentView() const { return parentView; }
    CFrame* getFrame() const { return parentFrame; }
    // Maps from this view's parent coordinates to frame (window pixel) coordinates and back.
    CGraphicsTransform getTransformToFrame() const;
    CPoint& localToFrame(CPoint& point) const;
    CPoint& frameToLocal(CPoint& point) const;

    // Copying a view is refused unless a subclass knows how (a copy would share what it owns).
    virtual CView* newCopy() const { return nullptr; }

protected:
    friend class CViewContainer;
    friend class CFrame;
    void setParentView(CView* parent) { parentView = parent; }
    void setParentFrame(CFrame* frame) { parentFrame = frame; }
    void setAttachedFlag(bool state) { attachedFlag = state; }
    // The flag alone, without an invalidation: for a view that keeps itself marked while it draws.
    void setDirtyFlag(bool state) { dirty = state; }

private:
    CRect size;
    CRect mouseableArea;
    bool visible = true;
    bool mouseEnabled = true;
    bool wantsFocusFlag = false;
    bool dirty = false;
    bool attachedFlag = false;
    float alphaValue = 1.f;
    SharedPointer<CBitmap> background;
    CView* parentView = nullptr;
    CFrame* parentFrame = nullptr;
    std::map<CViewAttributeID, std::vector<unsigned char>> attributes;
};

} // namespace VSTGUI
