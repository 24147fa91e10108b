#pragma once
// The preset menu: list-mode switch, folder column, designer photo, preset columns and information
// line in the preset-menu overlay; turns their changes into calls on the preset manager.
#include "gui/engine/KVSEngineTypes.h"

class KVSPresetBarEditor;
class KVSViewContainer;

class PresetBarPresetMenu {
public:
    explicit PresetBarPresetMenu(KVSPresetBarEditor* bar);
    virtual ~PresetBarPresetMenu();

    void layout(const KVSRect& overlayRect);
    void build(KVSViewContainer* overlay);
    // Shows the manager's selection in every widget.
    void syncSelection();
    // Tags '[', '\', ']', '^', 'h' (and 'd', 'e', '_', which no widget carries).
    void controlChanged(int tag, double value);
    // The bar's idle redraws these while the menu is open.
    void redrawLists();

    KVSPresetBarEditor* bar = nullptr;
};
