#include "gui/presetbar/PresetBarPresetMenu.h"

PresetBarPresetMenu::PresetBarPresetMenu(KVSPresetBarEditor* bar) : bar(bar) {}
PresetBarPresetMenu::~PresetBarPresetMenu() = default;

void PresetBarPresetMenu::layout(const KVSRect&) {}
void PresetBarPresetMenu::build(KVSViewContainer*) {}
void PresetBarPresetMenu::syncSelection() {}
void PresetBarPresetMenu::controlChanged(int, double) {}
void PresetBarPresetMenu::redrawLists() {}
