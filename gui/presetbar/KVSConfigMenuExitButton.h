#pragma once
// The empty area below the configuration menu's rows: draws nothing; a left press reports its
// tag, which closes the menu.
#include "gui/presetbar/PresetBarBasicControl.h"

class KVSConfigMenuExitButton : public PresetBarBasicControl {
public:
    using PresetBarBasicControl::PresetBarBasicControl;

    void draw(KVSDrawContext*) override {}
};
