/*
 * Lays out and builds the preset menu's five widgets in the overlay, keeps `shown` (list mode,
 * folder, preset) as the menu's copy of the manager's selection, and turns each widget's change
 * into manager calls. layout must run before build, because build creates the widgets over the
 * rectangles layout computed; build ends in syncSelection, which copies the manager's selection
 * and pushes it to every widget through showSelection. controlChanged dispatches by tag to
 * changeListMode, chooseFolder or choosePreset. Each of these moves the manager first and then
 * reads its selection back into shown, so the widgets show where the manager really landed.
 * Without a manager the widgets are still updated from shown alone.
 */
#include "gui/presetbar/PresetBarPresetMenu.h"

#include <algorithm>

#include "core/KVSPresetManager.h"
#include "core/presets/KVSPresetLists.h"
#include "gui/engine/KVSViewContainer.h"
#include "gui/presetbar/KVSCategoryColumn.h"
#include "gui/presetbar/KVSDesignerLogo.h"
#include "gui/presetbar/KVSPresetBarEditor.h"
#include "gui/presetbar/KVSPresetColumns.h"
#include "gui/presetbar/KVSPresetMenuBottomTextInfo.h"
#include "gui/presetbar/KVSPresetMenuGroupSwitch.h"

namespace {

// A rectangle whose width or height would come out negative gets 0 instead.
KVSRect area(double left, double top, double right, double bottom) {
    // Clamping right to at least left, and bottom to at least top, keeps a small overlay from
    // giving inverted rectangles; e.g. with h = 150 the factory folder column would end at -19, so
    // it ends at its top, 31, instead.
    return KVSRect{left, top, std::max(left, right), std::max(top, bottom)};
}

// Maps the switch value back to a list mode, the inverse of showSelection's listMode * 0.5: 2 *
// value is rounded to the nearest integer, so 0.5 gives 1 and 0.24 gives 0, and the result is
// clamped to 0..kListModeCount - 1.
int listModeOfValue(double value) {
    return std::min(std::max(static_cast<int>(2.0 * value + 0.5), 0), kListModeCount - 1);
}

} // namespace

PresetBarPresetMenu::PresetBarPresetMenu(KVSPresetBarEditor* owner) : bar(owner) {}

PresetBarPresetMenu::~PresetBarPresetMenu() {
    listModeSwitch = nullptr;
    bottomInfo = nullptr;
    folderColumn = nullptr;
    presetColumns = nullptr;
    designerPhoto = nullptr;
}

// Null when the menu has no bar; every caller checks the result and then works on shown alone.
KVSPresetManager* PresetBarPresetMenu::manager() const {
    return bar ? bar->manager : nullptr;
}

// Widgets that already exist get their new rectangles at once; before build the pointers are null
// and only the rectangles are stored. The factory folder column stops 169 units above the bottom
// to leave 140 units for the designer photo, which the user column covers instead. E.g. for a 600
// x 400 overlay the photo spans 231..371 and the preset columns run from x 201 to 601.
void PresetBarPresetMenu::layout(const KVSRect& overlayRect) {
    const double w = overlayRect.width();
    const double h = overlayRect.height();
    menuRect = area(0, 0, w, h);
    switchRect = area(0, 1, w, 29);
    folderColumnRectFactory = area(0, 31, 200, h - 169);
    folderColumnRectUser = area(0, 31, 200, h - 29);
    photoRect = area(0, h - 169, 200, h - 29);
    presetColumnsRect = area(201, 31, w + 1, h - 29);
    bottomInfoRect = area(0, h - 27, w, h + 1);

    if (listModeSwitch) {
        listModeSwitch->setRect(switchRect);
        listModeSwitch->redraw(true);
    }
    if (presetColumns)
        presetColumns->setRect(presetColumnsRect);
    if (bottomInfo)
        bottomInfo->setRect(bottomInfoRect);
    // The folder column and the photo are placed last, because their rectangles depend on the
    // shown list mode.
    applyModeRects();
}

// Runs on every layout and every showSelection, so a list-mode change moves the folder column and
// either hides the photo with an empty rectangle or brings it back.
void PresetBarPresetMenu::applyModeRects() {
    const bool userList = shown.listMode == kListUserFiles;
    folderColumnRect = userList ? folderColumnRectUser : folderColumnRectFactory;
    if (folderColumn)
        folderColumn->setRect(folderColumnRect);
    // The user list has no designers: its folder column takes the photo's place.
    if (designerPhoto)
        designerPhoto->setRect(userList ? KVSRect{} : photoRect);
}

