#pragma once
// The knob as the product editor builds it: a film-strip knob with a value box below it that
// shows the value and takes typed values. The constructor shows both in the container (the box
// first) and joins their rectangles: the knob's own rectangle covers the box, so a press on the
// box reaches the knob, which hands it to the box's view as the start of typing.
#include "gui/engine/KVSAnimKnob.h"
#include "gui/engine/KVSValueBoxOwner.h"

class KVSAnimKnobEditBox : public KVSValueBoxOwner<KVSAnimKnob> {
public:
    // Drag range 230 units, wheel step 1/24 (a notch moves 1/48), a quarter of that with Shift.
    // The box takes the module-wide Arial 10 font.
    KVSAnimKnobEditBox(KVSViewContainer* container, const KVSRect& knobRect, int tag, int boxTag,
                       KVSBitmap* strip, int frames, int columns, double boxOffsetY, double boxHeight,
                       int boxAlignment, bool hasBox);

    // Units of pointer travel for the whole range; a range that is not above 0 is ignored.
    void setDragRange(double range);
    // Value step of one wheel notch (before the halving); a value that is not finite is ignored.
    void setWheelStep(double step);

protected:
    // The strip is drawn, and turns, in the knob's rectangle without the box.
    KVSRect knobRect() const override { return graphicRect; }
};
