#pragma once
// The one-slot preset memo behind the bar's Copy and Paste: a one-program chunk stored as the
// settings value "MemoA" (the settings store replaces its file atomically).

#include "core/KVSProgram.h"

class KVSPresetManager;

// Stores program as the memo chunk (the manager gives bypass and zoom). False when nothing could
// be stored; the previous memo is then kept.
bool storePresetMemo(const KVSPresetManager* manager, const KVSProgram& program);

enum class KVSMemoStatus {
    pasted,  // read into the program
    missing, // nothing was ever copied
    refused, // the memo cannot be used (damaged, foreign, unreadable); the program is untouched
};

// Reads the memo into memo (records walked as the memo reader does: NaN 0, a value outside 0..1
// restores memo and ends the walk). The memo is refused, memo untouched, when it is shorter than
// its header, its code or kind is wrong, or the records its header announces do not all fit.
KVSMemoStatus loadPresetMemo(KVSProgram* memo);
