#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// A view holding child views in its own coordinates (its origin is its top-left corner; a transform
// may scale them, as the frame's zoom does). Children are drawn in the order they were added and hit
// in the opposite order: the last added is drawn on top and gets the mouse first. The container owns
// its children: addView takes over the caller's reference, removeView gives it back or forgets it.
//
// Mouse: a press goes to the topmost visible, mouse-enabled child under the pointer (its answer is
// final: nothing falls through to views below); only a press answered kMouseEventHandled makes that
// child receive the moved and up events of the press; the press ends with its release, or with
// onMouseCancel when it is taken from the child first (a new press, the child leaving, a move the
// child declines). Without such a press, pointer moves with no button held go to the child under
// the pointer. The wheel goes to the child under the pointer.
#include "gui/toolkit/CColor.h"
#include "gui/toolkit/CGraphicsTransform.h"
#include "gui/toolkit/CView.h"

#include <vector>

namespace VSTGUI {

struct GetViewOptions {
    enum : std::uint32_t {
        kNone = 0,
        kDeep = 1 << 0,                 // look into nested containers
        kMouseEnabled = 1 << 1,         // only views that take the mouse
        kIncludeViewContainer = 1 << 2, // a nested container may be the answer
        kIncludeInvisible = 1 << 3,
    };
    std::uint32_t flags = kNone;
    GetViewOptions(std::uint32_t f = kNone) : flags(f) {}
    bool has(std::uint32_t f) const { return (flags & f) != 0; }
};

class CViewContainer : public CView {
public:
    explicit CViewContainer(const CRect& size);
    ~CViewContainer() override;

    // Appends view (or inserts it before `before`); false for null or a view that has a parent.
    virtual bool addView(CView* view, CView* before = nullptr);
    // Takes view out; with forget the container's reference is dropped, otherwise it passes back
    // to the caller. False when view is not a child.
    virtual bool removeView(CView* view, bool withForget = true);
    virtual bool removeAll(bool withForget = true);
    bool isChild(CView* view, bool deep = false) const;
    std::size_t getNbViews() const { return children.size(); }
    CView* getView(std::size_t index) const { return index < children.size() ? children[index] : nullptr; }
    // The topmost view at where (in this container's parent coordinates); see GetViewOptions. A deep
    // search answers what the topmost nested container holds there, or nothing (or the container).
    CView* getViewAt(const CPoint& where, const GetViewOptions& options = GetViewOptions()) const;

    virtual void setBackgroundColor(const CColor& color);
    const CColor& getBackgroundColor() const { return backgroundColor; }
    void setBackgroundOffset(const CPoint& offset) { backgroundOffset = offset; }
    const CPoint& getBackgroundOffset() const { return backgroundOffset; }

    // Scale of the children's coordinates (the frame's zoom).
    void setTransform(const CGraphicsTransform& t);
    const CGraphicsTransform& getTransform() const { return transform; }
    // Maps children's coordinates to this container's parent coordinates.
    CGraphicsTransform getChildTransform() const;

    // rect in this container's own (children's) coordinates.
    void invalidRect(const CRect& rect) override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    // The background: colour (when not fully transparent), then bitmap; rect in local coordinates.
    virtual void drawBackgroundRect(CDrawContext* context, const CRect& rect);

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

    // The press a child kept ends with it (the child, and a nested container's child, hears
    // onMouseCancel).
    void onMouseCancel() override;

    bool attached(CView* parent) override;
    // A press a child kept ends (onMouseCancel) before the children leave.
    bool removed(CView* parent) override;

    // The child that receives the moved and up events of the current press, if any.
    CView* getMouseDownView() const { return mouseDownView; }
    // Ends the current press without a release: the child that kept it hears onMouseCancel.
    void clearMouseDownView();

protected:
    CView* childAt(const CPoint& local, bool forMouse) const;
    // Clears every reference this subtree keeps to view (or to a view inside it).
    void forgetReferencesTo(CView* view);
    CPoint toLocal(const CPoint& where) const;
    // The press the mouse-down child kept is taken from it: the child hears onMouseCancel.
    void cancelMouseDownView();

    std::vector<CView*> children;

private:
    friend class CFrame;
    CColor backgroundColor = kTransparentCColor;
    CPoint backgroundOffset;
    CGraphicsTransform transform;
    CView* mouseDownView = nullptr;
};

} // namespace VSTGUI
