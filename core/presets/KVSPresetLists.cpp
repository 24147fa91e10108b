/*
 * Builds and keeps the three preset lists: the factory bank grouped by category and by designer,
 * and the ".kvs" files found under a user folder below the Documents folder. Each list is an array
 * of folder nodes, and each folder an array of entry pointers; entries are allocated on first need
 * and reused by later builds. In the user list, slot 0 holds an "All" folder that borrows the
 * entries of every other folder, and the main folder's own node is parked at kMainFolderIndex.
 * Building and sorting take the recursive lists mutex, so these functions may call one another.
 */
#include "core/presets/KVSPresetLists.h"

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/KVSFactoryPresets.h"
#include "core/KVSUtf8Cut.h"
#include "core/presets/KVSPresetReaders.h"
#include "platform/Folders.h"
#include "platform/Messages.h"
#include "platform/ShellOpen.h"

KVSPresetList* presetLists[kListModeCount] = {};
char userPresetFolder[kUserPresetFolderSize] = {};

namespace {

bool listsInitialised = false;
int userScans = 0;

const char kMainFolderName[] = "#MAIN FOLDER";
const char kAllFolderName[] = "All";
const char kPresetExtension[] = ".kvs";
constexpr int kPresetExtensionLength = 4;

void copyName(char* out, const char* name) {
    copyUtf8Cut(out, name, kPresetNameSize);
}

// A file name as it is shown (and becomes a program's name): a control character, which no name
// typed in the Save dialog may hold, shows as "_".
void copyShownName(char* out, const char* fileName) {
    copyName(out, fileName);
    for (char* c = out; *c; ++c)
        if ((unsigned char)*c < 0x20 || *c == 0x7F)
            *c = '_';
}

KVSPresetFolder* newFolder(bool ownsEntries) {
    KVSPresetFolder* folder = new KVSPresetFolder();
    folder->ownsEntries = ownsEntries;
    return folder;
}

// -1 in both indices marks an entry that is neither a factory preset nor in a scanned folder.
KVSPresetEntry* newEntry() {
    KVSPresetEntry* entry = new KVSPresetEntry();
    entry->factoryIndex = -1;
    entry->folderIndex = -1;
    return entry;
}

// The entry slot i of a folder that owns its entries, created on first need.
KVSPresetEntry* entrySlot(KVSPresetFolder* folder, int i) {
    // Entries beyond a folder's count stay allocated, so a later, shorter build reuses them.
    if (!folder->entries[i])
        folder->entries[i] = newEntry();
    return folder->entries[i];
}

void freeFolder(KVSPresetFolder* folder) {
    if (!folder)
        return;
    // Only an owning folder deletes its entries; the user list's "All" folder borrows pointers
    // from the other folders.
    if (folder->ownsEntries)
        for (KVSPresetEntry*& entry : folder->entries) {
            delete entry;
            entry = nullptr;
        }
    delete folder;
}

// The factory names, read once: display names of factory entries.
const char* factoryName(int index) {
    static char names[kFactoryPresetCount][kProgramNameSize];
    // The static initialiser runs the lambda once, so the factory bank is asked for its names only
    // on first use; out-of-range indices get an empty name.
    static const bool filled = [] {
        for (int i = 0; i < kFactoryPresetCount; ++i) {
            names[i][0] = '\0';
            getFactoryPreset(i, nullptr, names[i], nullptr);
        }
        return true;
    }();
    (void)filled;
    return index >= 0 && index < kFactoryPresetCount ? names[index] : "";
}

// Groups the factory bank by category (list 0) or designer (list 1).
void buildFactoryList(int listNumber) {
    KVSPresetList* list = presetLists[listNumber];
    const bool byDesigner = listNumber == kListFactoryByDesigner;
    if (!list->folders[0])
        list->folders[0] = newFolder(true);
    copyName(list->folders[0]->name, kAllFolderName);

    // Folder f >= 1 shows group groupOfFolder[f], the index i - 1 of its category or designer.
    // Groups without a name get no folder, so folder and group numbers can differ.
    int groupOfFolder[kMaxPresetFolders];
    int folderCount = 1;
    for (int i = 1; i < kMaxPresetFolders; ++i) {
        char name[kDesignerTextSize] = {};
        if (byDesigner) {
            KVSDesignerInfo info = {};
            getPresetDesignerInfo(i - 1, &info);
            std::memcpy(name, info.name, sizeof name);
        } else {
            getPresetCategoryName(i - 1, name);
        }
        if (!name[0])
            continue;
        if (!list->folders[folderCount])
            list->folders[folderCount] = newFolder(true);
        copyName(list->folders[folderCount]->name, name);
        groupOfFolder[folderCount] = i - 1;
        ++folderCount;
    }
    list->folderCount = folderCount;

    for (int f = 0; f < folderCount; ++f) {
        KVSPresetFolder* folder = list->folders[f];
        int count = 0;
        for (int index = 0; index < kFactoryPresetCount && count < kMaxFactoryFolderEntries; ++index) {
            char name[kProgramNameSize] = {};
            int group[2] = {-1, -1};
            getFactoryPreset(index, nullptr, name, group);
            // Folder 0 ("All") takes every factory preset with a name. Other folders take the
            // presets whose category (group[0]) or designer (group[1]) matches, up to
            // kMaxFactoryFolderEntries each.
            if (f == 0 ? !name[0] : group[byDesigner ? 1 : 0] != groupOfFolder[f])
                continue;
            KVSPresetEntry* entry = entrySlot(folder, count++);
            entry->factoryIndex = index;
            // Factory entries leave name and file name empty; their names come from factoryName
            // through getPresetEntryName.
            entry->name[0] = '\0';
            entry->fileName[0] = '\0';
            entry->folderIndex = -1;
        }
        folder->count = count;
    }
}

bool hasPresetExtension(const std::string& name) {
    // The name must be longer than the extension, so a file called just ".kvs" is skipped; the
    // comparison is case-sensitive.
    return name.size() > size_t(kPresetExtensionLength) &&
           name.compare(name.size() - kPresetExtensionLength, kPresetExtensionLength, kPresetExtension) == 0;
}

// Lists the ".kvs" files of one folder into its node.
void scanFolderFiles(KVSPresetFolder* folder, int folderIndex, const std::string& path) {
    ostrel::platform::debugOutput("\nLooking for *.kvs files in:" + path);
    std::vector<ostrel::platform::FolderEntry> found;
    ostrel::platform::listFolder(path, found);
    int count = 0;
    for (const auto& item : found) {
        if (count >= kMaxPresetEntries)
            break;
        if (item.isFolder || !hasPresetExtension(item.name))
            continue;
        KVSPresetEntry* entry = entrySlot(folder, count++);
        entry->factoryIndex = -1;
        entry->folderIndex = folderIndex;
        // The file name is kept without ".kvs", which getPresetEntryPath appends again.
        copyName(entry->fileName, item.name.substr(0, item.name.size() - kPresetExtensionLength).c_str());
        copyShownName(entry->name, entry->fileName);
    }
    folder->count = count;
}

} // namespace

