#pragma once
// The knob as the product editor builds it: a film-strip knob with a value box below it that
// shows the value and takes typed values. The constructor shows both in the container (the box
// first) and joins their rectangles: the knob's own rectangle covers the box, so a press on the
// box reaches the knob, which hands it to the box's view as the start of typing.
#include "gui/engine/KVSAdditionEditLabelForOtherControls.h"
#include "gui/engine/KVSAnimKnob.h"

class KVSAnimKnobEditBox : public KVSAnimKnob, public KVSAdditionEditLabelForOtherControls {
public:
    // Drag range 230 units, wheel step 1/24 (a notch moves 1/48), a quarter of that with Shift.
    KVSAnimKnobEditBox(KVSViewContainer* container, const KVSRect& knobRect, int tag, int boxTag,
                       KVSBitmap* strip, int frames, int columns, double boxOffsetY, double boxHeight,
                       int boxAlignment, bool hasBox);
    ~KVSAnimKnobEditBox() override;

    // Units of pointer travel for the whole range; a range that is not above 0 is ignored.
    void setDragRange(double range);
    // Value step of one wheel notch (before the halving); a value that is not finite is ignored.
    void setWheelStep(double step);
    // The knob's and the box's tooltip.
    void setTooltip(const char* text);

    // The box follows the value (its text is written by the editor); then both are redrawn.
    void setValue(double value) override;
    void setZoom(double scale) override;
    void draw(KVSDrawContext* context) override;
    // A press on an enabled box starts typing there (answer 3); any other press tells the box's
    // view and goes to the knob.
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    // Nothing moves while the box is being edited.
    KVSMouseResult onMouseMoved(KVSPoint& point, KVSButtonState& buttons) override;

    void setOwnerRect(const KVSRect& rect) override;
    void attach() override;
    void detach() override;
    // Overrides both bases: the box's view editing, else the knob's editing flag.
    bool isEditing() override;
    void redraw(bool now) override;

protected:
    KVSRect knobRect() const override { return graphicRect_; }
};
