#pragma once
// The bar's button that opens the configuration menu: three horizontal lines, lit while the menu
// is open (value above 0.5).
#include "gui/presetbar/PresetBarBasicControl.h"

class PresetBarConfigMenuButton : public PresetBarBasicControl {
public:
    using PresetBarBasicControl::PresetBarBasicControl;

    void draw(KVSDrawContext* context) override;
};