// Recursive because locked functions call others that lock again, such as buildFactoryLists
// calling scanUserPresets and the sorts.
std::recursive_mutex& presetListsMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

bool presetListsInitialised() {
    KVSPresetListsLock lock;
    return listsInitialised;
}

bool createFolder(const char* path) {
    // Answers false also when the folder already exists; the mode is reduced by the process umask.
    return path && path[0] && ::mkdir(path, 0777) == 0;
}

void initPresetLists() {
    KVSPresetListsLock lock;
    // Lists are allocated once and kept across calls; the builders reuse the folders and entries
    // inside them.
    for (KVSPresetList*& list : presetLists)
        if (!list)
            list = new KVSPresetList();

    userPresetFolder[0] = '\0';
    const std::string documents = ostrel::platform::documentsFolder();
    if (!documents.empty()) {
        std::string path = documents;
        // The Documents folder itself is the user's; only our levels are created.
        for (const char* level : {"KorvalisAudio", "User Presets", "KVS Ostrel"}) {
            path += '/';
            path += level;
            if (!ostrel::platform::isFolder(path))
                createFolder(path.c_str());
        }
        // A path that does not fit with its terminator leaves userPresetFolder empty, and the user
        // list then holds only an empty "All" folder.
        if (path.size() < sizeof userPresetFolder)
            std::memcpy(userPresetFolder, path.c_str(), path.size() + 1);
    }
    buildFactoryLists();
    listsInitialised = true;
}

void buildFactoryLists() {
    KVSPresetListsLock lock;
    buildFactoryList(kListFactoryByCategory);
    buildFactoryList(kListFactoryByDesigner);
    scanUserPresets();
}