void PresetBarPresetMenu::build(KVSViewContainer* overlay) {
    if (!overlay)
        return;
    // The shown mode's folder rectangle is picked here as in applyModeRects, because the widgets
    // are created with it before syncSelection runs.
    const bool userList = shown.listMode == kListUserFiles;
    folderColumnRect = userList ? folderColumnRectUser : folderColumnRectFactory;
    listModeSwitch = new KVSPresetMenuGroupSwitch(switchRect, kBarTagListMode);
    bottomInfo = new KVSPresetMenuBottomTextInfo(bottomInfoRect, kBarTagBottomInfo);
    // The action captures the bar pointer, not the menu; with no bar the information line gets no
    // open-folder action.
    if (KVSPresetBarEditor* owner = bar)
        bottomInfo->setOpenFolderAction([owner] { owner->openUserPresetFolder(); });
    designerPhoto = new KVSDesignerLogo(userList ? KVSRect{} : photoRect, kBarTagDesigner);
    folderColumn = new KVSCategoryColumn(folderColumnRect, kBarTagFolders);
    // The folder column holds the photo so that its updateDesignerPhoto, called from chooseFolder
    // and choosePreset, can change it.
    folderColumn->setPhoto(designerPhoto);
    presetColumns = new KVSPresetColumns(presetColumnsRect, kBarTagPresets);

    overlay->addControl(listModeSwitch);
    overlay->addControl(bottomInfo);
    overlay->addControl(designerPhoto);
    overlay->addControl(folderColumn);
    overlay->addControl(presetColumns);
    // Runs last, so every widget exists when the manager's selection is pushed to it.
    syncSelection();
}

void PresetBarPresetMenu::syncSelection() {
    // With no manager, shown keeps its current value (at first list 0, folder 0, preset -1) and is
    // still shown.
    if (const KVSPresetManager* m = manager())
        shown = m->selection;
    showSelection();
}

void PresetBarPresetMenu::showSelection() {
    // Records the user-folder scan the cells were filled from, so redrawLists can tell when a
    // later scan has made them stale.
    shownScan = userPresetScanCount();
    applyModeRects();
    if (listModeSwitch) {
        // Mode 1 gives value 0.5, which listModeOfValue turns back into 1.
        listModeSwitch->setValue(shown.listMode * 0.5);
        listModeSwitch->redraw(true);
    }
    if (bottomInfo)
        bottomInfo->setSelection(shown.listMode, shown.folder, shown.preset);
    if (folderColumn) {
        folderColumn->setFolder(shown.folder);
        folderColumn->setPreset(shown.preset);
        folderColumn->setSelectedIndex(shown.folder);
        folderColumn->setListMode(shown.listMode);
        folderColumn->redraw(true);
    }
    if (presetColumns) {
        presetColumns->setFolder(shown.folder);
        presetColumns->setSelectedIndex(shown.preset);
        presetColumns->setListMode(shown.listMode);
        presetColumns->redraw(true);
    }
}

// Only the list-mode switch's value is used. The designer photo reports a click outside itself;
// its flag is cleared and the menu closes. Any other designer change is ignored.
void PresetBarPresetMenu::controlChanged(int tag, double value) {
    switch (tag) {
        case kBarTagListMode: changeListMode(listModeOfValue(value)); break;
        case kBarTagFolders: chooseFolder(); break;
        case kBarTagPresets: choosePreset(); break;
        case kBarTagDesigner:
            if (designerPhoto && designerPhoto->getClickedOutside()) {
                designerPhoto->clearClickedOutside();
                close();
            }
            break;
        default: break; // the information line acted on its own press; the reserved tags have no widget
    }
}

void PresetBarPresetMenu::changeListMode(int mode) {
    // A press on the mode already shown does nothing, so the folder and preset are not reset.
    if (mode == shown.listMode)
        return;
    // This reset to folder 0 and no preset is what stays when there is no manager.
    shown = KVSPresetSelection{mode, 0, -1};
    // The manager lands on the list's "All", on the loaded preset when it came from there; a
    // switch to the user list rescans the folder.
    if (KVSPresetManager* m = manager()) {
        m->setListMode(mode);
        shown = m->selection;
    }
    showSelection();
}

