#pragma once
// The slider as the product editor builds it: a horizontal slider with a value box that shows
// the value and takes typed values. The constructor shows both in the container (the box first)
// and joins their rectangles: the slider's own rectangle covers the box, so a press on the box
// reaches the slider, which hands it to the box's view as the start of typing. The handle still
// moves on the track alone.
#include "gui/engine/KVSHorizontalSlider.h"
#include "gui/engine/KVSValueBoxOwner.h"

class KVSHorizontalSliderEditBox : public KVSValueBoxOwner<KVSHorizontalSlider> {
public:
    // Wheel step 1/24 (a notch moves 1/48); Shift slows drags and the wheel to a quarter. The box
    // takes the module-wide Arial 9 font.
    KVSHorizontalSliderEditBox(KVSViewContainer* container, const KVSRect& rect, int tag, int boxTag,
                               KVSBitmap* handle, KVSBitmap* background, double boxOffsetY, double boxHeight,
                               int boxAlignment, bool hasBox);
};
