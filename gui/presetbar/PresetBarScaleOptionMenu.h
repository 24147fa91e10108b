#pragma once
// The zoom menu: the own-drawn menu with two separator lines, above "Increase 5%" and above
// "Close".
#include "gui/engine/KVSCustomizableOptionMenu.h"

class PresetBarScaleOptionMenu : public KVSCustomizableOptionMenu {
public:
    using KVSCustomizableOptionMenu::KVSCustomizableOptionMenu;

    // The menu as every own-drawn menu is drawn, then the separators.
    void draw(KVSDrawContext* context) override;
};
