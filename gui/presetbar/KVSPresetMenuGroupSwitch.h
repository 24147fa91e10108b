#pragma once
// The preset menu's list-mode switch: "Application", "Designer" and "My presets" for list modes
// 0, 1 and 2 (values 0, 0.5 and 1), the selection striped in its list's colour.
#include "gui/presetbar/KVSGroupSwitch.h"

class KVSPresetMenuGroupSwitch : public KVSGroupSwitch {
public:
    KVSPresetMenuGroupSwitch(const KVSRect& rect, int tag);

protected:
    KVSColour stripeColour(int segment) const override;
    // One line between the two segments that are not selected (none when they are 0 and 2), while
    // no other segment is lit.
    void drawOver(KVSDrawContext* context) override;
};
