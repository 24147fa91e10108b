#pragma once
// The configuration menu: an overlay with two pages, "Global settings" (manual, hints, version) and
// "Plugin information" (the product editor's About view below the menu's header strip).
#include "gui/engine/KVSEngineTypes.h"

class KVSPresetBarEditor;
class KVSViewContainer;

class PresetBarConfigMenu {
public:
    explicit PresetBarConfigMenu(KVSPresetBarEditor* bar);
    virtual ~PresetBarConfigMenu();

    void build(KVSViewContainer* overlay);
    void layout(const KVSRect& overlayRect);
    // Tags 'G', 'I' and 'N'.
    void controlChanged(int tag, double value);
    // Notices 73, 109 and 110 from the editor view.
    void parameterChanged(int id, double value);

    KVSPresetBarEditor* bar = nullptr;
    KVSViewContainer* overlay = nullptr;
    int page = 0;
    // Set by the page switch, cleared by the editor view when it handles 109 or 110.
    bool userPageSwitch = false;
};