void scanUserPresets() {
    KVSPresetListsLock lock;
    KVSPresetList* list = presetLists[kListUserFiles];
    if (!list)
        return;
    ++userScans;
    KVSPresetFolder** folders = list->folders;
    // The previous scan left "All" at 0 and the main folder at kMainFolderIndex; swapping them
    // back lets the main folder's node and its entries be reused at 0.
    if (folders[0] && folders[kMainFolderIndex])
        std::swap(folders[0], folders[kMainFolderIndex]);
    if (!folders[0])
        folders[0] = newFolder(true);
    copyName(folders[0]->name, kMainFolderName);
    list->folderCount = 1;

    const std::string main = userPresetFolder;
    if (!main.empty()) {
        ostrel::platform::debugOutput("\nPlugin's Main Preset Folder:" + main);
        std::vector<ostrel::platform::FolderEntry> found;
        ostrel::platform::listFolder(main, found, kMaxMainFolderScan);
        for (const auto& item : found) {
            // Index 127 is where the main folder's node is parked.
            if (list->folderCount >= kMainFolderIndex)
                break;
            // Hidden folders (a leading '.') and plain files are not listed as subfolders.
            if (!item.isFolder || item.name.empty() || item.name[0] == '.')
                continue;
            KVSPresetFolder*& folder = folders[list->folderCount];
            if (!folder)
                folder = newFolder(true);
            copyName(folder->name, item.name.c_str());
            ++list->folderCount;
        }
        // The entries of folder f record f as their folderIndex; index 0 stands for the main
        // folder itself.
        for (int f = 0; f < list->folderCount; ++f)
            scanFolderFiles(folders[f], f, f == 0 ? main : main + "/" + folders[f]->name);
    } else {
        folders[0]->count = 0;
    }

    // "All" is taken from the parked slot, or created as a non-owning folder on the first scan. It
    // is filled with borrowed pointers in folder order up to kMaxPresetEntries, and the slots
    // after count are cleared.
    KVSPresetFolder* all = folders[kMainFolderIndex];
    if (!all)
        all = newFolder(false);
    all->ownsEntries = false;
    copyName(all->name, kAllFolderName);
    int count = 0;
    for (int f = 0; f < list->folderCount; ++f)
        for (int i = 0; i < folders[f]->count && count < kMaxPresetEntries; ++i)
            all->entries[count++] = folders[f]->entries[i];
    for (int i = count; i < kMaxPresetEntries; ++i)
        all->entries[i] = nullptr;
    all->count = count;

    // Final layout: "All" at 0, subfolders at 1..folderCount-1 and the main folder parked at
    // kMainFolderIndex, outside folderCount. The main folder's files therefore show only through
    // "All".
    folders[kMainFolderIndex] = folders[0];
    folders[0] = all;

    sortPresetFolders(kListUserFiles);
    for (int f = 0; f < list->folderCount; ++f)
        sortPresetEntries(kListUserFiles, f);
}

int userPresetScanCount() {
    KVSPresetListsLock lock;
    return userScans;
}

int comparePresetNames(const char* a, const char* b) {
    for (;; ++a, ++b) {
        int ca = (unsigned char)*a, cb = (unsigned char)*b;
        if (ca >= 'a' && ca <= 'z')
            ca -= 'a' - 'A';
        if (cb >= 'a' && cb <= 'z')
            cb -= 'a' - 'A';
        // Letters a..z compare as upper case and other bytes by unsigned value: "abc" against
        // "ABD" answers -1, and "ab" against "abc" answers -1.
        if (ca != cb)
            return ca < cb ? -1 : 1; // a terminator sorts before any character
        if (ca == 0)
            return 0;
    }
}

void sortPresetFolders(int listNumber) {
    if (listNumber != kListUserFiles)
        return;
    KVSPresetListsLock lock;
    KVSPresetList* list = presetLists[listNumber];
    if (!list)
        return;
    const int n = list->folderCount;
    // Bubble sort over folders 1..n-1 only, so folder 0 ("All") stays first; n - 1 passes are
    // enough for n folders.
    for (int pass = 1; pass < n; ++pass)
        for (int f = 1; f + 1 < n; ++f)
            if (comparePresetNames(list->folders[f]->name, list->folders[f + 1]->name) > 0)
                std::swap(list->folders[f], list->folders[f + 1]);
    // Sorting moves folders, so each entry of folders 1..n-1 gets its new position as folderIndex.
    // getPresetEntryPath uses it to find the subfolder name; main-folder entries keep 0.
    for (int f = 1; f < n; ++f)
        for (int i = 0; i < list->folders[f]->count; ++i)
            list->folders[f]->entries[i]->folderIndex = f;
}

