#pragma once
// The toolkit frame of an open editor view. Beside the toolkit frame's work it tracks, for the
// view's idle tick, whether the pointer is inside and which buttons the last press or move inside
// the frame held (a press that began outside never counts), and it zooms by a scale transform
// alone: the window's pixel size belongs to the editor view, which asks the host for it, so the
// window can be a whole number of pixels while the scale is the exact zoom.
#include "gui/engine/KVSEngineTypes.h"
#include "gui/toolkit/CFrame.h"

namespace Korvalis {

class KVSFrame : public VSTGUI::CFrame {
public:
    // rect: the window's rectangle in pixels at zoom 1; it also gives the unscaled rectangle.
    KVSFrame(const VSTGUI::CRect& rect, VSTGUI::VSTGUIEditorInterface* editor);
    ~KVSFrame() override;

    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                           const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                            const VSTGUI::CButtonState& buttons) override;

    // The scale of the whole tree, clamped as every zoom (0.01 or less gives 1.0, then 0.7..4.0);
    // false for 0, which leaves the zoom at 1.0. The pixel size is left as it is.
    bool setZoom(double factor) override;

    bool isMouseActive() const { return mouseActive; }
    int getTrackedButtons() const { return trackedButtons; }
    // (0, 0, width, height) of the editor at zoom 1, bar included.
    const KVSRect& getUnscaledRect() const { return unscaledRect; }
    void setUnscaledRect(const KVSRect& rect) { unscaledRect = rect; }

private:
    bool mouseActive = false;
    int trackedButtons = 0;
    KVSRect unscaledRect;
};

} // namespace Korvalis
