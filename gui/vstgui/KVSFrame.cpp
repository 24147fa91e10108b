/*
 * A frame that records the current buttons and whether the mouse is inside before the toolkit
 * handles each press, move, release or exit. It applies the editor's zoom as an even scale
 * transform.
 */
#include "gui/vstgui/KVSFrame.h"

#include "core/KVSZoom.h"

using namespace VSTGUI;

namespace Korvalis {

KVSFrame::KVSFrame(const CRect& rect, VSTGUIEditorInterface* editor)
    : CFrame(rect, editor), unscaledRect{0.0, 0.0, rect.getWidth(), rect.getHeight()} {}

KVSFrame::~KVSFrame() {
    mouseActive = false;
}

CMouseEventResult KVSFrame::onMouseDown(CPoint& where, const CButtonState& buttons) {
    trackedButtons = buttons;
    mouseActive = true;
    return CFrame::onMouseDown(where, buttons);
}

CMouseEventResult KVSFrame::onMouseUp(CPoint& where, const CButtonState& buttons) {
    trackedButtons = 0;
    mouseActive = true;
    return CFrame::onMouseUp(where, buttons);
}

CMouseEventResult KVSFrame::onMouseMoved(CPoint& where, const CButtonState& buttons) {
    trackedButtons = buttons;
    mouseActive = true;
    return CFrame::onMouseMoved(where, buttons);
}

CMouseEventResult KVSFrame::onMouseExited(CPoint& where, const CButtonState& buttons) {
    trackedButtons = 0;
    mouseActive = false;
    return CFrame::onMouseExited(where, buttons);
}

bool KVSFrame::setZoom(double factor) {
    // The factor is reset to 1 first, so a refused zero records the frame as unzoomed while its
    // transform stays as it was.
    zoomFactor = 1.0;
    if (factor == 0.0)
        return false;
    zoomFactor = clampZoom(factor);
    CGraphicsTransform scale;
    scale.scale(zoomFactor, zoomFactor);
    setTransform(scale);
    // The caller repaints once the window has its new size.
    CView::setDirty(false);
    return true;
}

} // namespace Korvalis