// A folder-column change is either a close request or a new selected row. The close flag is
// cleared first; otherwise it would still be set at the column's next change. A selected index
// outside the cells is ignored.
void PresetBarPresetMenu::chooseFolder() {
    if (!folderColumn)
        return;
    if (folderColumn->getCloseFlag()) {
        folderColumn->clearCloseFlag();
        close();
        return;
    }
    const int index = folderColumn->getSelectedIndex();
    if (index < 0 || index >= folderColumn->getCellCount())
        return;
    // The folder number is the cell's value, not the row index.
    const int folder = folderColumn->getCell(index).value;
    shown.folder = folder;
    shown.preset = -1;
    // The folder the loaded preset came from selects it again.
    if (KVSPresetManager* m = manager()) {
        // The manager is brought back to the shown list mode, then to the folder; reading its
        // selection back picks up the preset it selects there.
        moveManagerTo(*m, folder);
        shown = m->selection;
    }
    folderColumn->setFolder(folder);
    folderColumn->setPreset(shown.preset);
    folderColumn->updateDesignerPhoto();
    folderColumn->redraw(true);
    if (presetColumns) {
        presetColumns->setFolder(folder);
        presetColumns->setSelectedIndex(shown.preset);
        // The preset columns are refilled for the new folder before they are redrawn.
        presetColumns->fillCells();
        presetColumns->redraw(true);
    }
    if (bottomInfo)
        bottomInfo->setSelection(shown.listMode, folder, shown.preset);
}

// Each path out leaves closeAfterSelection cleared, so it never carries over to a later choice.
// After a valid row the manager is moved to the shown list and folder and asked to load the entry.
// result stays loaded when there is no manager.
void PresetBarPresetMenu::choosePreset() {
    if (!presetColumns)
        return;
    if (presetColumns->getCloseFlag()) {
        presetColumns->clearCloseFlag();
        presetColumns->clearCloseAfterSelection();
        close();
        return;
    }
    const int index = presetColumns->getSelectedIndex();
    if (index < 0 || index >= presetColumns->getCellCount()) {
        presetColumns->clearCloseAfterSelection();
        return;
    }
    shown.preset = presetColumns->getCell(index).value;
    KVSListLoad result = KVSListLoad::loaded;
    if (KVSPresetManager* m = manager()) {
        moveManagerTo(*m, shown.folder);
        result = m->loadListEntry(shown.preset);
        // Where the manager now is (on the entry, loaded or not).
        shown = m->selection;
    }
    if (folderColumn) {
        folderColumn->setFolder(shown.folder);
        folderColumn->setPreset(shown.preset);
        folderColumn->setSelectedIndex(shown.folder);
        // The column's list mode is set only when it differs from the shown one; otherwise only
        // its designer photo is updated.
        if (folderColumn->getListMode() != shown.listMode)
            folderColumn->setListMode(shown.listMode);
        else
            folderColumn->updateDesignerPhoto();
        folderColumn->redraw(true);
    }
    presetColumns->setSelectedIndex(shown.preset);
    presetColumns->redraw(true);
    if (bottomInfo)
        bottomInfo->setSelection(shown.listMode, shown.folder, shown.preset);
    // The menu closes only after every widget shows the new selection. The bar still refreshes the
    // preset name and reports the load result after a close.
    if (presetColumns->getCloseAfterSelection()) {
        presetColumns->clearCloseAfterSelection();
        close();
    }
    if (bar) {
        bar->refreshPresetName();
        bar->reportLoad(result);
    }
}

void PresetBarPresetMenu::moveManagerTo(KVSPresetManager& m, int folder) {
    // The list mode is set only when the manager's differs from shown, so an unchanged list keeps
    // its state; the folder is set every time.
    if (m.selection.listMode != shown.listMode)
        m.setListMode(shown.listMode);
    m.setFolder(folder);
}

void PresetBarPresetMenu::redrawLists() {
    // Another instance's Save rescanned the user folder: the cells show what that scan found.
    if (userPresetScanCount() != shownScan)
        showSelection();
    // Each list widget is redrawn on every call, whether or not it was just refilled.
    if (listModeSwitch)
        listModeSwitch->redraw(true);
    if (folderColumn)
        folderColumn->redraw(true);
    if (presetColumns)
        presetColumns->redraw(true);
}

// The menu has no close of its own: it reports value 1.0 under kBarTagName to the bar. With no
// bar, nothing happens.
void PresetBarPresetMenu::close() {
    if (bar)
        bar->controlChanged(kBarTagName, 1.0);
}
