#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// The root of a view tree, shown in a platform window (or headless image). Its own coordinates are
// window pixels; its transform (setZoom) scales everything inside, so the children work in
// unscaled editor units. It routes the platform's events (window pixels) into the tree, tracks the
// view under the pointer (enter and exit), the keyboard focus, and the editor it belongs to.
// Invalidation reaches the platform as window-pixel rectangles; invalidations made while the frame
// is painting are held back and painted by the next redraw, never by the current one.
#include "gui/toolkit/CViewContainer.h"
#include "gui/toolkit/IPlatformFrame.h"

#include <memory>
#include <vector>

namespace VSTGUI {

class VSTGUIEditorInterface;

class CFrame : public CViewContainer {
public:
    // size: the window's rectangle in pixels (its origin is ignored).
    CFrame(const CRect& size, VSTGUIEditorInterface* editor);
    ~CFrame() override;

    // Opens the platform frame: an X11 child window of parent (a window id) or a headless image.
    // The run loop comes from config, else from the editor; the headless frame makes its own.
    bool open(void* parent, PlatformType type = PlatformType::kDefaultNative,
              IPlatformFrameConfig* config = nullptr);
    // Closes the platform frame, removes every view and drops the frame's own reference.
    void close();
    bool isOpen() const { return platformFrame != nullptr; }
    IPlatformFrame* getPlatformFrame() const { return platformFrame.get(); }
    void* getSystemWindow() const;
    IRunLoop* getRunLoop() const;
    VSTGUIEditorInterface* getEditor() const { return editor; }

    // Window size in pixels.
    virtual bool setSize(CCoord width, CCoord height);
    // Scales the whole tree by zoom and the window size with it (from the size at construction).
    virtual bool setZoom(double zoom);
    double getZoom() const { return zoomFactor; }

    // Paints what is invalid (a platform without its own paint schedule paints here). An editor
    // that idles its frame (VSTGUIEditorInterface::idlesFrame) is the X11 frame's only schedule.
    virtual void idle();
    void setDirty(bool state = true) override;
    void invalidRect(const CRect& rect) override; // rect in the children's coordinates
    void invalidPixels(const CRect& pixelRect);
    bool isInPaint() const { return inPaint; }

    void setFocusView(CView* view);
    CView* getFocusView() const { return focusView; }
    // The view under the pointer that last got onMouseEntered.
    CView* getMouseOverView() const { return mouseOverView; }

    // Pointer position in window pixels and the buttons and modifiers held now.
    bool getCurrentMouseLocation(CPoint& where) const;
    CButtonState getCurrentMouseButtons() const;
    // Both with one question to the platform; false (buttons 0) when not known.
    bool getCurrentMouseState(CPoint& where, CButtonState& buttons) const;

    // Event entry points of the platform: points in window pixels.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    std::int32_t onKeyDown(VstKeyCode& keyCode) override;
    std::int32_t onKeyUp(VstKeyCode& keyCode) override;

    // Called by the platform: paints pixelRect of the tree (and an open text editor) into context.
    void platformDrawRect(CDrawContext* context, const CRect& pixelRect);

    // Called by containers before a view leaves the tree.
    void viewWillBeRemoved(CView* view);

protected:
    // The scale of the children; a frame zoomed its own way keeps it here too.
    double zoomFactor = 1.0;

private:
    void updateMouseOverView(const CPoint& where, const CButtonState& buttons);
    // The view under the pointer (if any) is left: forgotten first, then told of the exit.
    void exitMouseOverView(const CPoint& where, const CButtonState& buttons);
    bool isInside(CView* view, CView* ancestor) const;
    // A text field open in view (or in the tree below it) that is leaving the frame: cancelled, so
    // that no commit reaches an editor closing its window.
    void cancelEditingIn(CView* view);
    void flushHeldBack();

    VSTGUIEditorInterface* editor;
    std::unique_ptr<IPlatformFrame> platformFrame;
    CRect initialSize;
    CView* focusView = nullptr;
    CView* mouseOverView = nullptr;
    bool inPaint = false;
    std::vector<CRect> heldBack;
};

} // namespace VSTGUI
