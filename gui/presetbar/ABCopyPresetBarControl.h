#pragma once
// The bar's A/B copy button: an arrow between two letters, "A -> B" while setup A is current
// (the direction flag), else "B -> A". A left press toggles the value and reports it; any other
// press is not taken.
#include "gui/presetbar/PresetBarArrow.h"
#include "gui/presetbar/PresetBarBasicControl.h"

class ABCopyPresetBarControl : public PresetBarBasicControl {
public:
    ABCopyPresetBarControl(const KVSRect& rect, int tag);

    void draw(KVSDrawContext* context) override;
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;

    // True: setup A is current and the copy goes from A to B.
    void setCopiesFromA(bool fromSetupA) { fromA = fromSetupA; }
    bool copiesFromA() const { return fromA; }
    const KVSPoint* getArrow() const { return arrow; }

protected:
    void layoutFigures() override;

private:
    KVSRect frame;
    KVSPoint arrow[kArrowPoints];
    bool fromA = true;
};
