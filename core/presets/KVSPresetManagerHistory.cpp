// KVSPresetManager: the undo ring (parameter and selection steps), list selection and A/B copy.
#include "core/KVSPresetManager.h"

#include <cmath>
#include <cstring>

#include "core/presets/KVSPresetLists.h"
#include "platform/Clock.h"

namespace {

int ringIndex(int i) {
    return i & kUndoRingMask;
}

// Changes finer than this resolution are stored but not recorded.
int undoResolution(double v) {
    return int(v * 10000.0 + 0.5);
}

bool valuesDiffer(const KVSProgram& a, const KVSProgram& b) {
    return std::memcmp(a.values, b.values, sizeof a.values) != 0;
}

// Makes the slot after `after` the newest step and the cursor; a full ring gives up its oldest.
KVSUndoEntry& openStep(KVSUndoRing& ring, int after) {
    const int idx = ringIndex(after + 1);
    ring.head = ring.cursor = idx;
    if (ring.tail == idx)
        ring.tail = ringIndex(ring.tail + 1);
    return ring.entries[idx];
}

} // namespace

void KVSPresetManager::recomputeModified(int changedId, float value) {
    if (changedId >= 0 && value != storedCopy->values[changedId])
        *modified = 1;
    else
        *modified = valuesDiffer(*currentProgram, *storedCopy) ? 1 : 0;
}

void KVSPresetManager::storeParameter(int id, double value) {
    if (id < 0 || id >= kProgramValueCount)
        return;
    double v = value;
    if (std::isnan(v) || v < 0.0)
        v = 0.0;
    else if (v > 1.0)
        v = 1.0;
    const double old = currentProgram->values[id];

    if (!restoring && !pushing && undoResolution(old) != undoResolution(v)) {
        KVSUndoRing& ring = undoRing;
        const uint32_t now = ostrel::platform::tickCountMs();
        if (uint32_t(now - ring.lastChangeTick) > uint32_t(kUndoMergeMs)) {
            KVSUndoEntry& entry = openStep(ring, ring.cursor);
            entry.isSelection = 0;
            entry.before = *currentProgram;
            entry.after = *currentProgram;
            entry.after.values[id] = float(v);
        } else {
            ring.entries[ring.head].after.values[id] = float(v);
        }
        ring.lastChangeTick = now;
    }
    if (pushing)
        return;
    currentProgram->values[id] = float(v);
    recomputeModified(id, float(v));
}

void KVSPresetManager::beginUndoStep() {
    if (restoring)
        return;
    KVSUndoEntry& entry = undoRing.pending;
    entry.isSelection = 1;
    entry.beforeSelection = selection;
    entry.beforeLoadedFrom = loadedFrom;
    entry.before = *currentProgram;
    entry.afterSelection = {-1, -1, -1};
    entry.afterLoadedFrom = {-1, -1, -1};
    undoRing.pendingOpen = 1;
}

void KVSPresetManager::endUndoStep() {
    if (restoring || !undoRing.pendingOpen)
        return;
    KVSUndoRing& ring = undoRing;
    ring.pendingOpen = 0;
    ring.pending.afterSelection = selection;
    ring.pending.afterLoadedFrom = loadedFrom;
    if (ring.pending.afterSelection == ring.pending.beforeSelection &&
        ring.pending.afterLoadedFrom == ring.pending.beforeLoadedFrom)
        return; // withdrawn: nothing was recorded
    openStep(ring, ring.cursor) = ring.pending;
}

// Goes back to a recorded list position and origin. The entry is loaded again only when the step
// changed where the program came from (a load): a step that only browsed changed no program, and
// loading the entry again would throw away the edits made on it since.
void KVSPresetManager::restoreSelection(const KVSPresetSelection& target, const KVSPresetSelection& origin) {
    if (target.listMode != selection.listMode) {
        selection.listMode = target.listMode;
        if (target.listMode == kListUserFiles)
            scanUserPresets();
    }
    selection.folder = target.folder;
    // An entry that no longer loads (its file went) keeps the recorded position; the program
    // pushed next is the recorded one.
    const bool reload = target.preset >= 0 && origin != loadedFrom;
    if (!reload || loadListEntry(target.preset) == KVSListLoad::noEntry)
        selection.preset = target.preset < 0 ? -1 : target.preset;
    loadedFrom = origin;
}

// The host now runs the pushed program, so the current program becomes it too.
void KVSPresetManager::takePushedProgram(const KVSProgram& program) {
    *currentProgram = program;
    recomputeModified(-1, 0.0f);
}

void KVSPresetManager::undo() {
    restoring = 1;
    KVSUndoRing& ring = undoRing;
    if (ring.cursor != ring.tail) {
        const KVSUndoEntry entry = ring.entries[ring.cursor];
        if (entry.isSelection)
            restoreSelection(entry.beforeSelection, entry.beforeLoadedFrom);
        pushProgramToHost(&entry.before);
        takePushedProgram(entry.before);
        ring.cursor = ringIndex(ring.cursor - 1);
    }
    restoring = 0;
}

void KVSPresetManager::redo() {
    restoring = 1;
    KVSUndoRing& ring = undoRing;
    if (ring.cursor != ring.head) {
        ring.cursor = ringIndex(ring.cursor + 1);
        const KVSUndoEntry entry = ring.entries[ring.cursor];
        if (entry.isSelection) {
            restoreSelection(entry.afterSelection, entry.afterLoadedFrom);
        } else {
            pushProgramToHost(&entry.after);
            takePushedProgram(entry.after);
        }
    }
    restoring = 0;
}

void KVSPresetManager::moveSelectionTo(int mode, int folder) {
    const bool holdsLoaded = loadedFrom.listMode == mode && loadedFrom.folder == folder;
    selection = KVSPresetSelection{mode, folder, holdsLoaded ? loadedFrom.preset : -1};
}

void KVSPresetManager::setListMode(int mode) {
    if (mode == selection.listMode || mode < 0 || mode >= kListModeCount)
        return;
    beginUndoStep();
    moveSelectionTo(mode, 0);
    endUndoStep();
    if (mode == kListUserFiles)
        scanUserPresets();
}

void KVSPresetManager::setFolder(int folder) {
    if (folder == selection.folder)
        return;
    beginUndoStep();
    moveSelectionTo(selection.listMode, folder);
    endUndoStep();
}

void KVSPresetManager::clearListOrigin() {
    selection.preset = -1;
    loadedFrom = {-1, -1, -1};
}

KVSListLoad KVSPresetManager::loadListEntry(int preset) {
    {
        KVSPresetListsLock lock;
        if (!getPresetEntry(selection.listMode, selection.folder, preset))
            return KVSListLoad::noEntry;
    }
    // Loaded aside first: a failed load keeps the values and the edits, so the sound stays.
    KVSProgram loaded = *currentProgram;
    const bool ok = loadPreset(selection.listMode, selection.folder, preset, &loaded, 1);
    beginUndoStep();
    // The position moves either way, so that the next step goes past an entry that fails.
    selection.preset = preset;
    loadedFrom = selection;
    if (ok) {
        *currentProgram = loaded;
        *storedCopy = *currentProgram;
        *modified = 0;
        pushProgramToHost(currentProgram);
    } else {
        std::memcpy(currentProgram->name, loaded.name, sizeof currentProgram->name);
    }
    endUndoStep();
    return ok ? KVSListLoad::loaded : KVSListLoad::failed;
}

void KVSPresetManager::copyABSetup(bool fromA) {
    if (fromA)
        setupB = setupA;
    else
        setupA = setupB;
}
