#include "gui/presetbar/KVSPresetBarEditor.h"

#include "gui/presetbar/PresetBarConfigMenu.h"
#include "gui/presetbar/PresetBarPresetMenu.h"

#include <cstdio>

KVSPresetBarEditor::KVSPresetBarEditor(KVSMasterGraphicalEngine* view) : view(view) {}

KVSPresetBarEditor::~KVSPresetBarEditor() {
    delete presetMenu;
    delete configMenu;
}

void KVSPresetBarEditor::showMessage(const char* title, const char* text) {
    std::fprintf(stderr, "KVS Ostrel: %s: %s\n", title ? title : "", text ? text : "");
}

void KVSPresetBarEditor::buildBar(int, int) {}
void KVSPresetBarEditor::resizeBar(int, int) {}
void KVSPresetBarEditor::layoutBar(int, int) {}
void KVSPresetBarEditor::idle() {}
void KVSPresetBarEditor::controlChanged(int, double) {}
void KVSPresetBarEditor::toggleConfigMenu() {}
void KVSPresetBarEditor::togglePresetMenu() {}
void KVSPresetBarEditor::refreshPresetName() {}
void KVSPresetBarEditor::refreshABButtons() {}
void KVSPresetBarEditor::refreshAll() {}
void KVSPresetBarEditor::applyStoredZoom() {}
void KVSPresetBarEditor::showZoomLabels() {}

void KVSPresetBarEditor::forgetWidgets() {
    delete presetMenu;
    presetMenu = nullptr;
    delete configMenu;
    configMenu = nullptr;
    manager = nullptr;
    barContainer = presetMenuOverlay = configMenuOverlay = cornerOverlay = nullptr;
    upperCatcher = lowerCatcher = nullptr;
    presetMenuOpen = configMenuOpen = cornerShown = false;
}
