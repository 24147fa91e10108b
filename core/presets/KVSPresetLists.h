#pragma once
// The module-wide preset lists, shared by every preset manager of the loaded module: the factory
// presets by category (list 0) and by designer (list 1), and the user's preset files (list 2) from
// the user preset folder Documents/KorvalisAudio/User Presets/KVS Ostrel. Built by the first
// manager, freed by the last.
//
// Every instance of the module reads the same lists, and a host may run the editors of two
// instances on two threads. One lock guards them: the routines below that build, scan, sort or
// free a list take it, and so do the manager's loads; code that reads a list through the
// pointers handed out here holds a KVSPresetListsLock for as long as it reads, so that no scan
// changes a list under it. The lock is taken on user-interface threads only, never on the audio
// thread (which never touches the lists).
//
// Folder 0 of each list is "All". In list 2 the main folder's own files have a hidden node
// "#MAIN FOLDER" at index 127 (beyond the folder count); "All" lists the entries of every folder
// without owning them.

#include <functional>
#include <mutex>
#include <string>

#include "core/KVSProgram.h"
#include "core/presets/KVSPresetSelection.h"

enum : int {
    kMaxPresetFolders = 128,
    kMaxPresetEntries = 512,
    kMainFolderIndex = 127,
    kMaxFactoryFolderEntries = 27,
    kMaxMainFolderScan = 127, // directory entries of the user folder examined
    kPresetNameSize = 64,     // folder and file names: at most 63 characters
    kUserPresetFolderSize = 1024,
};

struct KVSPresetEntry {
    int factoryIndex;               // index into the factory bank; -1 for a user file
    char name[kPresetNameSize];     // user files: the shown name, fileName with control characters
                                    // as "_"; empty for factory
    char fileName[kPresetNameSize]; // user files: the file name without ".kvs", as on the disk
    int folderIndex;                // user files: folder in list 2 (0 main folder); -1 for factory

    // The entry's 16 program values. False when the entry gives no usable program.
    bool loadValues(double values[kProgramValueCount]) const;
};

struct KVSPresetFolder {
    KVSPresetEntry* entries[kMaxPresetEntries];
    int count;
    char name[kPresetNameSize];
    bool ownsEntries; // false for list 2's "All"
};

struct KVSPresetList {
    KVSPresetFolder* folders[kMaxPresetFolders];
    int folderCount; // folders 0..folderCount-1 are shown
};

// The lock of the module-wide lists; recursive, so that a reader holding it may call the
// routines below.
std::recursive_mutex& presetListsMutex();

// Holds the lists' lock for its lifetime.
class KVSPresetListsLock {
public:
    KVSPresetListsLock() : lock(presetListsMutex()) {}

private:
    std::lock_guard<std::recursive_mutex> lock;
};

// The three lists, null before initPresetLists and after freePresetLists.
extern KVSPresetList* presetLists[kListModeCount];
// The user preset folder (no separator at the end); empty when no Documents folder is known.
extern char userPresetFolder[kUserPresetFolderSize];

// Creates the lists, finds and creates the user preset folder, builds the factory lists and scans
// the user folder.
void initPresetLists();
bool presetListsInitialised();
// Lists 0 and 1 from the factory bank, then scanUserPresets.
void buildFactoryLists();
// Rebuilds list 2 from the disk (reusing its nodes and entries).
void scanUserPresets();
// How many scans of the user folder the lists have seen: a reader that keeps what it showed
// compares it to know when to read the lists again.
int userPresetScanCount();
// Only list 2 is sorted: folders 1.. by name (with their entries' folderIndex), entries by name.
void sortPresetFolders(int list);
void sortPresetEntries(int list, int folder);
// Frees every list (each entry once) and clears the initialised flag.
void freePresetLists();

// Bounds-checked access; null for any position that does not exist, so also for a folder past
// the list's folder count (a node kept from an earlier scan is not shown). The pointers stay
// valid while the caller holds a KVSPresetListsLock.
KVSPresetList* getPresetList(int list);
KVSPresetFolder* getPresetFolder(int list, int folder);
KVSPresetEntry* getPresetEntry(int list, int folder, int preset);
// The factory preset's name for a factory entry, the entry's own name otherwise ("" for null).
const char* getPresetEntryName(const KVSPresetEntry* entry);
// The path of a user entry's file (user folder, its sub-folder, file name and ".kvs"); false, and
// path untouched, for a factory entry or one whose path cannot be made.
bool getPresetEntryPath(const KVSPresetEntry* entry, std::string& path);

// Name order of both sorts: ASCII letters compared as upper case, a prefix first.
int comparePresetNames(const char* a, const char* b);

// Tells the user something: a title and a text (the editor shows it in front of its window).
using KVSUserMessage = std::function<void(const char* title, const char* text)>;

// Opens the user preset folder in the file browser (the platform's open, no shell); on failure
// the message "Could not open user's preset folder" titled with the path goes to tell, or to a
// platform message box without one. False on failure.
bool openUserPresetFolder(const KVSUserMessage& tell = {});

// Directory helpers over the platform layer.
bool createFolder(const char* path);
