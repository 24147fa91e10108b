#pragma once
// The generic toolkit view of a widget (every kind but the text label, the text edit and the
// option menu): a toolkit control that draws nothing of its own. It owns its widget, hands each
// paint to the widget through its KVSDrawContext face, passes the toolkit's mouse and wheel events
// to the widget (points in the container's coordinates, buttons masked with 0x7fe) and offers the
// widget the KVSEngineView operations.
//
// Drawing face: valid only during the view's own paint; outside a paint every drawing call does
// nothing (the pen still moves) and the queries answer 0.
#include <string>

#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/toolkit/CControl.h"
#include "gui/vstgui/CKVSEngineViewWrapper.h"
#include "gui/vstgui/KVSToolkitDrawContext.h"

namespace VSTGUI {
class CDrawContext;
}

namespace Korvalis {

class CKVSBaseControlWrapper;
// The drawing face: the engine's drawing operations into the paint in progress.
using CKVSControlDrawFace = KVSToolkitDrawContext<CKVSBaseControlWrapper, KVSDrawContext>;

class CKVSBaseControlWrapper : public CKVSEngineViewWrapper<VSTGUI::CControl, KVSEngineView>,
                               public CKVSControlDrawFace {
public:
    // Over the widget's rectangle with its tag, bound to it (the widget's view pointer points here,
    // and the view owns the widget from now on); the pen at the rectangle's top-left corner.
    CKVSBaseControlWrapper(KVSBaseControl* widget, VSTGUI::IControlListener* listener);
    // Clears the widget's view pointer, then destroys the widget, then the toolkit control.
    ~CKVSBaseControlWrapper() override;

    using CKVSControlDrawFace::drawRect;
    using VSTGUI::CControl::drawRect;

    // --- toolkit view
    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                           const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where,
                                             const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                            const VSTGUI::CButtonState& buttons) override;
    // A press taken from the widget before its release (another press, the view leaving the frame,
    // a move the widget declined, a move with no button held) ends the widget's edit as its release
    // would.
    void onMouseCancel() override;
    // Both wheel axes reach the widget alike.
    bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
                 const VSTGUI::CButtonState& buttons) override;
    // --- KVSEngineView
    // Also the toolkit's valueChanged: the widget's value goes into the control, then the listener
    // (the editor view) hears of it.
    void valueChanged() override;
    // The widget's gesture is the control's edit: the listener (the editor view) hears its begin and
    // its end.
    void beginGesture() override;
    void endGesture() override;
    void setBackColour(KVSColour colour) override;
    KVSOffscreenContext* createOffscreenContext(double width, double height, double scale) override;
    void setMouseableArea(const KVSRect& rect) override;

    // The toolkit context of the paint in progress; null outside a paint.
    VSTGUI::CDrawContext* getPaintContext() const { return paint; }

private:
    friend CKVSControlDrawFace;
    // The drawing face draws into the paint in progress, in the widget's coordinates unchanged.
    VSTGUI::CDrawContext* drawTarget() const { return paint; }
    static VSTGUI::CPoint toTarget(const KVSPoint& point);
    static VSTGUI::CRect toTarget(const KVSRect& rect);
    static KVSRect fromTarget(const VSTGUI::CRect& clip);

    VSTGUI::CDrawContext* paint = nullptr;
    // The widget holds the current press (it answered kMouseHandled to it) until its release or
    // cancel.
    bool pressKept = false;
};

// A copy of a view's tooltip text; empty when the view has none (or none is given).
std::string copyTooltipText(const VSTGUI::CView* view);

} // namespace Korvalis
