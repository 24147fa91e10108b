/*
 * Reads preset folder names from the preset lists and designers from the factory bank for the
 * preset menu.
 */
#include "gui/engine/KVSPresetListHelpers.h"

#include <cstring>

#include "core/KVSFactoryPresets.h"
#include "core/presets/KVSPresetLists.h"

void getPresetFolderName(int list, int folder, char* out) {
    if (!out || list < 0 || list > 2)
        return;
    // out is cleared before the folder checks, so a bad folder index or a missing folder leaves
    // empty text.
    out[0] = 0;
    if (folder < 0 || folder >= kMaxPresetFolders)
        return;
    // The lists stay locked until the name has been copied.
    KVSPresetListsLock lock;
    const KVSPresetFolder* node = getPresetFolder(list, folder);
    if (!node)
        return;
    std::memcpy(out, node->name, kPresetNameSize);
    // A terminator is forced in case the stored name fills every byte.
    out[kPresetNameSize - 1] = 0;
}

int getFactoryPresetDesigner(const int* factoryIndex) {
    if (!factoryIndex)
        return -1;
    int categoryAndDesigner[2] = {-1, -1};
    // Only the category-and-designer pair is requested; its designer slot stays -1 unless the bank
    // writes it.
    getFactoryPreset(*factoryIndex, nullptr, nullptr, categoryAndDesigner);
    return categoryAndDesigner[1];
}
