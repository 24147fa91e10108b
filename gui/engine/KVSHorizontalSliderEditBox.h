#pragma once
// The slider as the product editor builds it: a horizontal slider with a value box that shows
// the value and takes typed values. The constructor shows both in the container (the box first)
// and joins their rectangles: the slider's own rectangle covers the box, so a press on the box
// reaches the slider, which hands it to the box's view as the start of typing. The handle still
// moves on the track alone.
#include "gui/engine/KVSAdditionEditLabelForOtherControls.h"
#include "gui/engine/KVSHorizontalSlider.h"

class KVSHorizontalSliderEditBox : public KVSHorizontalSlider, public KVSAdditionEditLabelForOtherControls {
public:
    // Wheel step 1/24 (a notch moves 1/48); Shift slows drags and the wheel to a quarter. The box
    // takes the module-wide Arial 9 font.
    KVSHorizontalSliderEditBox(KVSViewContainer* container, const KVSRect& rect, int tag, int boxTag,
                               KVSBitmap* handle, KVSBitmap* background, double boxOffsetY, double boxHeight,
                               int boxAlignment, bool hasBox);
    ~KVSHorizontalSliderEditBox() override;

    // The slider's and the box's tooltip.
    void setTooltip(const char* text);

    // The box follows the value (its text is written by the editor); then both are redrawn.
    void setValue(double value) override;
    void setZoom(double scale) override;
    void draw(KVSDrawContext* context) override;
    // A press on an enabled box starts typing there (answer 3); any other press tells the box's
    // view and goes to the slider.
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    // A move without the left button is not handled; nothing moves while the box is edited.
    KVSMouseResult onMouseMoved(KVSPoint& point, KVSButtonState& buttons) override;

    void setOwnerRect(const KVSRect& rect) override;
    void attach() override;
    void detach() override;
    // Overrides both bases: the box's view editing, else the slider's editing flag.
    bool isEditing() override;
    void redraw(bool now) override;
};
