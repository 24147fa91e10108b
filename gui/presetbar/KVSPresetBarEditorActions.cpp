// KVSPresetBarEditor: Save, Copy and Paste, and what a load from the lists that failed tells.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/KVSPresetManager.h"
#include "core/KVSUtf8Cut.h"
#include "core/presets/KVSPresetChunk.h"
#include "core/presets/KVSPresetFiles.h"
#include "core/presets/KVSPresetLists.h"
#include "core/presets/KVSPresetMemo.h"
#include "gui/presetbar/KVSPresetBarEditor.h"
#include "gui/presetbar/PresetBarPresetMenu.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"

namespace {

const char kSaveTitle[] = "Save preset";
const char kExtension[] = "kvs";
const char kDottedExtension[] = ".kvs";
// A preset's name (the file name without ".kvs") must fit the lists' 63 bytes to load again.
constexpr int kMaxPresetNameBytes = 63;

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Why a chosen path cannot take a preset; empty when it can. name gets the file name part.
std::string checkSavePath(const char* path, std::string& name, std::string& folder) {
    // Splitting needs both part buffers. A path at or above kPresetPathSize bytes, or one that
    // splitPath rejects, gets the too-long message.
    char namePart[kPathPartSize];
    char folderPart[kPathPartSize];
    if (std::strlen(path) >= size_t(kPresetPathSize) || !splitPath(path, namePart, folderPart))
        return "The path of the preset file is too long.";
    name = namePart;
    folder = folderPart;
    // Only an absolute folder is accepted.
    if (folder.empty() || folder[0] != '/')
        return "Choose a folder for the preset file.";
    // Strips the four bytes of ".kvs", which the caller has already forced onto the path. For
    // example, "Bass.kvs" gives "Bass".
    const std::string stem = name.substr(0, name.size() - (sizeof kDottedExtension - 1));
    if (!isSafePresetFileName(stem.c_str(), kMaxPresetNameBytes))
        return "A preset name must not be empty, \".\" or \"..\", must not contain \"/\" or control "
               "characters, and may have at most 63 bytes.";
    struct stat info;
    // stat follows links, so a link to a directory counts as a folder.
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return "The folder " + quoted(folder) + " does not exist.";
    // An empty string means the path can take a preset.
    return {};
}

} // namespace

void KVSPresetBarEditor::savePreset() {
    if (!manager)
        return;
    // The default file name: the program's name (its 24-byte field) and the extension, in a buffer
    // of its own.
    char defaultName[kProgramNameSize + sizeof kDottedExtension];
    if (manager->currentProgram)
        copyUtf8Cut(defaultName, manager->currentProgram->name, kProgramNameSize);
    else
        copyUtf8Cut(defaultName, "current", sizeof defaultName);
    forceFileExtension(defaultName, int(sizeof defaultName), kExtension);

    char chosen[kPathSize] = {};
    if (!chooseFileToSave(kSaveTitle, userPresetFolder, defaultName, "KVS Preset", kExtension, chosen))
        return;
    // Terminates the buffer even if the dialog filled every byte.
    chosen[kPathSize - 1] = '\0';

    // Room for the extension, so that a long path is refused rather than cut to another name.
    char path[kPathSize + sizeof kDottedExtension];
    // path has sizeof kDottedExtension spare bytes, so adding ".kvs" to a full-length choice never
    // cuts it; checkSavePath then refuses the overlong path.
    std::memcpy(path, chosen, kPathSize);
    forceFileExtension(path, int(sizeof path), kExtension);

    std::string name, folder;
    const std::string problem = checkSavePath(path, name, folder);
    if (!problem.empty()) {
        showMessage(kSaveTitle, ("The preset was not saved. " + problem).c_str());
        return;
    }

    const auto cannotSave = [this, &path](int error) {
        showMessage(kSaveTitle, ("Could not save the preset file " + quoted(path) + ": " +
                                 ostrel::platform::writeErrorText(error) + ". Nothing was changed.")
                                    .c_str());
    };
    // What the write meets, links followed: a link to a preset file is saved through.
    using ostrel::platform::WriteTargetKind;
    ostrel::platform::WriteTarget target;
    if (const int error = ostrel::platform::findWriteTarget(path, target)) {
        cannotSave(error);
        return;
    }
    // Only a regular file, to replace, or a missing one, to create, can take the preset; any other
    // kind is refused.
    const bool exists = target.kind == WriteTargetKind::regular;
    if (!exists && target.kind != WriteTargetKind::missing) {
        showMessage(kSaveTitle,
                    ("The preset was not saved: " + quoted(path) + " is not a preset file.").c_str());
        return;
    }
    // An existing file is replaced only when confirmReplaceFile says yes, and the default answer
    // is no.
    if (exists && !confirmReplaceFile(path)) {
        showMessage(
            kSaveTitle,
            ("The preset was not saved: " + quoted(path) + " exists already and was not replaced.").c_str());
        return;
    }

    std::vector<uint8_t> bytes;
    // With no program, or a chunk of no bytes, the save stops without a message.
    if (!manager->currentProgram || writeProgramChunk(manager, bytes, manager->currentProgram) <= 0)
        return;
    // A file that was not there is created new: one made meanwhile is not replaced unasked.
    const int error = ostrel::platform::writeFileAtomically(
        path, bytes.data(), bytes.size(),
        exists ? ostrel::platform::AtomicWrite::replace : ostrel::platform::AtomicWrite::createNew);
    if (error != 0) {
        cannotSave(error);
        return;
    }
    // The user preset lists are rescanned so the new file shows up, and the menu selection
    // follows.
    scanUserPresets();
    if (presetMenu)
        presetMenu->syncSelection();
}

