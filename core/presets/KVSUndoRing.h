#pragma once
// The undo history of a preset manager: a ring of 32 steps. Steps that can be undone run from
// cursor down to (not including) tail, redoable ones from cursor + 1 to head, so at most 31 steps
// are kept. The history is linear: every new step, of either kind, opens after the cursor and
// drops the steps that could have been redone, so a step once undone never comes back into the
// undo path. The operations live in KVSPresetManager.

#include <cstdint>

#include "core/KVSProgram.h"
#include "core/presets/KVSPresetSelection.h"

enum : int {
    kUndoRingSize = 32,
    kUndoRingMask = kUndoRingSize - 1,
    kUndoMergeMs = 50, // parameter changes closer than this merge into one step
};

struct KVSUndoEntry {
    KVSProgram after;          // parameter steps: the program after the step
    KVSProgram before;         // the program before the step
    unsigned char isSelection; // 1 selection step, 0 parameter step
    KVSPresetSelection beforeSelection;
    KVSPresetSelection afterSelection; // (-1, -1, -1) while the step is open
    // Where the program was loaded from before and after (KVSPresetManager::loadedFrom), so that
    // an undone load is not selected again on coming back to its folder.
    KVSPresetSelection beforeLoadedFrom;
    KVSPresetSelection afterLoadedFrom;
};

struct KVSUndoRing {
    KVSUndoEntry entries[kUndoRingSize];
    int tail;
    int head;
    int cursor;
    uint32_t lastChangeTick; // milliseconds of the last recorded parameter change
    // The selection step between beginUndoStep and endUndoStep. It enters the ring only when the
    // selection or where the program came from really changed; a withdrawn step leaves the ring
    // exactly as it was.
    KVSUndoEntry pending;
    unsigned char pendingOpen;
};
