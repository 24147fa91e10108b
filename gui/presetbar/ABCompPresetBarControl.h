#pragma once
// The bar's A/B switch: "A / B" with the current setup's letter lit (value 0: A, 1: B). A left
// press toggles the value and reports it; any other press is not taken.
#include "gui/presetbar/PresetBarBasicControl.h"

// The 52 x 18 frame both A/B widgets draw their figures in, around the widget's middle.
KVSRect abFrameRect(const KVSRect& rect);

class ABCompPresetBarControl : public PresetBarBasicControl {
public:
    ABCompPresetBarControl(const KVSRect& rect, int tag);

    void draw(KVSDrawContext* context) override;
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;

    const KVSRect& getFrameRect() const { return frame; }

protected:
    void layoutFigures() override;

private:
    KVSRect frame;
    KVSRect aRect, slashRect, bRect;
};
