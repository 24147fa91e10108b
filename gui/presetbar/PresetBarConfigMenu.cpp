#include "gui/presetbar/PresetBarConfigMenu.h"

PresetBarConfigMenu::PresetBarConfigMenu(KVSPresetBarEditor* bar) : bar(bar) {}
PresetBarConfigMenu::~PresetBarConfigMenu() = default;

void PresetBarConfigMenu::build(KVSViewContainer* overlayContainer) {
    overlay = overlayContainer;
}
void PresetBarConfigMenu::layout(const KVSRect&) {}
void PresetBarConfigMenu::controlChanged(int, double) {}
void PresetBarConfigMenu::parameterChanged(int, double) {}
