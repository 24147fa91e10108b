/*
 * Fills the folder column from the preset list of the current mode and keeps the designer photo in
 * step with the shown folder and preset. fillCells and designerForPosition read the shared preset
 * lists under a lock. setListMode refreshes the photo after the base class changes mode.
 */
#include "gui/presetbar/KVSCategoryColumn.h"

#include "core/presets/KVSPresetLists.h"
#include "gui/engine/KVSPresetListHelpers.h"
#include "gui/presetbar/KVSDesignerLogo.h"

KVSCategoryColumn::KVSCategoryColumn(const KVSRect& rect, int tag) : KVSPresetCustomMenu(rect, tag) {
    layout();
}

void KVSCategoryColumn::fillCells() {
    // The lock is held while the list is read, since folderCount comes from the shared lists; a
    // missing list gives zero cells.
    KVSPresetListsLock lock;
    const KVSPresetList* list = getPresetList(listMode);
    setCellsInUse(list ? list->folderCount : 0);
}

void KVSCategoryColumn::getCellText(int i, char out[kCellTextSize]) {
    // Cleared first, so the cell reads empty unless the lookup writes a name.
    out[0] = 0;
    getPresetFolderName(listMode, i, out);
}

void KVSCategoryColumn::setListMode(int mode) {
    KVSPresetCustomMenu::setListMode(mode);
    updateDesignerPhoto();
}

int KVSCategoryColumn::designerForPosition() const {
    if (folder < 0 || listMode == kListUserFiles)
        return -1;
    // Folder 0 is "All", so for example folder 3 maps to designer 2; "All" falls through to the
    // selected preset's designer.
    if (listMode == kListFactoryByDesigner && folder > 0)
        return folder - 1;
    if (listMode != kListFactoryByCategory && listMode != kListFactoryByDesigner)
        return -1;
    KVSPresetListsLock lock;
    // Looks up the selected preset's entry in the shown folder; no entry gives -1.
    const KVSPresetEntry* entry = getPresetEntry(listMode, folder, preset);
    return entry ? getFactoryPresetDesigner(&entry->factoryIndex) : -1;
}

void KVSCategoryColumn::updateDesignerPhoto() {
    if (photo)
        photo->setDesigner(designerForPosition());
}
