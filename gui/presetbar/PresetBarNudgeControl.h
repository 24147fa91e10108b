#pragma once
// The bar's previous/next preset arrows: the left arrow reports 0 (previous), the right one 1
// (next).
#include "gui/presetbar/PresetBarArrow.h"
#include "gui/presetbar/PresetBarArrowPairControl.h"

class PresetBarNudgeControl : public PresetBarArrowPairControl {
public:
    PresetBarNudgeControl(const KVSRect& rect, int tag);

    void draw(KVSDrawContext* context) override;

    const KVSPoint* getLeftArrow() const { return leftArrow; }
    const KVSPoint* getRightArrow() const { return rightArrow; }

protected:
    void layoutFigures() override;

private:
    KVSPoint leftArrow[kArrowPoints];
    KVSPoint rightArrow[kArrowPoints];
};
