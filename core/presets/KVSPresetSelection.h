#pragma once
// Where the current program came from in the preset lists.

enum KVSListMode : int {
    kListFactoryByCategory = 0,
    kListFactoryByDesigner = 1,
    kListUserFiles = 2,
    kListModeCount = 3,
};

struct KVSPresetSelection {
    int listMode; // KVSListMode
    int folder;   // folder index in that list
    int preset;   // entry index in that folder; -1 = not from a list
};

inline bool operator==(const KVSPresetSelection& a, const KVSPresetSelection& b) {
    return a.listMode == b.listMode && a.folder == b.folder && a.preset == b.preset;
}
inline bool operator!=(const KVSPresetSelection& a, const KVSPresetSelection& b) {
    return !(a == b);
}