void KVSPresetBarEditor::reportLoad(KVSListLoad result) {
    // A successful load tells nothing.
    if (!manager || result == KVSListLoad::loaded)
        return;
    const KVSPresetSelection& at = manager->selection;
    std::string text;
    {
        // The lists are read and the text is built under the lock; showMessage runs only after the
        // lock is released.
        KVSPresetListsLock lock;
        const KVSPresetFolder* folder = getPresetFolder(at.listMode, at.folder);
        const std::string folderName = folder ? " " + quoted(folder->name) : std::string();
        if (result == KVSListLoad::failed) {
            const KVSPresetEntry* entry = getPresetEntry(at.listMode, at.folder, at.preset);
            std::string path;
            // Names the file when the entry has a path, otherwise it names the entry.
            text = getPresetEntryPath(entry, path)
                       ? "Could not load the preset file " + quoted(path) + ": it is missing or damaged."
                       : "Could not load the preset " + quoted(getPresetEntryName(entry)) + ".";
        } else if (!folder || folder->count == 0) {
            text = "Could not load a preset: the folder" + folderName + " is empty.";
        } else {
            text = "Could not load the preset: it is no longer in the folder" + folderName + ".";
        }
    }
    showMessage("Load preset", text.c_str());
}

void KVSPresetBarEditor::copyPreset() {
    if (!manager || !manager->currentProgram)
        return;
    KVSProgram memo = *manager->currentProgram;
    // The name is zeroed first, so no bytes of the old name remain after the new text.
    std::memset(memo.name, 0, sizeof memo.name);
    char time[16];
    ostrel::platform::formatLocalTime("%H:%M:%S", time, sizeof time);
    // %.8s keeps the eight characters of HH:MM:SS, for example "clipboard 14:05:09".
    std::snprintf(memo.name, sizeof memo.name, "clipboard %.8s", time);
    // The memo program changes only once the memo is stored.
    if (!storePresetMemo(manager, memo)) {
        showMessage("Copy preset", "Could not copy the preset to the clipboard: the settings file cannot be "
                                   "written.");
        return;
    }
    manager->memoProgram = memo;
}

void KVSPresetBarEditor::pastePreset() {
    if (manager && manager->currentProgram) {
        // loadPresetMemo starts from the current memo program and fills the copy.
        KVSProgram memo = manager->memoProgram;
        switch (loadPresetMemo(&memo)) {
            case KVSMemoStatus::pasted:
                manager->memoProgram = memo;
                *manager->currentProgram = memo;
                if (manager->storedCopy)
                    *manager->storedCopy = memo;
                if (manager->modified)
                    *manager->modified = 0;
                manager->pushProgramToHost(manager->currentProgram);
                // The pasted program no longer comes from a list entry.
                manager->clearListOrigin();
                break;
            case KVSMemoStatus::refused:
                showMessage("Paste preset",
                            "The preset on the clipboard is damaged or unreadable; nothing was "
                            "pasted.");
                break;
            // An empty clipboard pastes nothing and tells nothing.
            case KVSMemoStatus::missing: break;
        }
    }
    // The name is refreshed in every case, even when nothing was pasted.
    refreshPresetName();
}