void sortPresetEntries(int listNumber, int folderIndex) {
    if (listNumber != kListUserFiles)
        return;
    KVSPresetListsLock lock;
    KVSPresetFolder* folder = getPresetFolder(listNumber, folderIndex);
    if (!folder)
        return;
    const int n = folder->count;
    // Entries are compared by their shown names; in folder 0 this sorts the borrowed pointers of
    // "All" without touching the owning folders.
    for (int pass = 1; pass < n; ++pass)
        for (int i = 0; i + 1 < n; ++i)
            if (comparePresetNames(getPresetEntryName(folder->entries[i]),
                                   getPresetEntryName(folder->entries[i + 1])) > 0)
                std::swap(folder->entries[i], folder->entries[i + 1]);
}

void freePresetLists() {
    KVSPresetListsLock lock;
    for (int l = 0; l < kListModeCount; ++l) {
        KVSPresetList* list = presetLists[l];
        if (!list)
            continue;
        // freeFolder deletes entries only for owning folders, so the borrowed pointers of "All"
        // are freed once, through the parked main folder and the subfolders.
        for (KVSPresetFolder*& folder : list->folders) {
            freeFolder(folder);
            folder = nullptr;
        }
        delete list;
        presetLists[l] = nullptr;
    }
    listsInitialised = false;
}

KVSPresetList* getPresetList(int listNumber) {
    return listNumber >= 0 && listNumber < kListModeCount ? presetLists[listNumber] : nullptr;
}

KVSPresetFolder* getPresetFolder(int listNumber, int folder) {
    KVSPresetList* list = getPresetList(listNumber);
    if (!list || folder < 0 || folder >= list->folderCount || folder >= kMaxPresetFolders)
        return nullptr;
    return list->folders[folder];
}

KVSPresetEntry* getPresetEntry(int listNumber, int folder, int preset) {
    KVSPresetFolder* node = getPresetFolder(listNumber, folder);
    if (!node || preset < 0 || preset >= kMaxPresetEntries || preset >= node->count)
        return nullptr;
    return node->entries[preset];
}

const char* getPresetEntryName(const KVSPresetEntry* entry) {
    if (!entry)
        return "";
    return entry->factoryIndex >= 0 ? factoryName(entry->factoryIndex) : entry->name;
}

bool KVSPresetEntry::loadValues(double values[kProgramValueCount]) const {
    if (factoryIndex >= 0) {
        // Values are zeroed first, so any value the factory preset does not set reads as 0.
        for (int id = 0; id < kProgramValueCount; ++id)
            values[id] = 0.0;
        getFactoryPreset(factoryIndex, values, nullptr, nullptr);
        return true;
    }
    std::string path;
    return getPresetEntryPath(this, path) && loadPresetFileValues(path.c_str(), values);
}

bool getPresetEntryPath(const KVSPresetEntry* entry, std::string& path) {
    if (!entry || entry->factoryIndex >= 0 || !entry->fileName[0] || !userPresetFolder[0])
        return false;
    KVSPresetListsLock lock;
    std::string made = userPresetFolder;
    made += '/';
    // folderIndex 0 (the main folder) adds no subfolder. Folder and file names holding '/' are
    // refused, so the built path stays at most one level below the user folder.
    if (entry->folderIndex >= 1) {
        const KVSPresetFolder* folder = getPresetFolder(kListUserFiles, entry->folderIndex);
        if (!folder || std::strchr(folder->name, '/'))
            return false;
        made += folder->name;
        made += '/';
    }
    if (std::strchr(entry->fileName, '/'))
        return false;
    made += entry->fileName;
    made += kPresetExtension;
    // The whole path, terminator included, must fit in kUserPresetFolderSize; otherwise path is
    // left unchanged and false is answered.
    if (made.size() >= size_t(kUserPresetFolderSize))
        return false;
    path = made;
    return true;
}

bool openUserPresetFolder(const KVSUserMessage& tell) {
    const ostrel::platform::OpenResult result = ostrel::platform::openWithSystem(userPresetFolder);
    if (result == ostrel::platform::OpenResult::opened)
        return true;
    // A tell callback, when given, receives the folder and the text; without one, a platform
    // message box shows them.
    const char kText[] = "Could not open user's preset folder";
    if (tell)
        tell(userPresetFolder, kText);
    else
        ostrel::platform::showMessageBox(kText, userPresetFolder);
    return false;
}
