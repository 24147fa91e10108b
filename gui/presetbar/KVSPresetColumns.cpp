/*
 * Fills the preset menu's cells from one folder of one preset list and prefixes each cell's text
 * with its index. The preset lists are read only under their lock. A left double click inside the
 * cells' area sets a close mark before the base class handles the press.
 */
#include "gui/presetbar/KVSPresetColumns.h"

#include <cstdio>
#include <cstring>

#include "core/presets/KVSPresetLists.h"
#include "gui/engine/KVSTextCut.h"

KVSPresetColumns::KVSPresetColumns(const KVSRect& rect, int tag) : KVSPresetCustomMenu(rect, tag) {
    // The base constructor's layout reached only the base fillCells; laying out again here fills
    // the cells from the chosen folder.
    layout();
}

KVSMouseResult KVSPresetColumns::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    if ((buttons & kButtonLeft) && (buttons & kDoubleClick) && getListRect().contains(point.x, point.y))
        closeAfterSelection = true;
    return KVSPresetCustomMenu::onMouseDown(point, buttons);
}

void KVSPresetColumns::fillCells() {
    KVSPresetListsLock lock;
    const KVSPresetFolder* node = getPresetFolder(listMode, folder);
    setCellsInUse(node ? node->count : 0);
}

void KVSPresetColumns::getCellText(int i, char out[kCellTextSize]) {
    char name[kNameBytes + 1];
    KVSPresetListsLock lock;
    copyTextCut(name, getPresetEntryName(getPresetEntry(listMode, folder, i)), sizeof name);
    char text[kCellTextSize + 16];
    // %02d pads to two digits but does not cut, so index 7 gives "07. " and index 123 gives "123.
    // ".
    std::snprintf(text, sizeof text, "%02d. %s", i, name);
    copyTextCut(out, text, kCellTextSize);
}
