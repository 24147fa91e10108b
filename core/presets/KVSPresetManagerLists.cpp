// KVSPresetManager: loading programs from the preset lists.
#include "core/KVSPresetManager.h"

#include <algorithm>
#include <cstring>

#include "core/KVSParameterTable.h"
#include "core/KVSUtf8Cut.h"
#include "core/presets/KVSPresetLists.h"

namespace {

// Copies name into the program's fixed name field, cut to fit with copyUtf8Cut.
void setProgramName(KVSProgram* program, const char* name) {
    copyUtf8Cut(program->name, name, sizeof program->name);
}

} // namespace

bool KVSPresetManager::loadPreset(int list, int folder, int preset, KVSProgram* out, int keepFlag) {
    if (!out)
        return false;
    // The lock is held from lookup to loadValues, so a scan cannot change the entry in between. On
    // failure out keeps its values and gets only the error name.
    KVSPresetListsLock lock;
    const KVSPresetEntry* entry = getPresetEntry(list, folder, preset);
    double values[kProgramValueCount] = {};
    if (!entry || !entry->loadValues(values)) {
        setProgramName(out, "error loading preset");
        return false;
    }
    const bool factoryList = list == kListFactoryByCategory || list == kListFactoryByDesigner;
    for (int id = 0; id < kProgramValueCount; ++id) {
        const int flags = getParameterFlags(id);
        if (!(flags & kParamFlagProgram))
            continue;
        // With keepFlag, a factory list leaves kept-flagged parameters at out's values; list 2
        // ignores keepFlag.
        if (keepFlag && factoryList && (flags & kParamFlagKept))
            continue;
        out->values[id] = float(values[id]);
    }
    setProgramName(out, getPresetEntryName(entry));
    return true;
}

KVSListLoad KVSPresetManager::loadNextEntry() {
    KVSPresetListsLock lock;
    const KVSPresetFolder* node = getPresetFolder(selection.listMode, selection.folder);
    // The lock is recursive, so loadListEntry and loadPreset can take it again here.
    const int n = node ? node->count : 0;
    // Steps forward and stops at the last entry: with 5 entries, preset 4 asks for 4 again and -1
    // asks for 0. In an empty or missing folder it asks for -1, which gives noEntry.
    return loadListEntry(selection.preset < n - 1 ? selection.preset + 1 : n - 1);
}

KVSListLoad KVSPresetManager::loadPreviousEntry() {
    KVSPresetListsLock lock;
    const KVSPresetFolder* node = getPresetFolder(selection.listMode, selection.folder);
    const int n = node ? node->count : 0;
    // A position past the end (the folder shrank since) steps back to the last entry.
    return loadListEntry(selection.preset <= 0 ? 0 : std::min(selection.preset - 1, n - 1));
}
