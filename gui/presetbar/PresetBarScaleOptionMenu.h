#pragma once
// The zoom menu: the own-drawn menu with two separator lines, above "Increase 5%" and above
// "Close".
#include "gui/engine/KVSCustomizableOptionMenu.h"

class PresetBarScaleOptionMenu : public KVSCustomizableOptionMenu {
public:
    using KVSCustomizableOptionMenu::KVSCustomizableOptionMenu;

    void draw(KVSDrawContext* context) override;
};
