#pragma once
// Per-instance program store: the current program in two compare setups A and B, the position in
// the preset lists it came from, the undo ring, the bank the state chunk is built from, and the
// bypass and zoom that travel with the state. Created by createPresetManager for its owner (the
// adapter's KVSMasterController); the preset bar and the product controller act on it. UI thread
// only, no lock.
//
// The first manager of the module builds the module-wide preset lists, the last one frees them.

#include <cstdint>

#include "core/KVSProgram.h"
#include "core/presets/KVSABSetup.h"
#include "core/presets/KVSPresetSelection.h"
#include "core/presets/KVSUndoRing.h"

class KVSMasterController;
struct KVSPresetChunkHeader;

enum : int {
    kStateChunkBufferSize = 19601,
};

// What a load from a list position did.
enum class KVSListLoad {
    loaded,  // the entry is the current program, its stored copy, and went to the host
    failed,  // the entry gave no program (its file is damaged or went): the position moved to it
             // and the program is named "error loading preset"; its values, stored copy and
             // modified flag stay, nothing is pushed (the sound does not change)
    noEntry, // the position names no entry (an empty or vanished folder): nothing changed
};

class KVSPresetManager {
public:
    explicit KVSPresetManager(KVSMasterController* owner);
    // Writes the hints and zoom settings back; the last manager frees the preset lists.
    ~KVSPresetManager();
    KVSPresetManager(const KVSPresetManager&) = delete;
    KVSPresetManager& operator=(const KVSPresetManager&) = delete;

    // State chunk: 8-byte prefix and the bank block (current program in slot 0, slots 1 and 2 as
    // held). *out points into the manager's own buffer, valid until the next call. 0 on failure.
    int getStateChunk(const uint8_t** out);
    // Reads a state chunk of size bytes: programs, bypass and zoom; then tells the owner ids 45 and
    // 75. The records are read up to the first one that does not fit (a block cut short gives what
    // it holds). False when the chunk is refused (no owner, shorter than its header, foreign code,
    // records announced but not one readable): nothing changes and the owner hears nothing.
    bool setStateChunk(const void* chunk, int size);
    // The bank block (kind 56) for the state; answers its size, 0 when capacity is too small.
    int writeBankBlock(uint8_t* out, int capacity);
    // The bank reader over the records behind a decoded header; the walk stops at the first record
    // that does not fit. False when records were announced but the first one does not fit
    // (nothing changed then).
    bool readBankBlock(const uint8_t* records, int size, const KVSPresetChunkHeader& header, bool swap);

    // Value of parameter index of setup A's program; -1.0 outside 0..15.
    double getProgramValue(int index) const;
    // Fills the bank (28 programs) from the factory table and the memo program from bank program 0.
    void initFactoryBank();

    // Loads a program from a list position into out (program parameters and name); on failure the
    // values stay and the name becomes "error loading preset".
    bool loadPreset(int list, int folder, int preset, KVSProgram* out, int keepFlag);
    // The bar's "next preset": one step on in the current folder (stays on the last).
    KVSListLoad loadNextEntry();
    // The bar's "previous preset": one step back (from the first, or from no preset, entry 0).
    KVSListLoad loadPreviousEntry();

    // Every program-parameter change reported by the host side (ids 0..15; others ignored).
    void storeParameter(int id, double value);
    // Bracket a change of the selection (list mode, folder, preset).
    void beginUndoStep();
    void endUndoStep();
    void undo();
    void redo();
    // Another list as one selection step: its "All" folder, with the entry the program was loaded
    // from selected when it came from there, otherwise none (so the next step starts at the first
    // entry). Mode 2 rescans the user folder.
    void setListMode(int mode);
    // Another folder of the current list as one selection step; its entry selected as above.
    void setFolder(int folder);
    // Loads entry preset of the current folder as one selection step (see KVSListLoad).
    KVSListLoad loadListEntry(int preset);
    // The current program no longer comes from a list (a state or a paste replaced it): no entry
    // is selected, now or on coming back to where the program before it was loaded.
    void clearListOrigin();
    // fromA: setup A (program, stored copy, modified flag) over setup B; otherwise B over A.
    void copyABSetup(bool fromA);
    // Points the current program, stored copy and modified flag at setup A or B (no push).
    void activateSetup(bool setupBActive);
    bool isSetupAActive() const { return currentProgram == &setupA.program; }

    // Sends a program's parameters to the host between notices 86 and 87; nothing it causes is
    // recorded. Nothing without a program or an owner.
    void pushProgramToHost(const KVSProgram* program);
    // Clamped zoom factor as percent, also the module's start zoom and setting 75.
    void storeZoom(double factor);
    // The same without writing setting 75 (the zoom of a drag that has not ended).
    void keepZoom(double factor);

    // Managers alive in the module.
    static int instanceCount();
    // Frees the module-wide preset lists (the last manager's destructor does).
    static void freeGlobalLists();

    // Fields, read and written by the preset bar and the adapters.
    KVSPresetSelection selection;
    // The list position the current program was loaded from, so that a selection coming back to
    // its list and folder selects it again; (-1, -1, -1) when the program is from no list. A failed
    // load sets it too: the position moved onto the failed entry, and coming back the steps go on
    // past it. Not part of the state.
    KVSPresetSelection loadedFrom;
    unsigned char pushing;
    unsigned char restoring;
    KVSUndoRing undoRing;
    KVSABSetup setupA;
    KVSABSetup setupB;
    KVSProgram* currentProgram; // the active setup's program
    KVSProgram* storedCopy;     // the active setup's stored copy
    unsigned char* modified;    // the active setup's modified flag
    uint8_t* chunkBuffer;       // kStateChunkBufferSize bytes, owned
    int chunkBufferSize;
    KVSProgram* bank;           // 28 programs, owned
    KVSProgram defaultsProgram; // bank program 0 as built; a type-0 state record resets to it
    KVSProgram memoProgram;     // the program of the last Copy or Paste
    int parametersPerProgram;
    int zoomPercent;
    int bypass; // parameter 45 as 0 or 1
    KVSMasterController* owner;

private:
    void recomputeModified(int changedId, float value);
    // The selection moves to folder of list mode (see setListMode).
    void moveSelectionTo(int mode, int folder);
    void restoreSelection(const KVSPresetSelection& target, const KVSPresetSelection& origin);
    void takePushedProgram(const KVSProgram& program);
};

// Allocates a manager for the owner (null when allocation fails) and installs the module's
// preset-file reader (importLegacyPreset).
KVSPresetManager* createPresetManager(KVSMasterController* owner);

// The manager's zoom percent as a factor, clamped (0.01 or less gives 1.0); 1.0 without a manager.
double getZoomFactor(const KVSPresetManager* manager);
