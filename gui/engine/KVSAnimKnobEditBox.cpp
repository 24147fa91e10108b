/*
 * Constructs the film-strip knob with its value box through KVSValueBoxOwner and guards its two
 * tuning setters, each keeping the previous value when the new one is unusable.
 */
#include "gui/engine/KVSAnimKnobEditBox.h"

#include <cmath>

#include "gui/engine/KVSModuleFonts.h"

KVSAnimKnobEditBox::KVSAnimKnobEditBox(KVSViewContainer* container, const KVSRect& knobRect, int tag,
                                       int boxTag, KVSBitmap* strip, int frames, int columns,
                                       double boxOffsetY, double boxHeight, int boxAlignment, bool hasBox)
    : KVSValueBoxOwner(container, knobRect, tag, boxTag, boxOffsetY, boxHeight, boxAlignment, hasBox, strip,
                       frames, columns) {
    dragRange = 230.0;
    showWithBox(gFontArial10, boxOffsetY);
}

void KVSAnimKnobEditBox::setDragRange(double range) {
    // Not above 0 would make the value per unit infinite (or NaN at the press).
    if (range > 0.0)
        dragRange = range;
}

void KVSAnimKnobEditBox::setWheelStep(double step) {
    // Zero and negative steps pass; only infinities and NaN are refused.
    if (std::isfinite(step))
        wheelStep = step;
}
