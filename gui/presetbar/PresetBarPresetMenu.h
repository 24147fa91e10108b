#pragma once
// The preset menu: list-mode switch, folder column, designer photo, preset columns and information
// line in the preset-menu overlay; turns their changes into calls on the preset manager.
// The widgets belong to the overlay container (its views own them); the menu only points at them.
#include "core/presets/KVSPresetSelection.h"
#include "gui/engine/KVSEngineTypes.h"

class KVSCategoryColumn;
class KVSDesignerLogo;
class KVSPresetBarEditor;
class KVSPresetColumns;
class KVSPresetManager;
class KVSPresetMenuBottomTextInfo;
class KVSPresetMenuGroupSwitch;
class KVSViewContainer;

class PresetBarPresetMenu {
public:
    explicit PresetBarPresetMenu(KVSPresetBarEditor* bar);
    // Forgets the widgets (the overlay's views destroy them).
    virtual ~PresetBarPresetMenu();
    PresetBarPresetMenu(const PresetBarPresetMenu&) = delete;
    PresetBarPresetMenu& operator=(const PresetBarPresetMenu&) = delete;

    // The rectangles from the overlay's width and height (in the overlay's coordinates), given to
    // the widgets once they exist.
    void layout(const KVSRect& overlayRect);
    // Creates the five widgets over the last layout, adds them to the overlay, then syncSelection.
    void build(KVSViewContainer* overlay);
    // Shows the manager's selection in every widget.
    void syncSelection();
    // Tags '[', '\', ']', '^', 'h' (and 'd', 'e', '_', which no widget carries).
    void controlChanged(int tag, double value);
    // The bar's idle redraws these while the menu is open, refilled first when the user folder was
    // scanned since they were filled.
    void redrawLists();

    KVSPresetBarEditor* bar = nullptr;

    KVSPresetMenuGroupSwitch* listModeSwitch = nullptr;
    KVSPresetMenuBottomTextInfo* bottomInfo = nullptr;
    KVSCategoryColumn* folderColumn = nullptr;
    KVSPresetColumns* presetColumns = nullptr;
    KVSDesignerLogo* designerPhoto = nullptr;

    KVSRect menuRect;
    KVSRect switchRect;
    KVSRect folderColumnRect; // the one of the shown list mode
    KVSRect folderColumnRectFactory;
    KVSRect folderColumnRectUser;
    KVSRect presetColumnsRect;
    KVSRect photoRect;
    KVSRect bottomInfoRect;

    // List mode, folder and preset as the menu shows them.
    KVSPresetSelection shown{0, 0, -1};
    // The scan of the user folder the cells were filled from (userPresetScanCount).
    int shownScan = -1;

private:
    KVSPresetManager* manager() const;
    // Gives the folder column and the photo panel the rectangles of the shown list mode.
    void applyModeRects();
    // Gives every widget the shown list mode, folder and preset.
    void showSelection();
    void changeListMode(int mode);
    void chooseFolder();
    void choosePreset();
    // Brings the manager to the shown list and to folder, each change one selection step: it may
    // have gone back meanwhile (an undo while the menu stays open).
    void moveManagerTo(KVSPresetManager& m, int folder);
    // The bar's close action (tag '.').
    void close();
};
