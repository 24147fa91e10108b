#pragma once
// A label button that opens a menu; the zoom button builds on it.
#include "gui/presetbar/PresetBarLabelButton.h"

class PresetBarMenuButton : public PresetBarLabelButton {
public:
    using PresetBarLabelButton::PresetBarLabelButton;
};
