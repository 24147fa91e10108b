/*
 * Builds and tears down the per-instance program store and holds its small helpers. Construction
 * counts the instance under the preset-list lock, building the module-wide lists for the first
 * instance; it then starts setup A from the first factory-by-category entry, copies it into setup
 * B, aims the current-program pointers at A and fills the bank. Destruction writes the hints and
 * zoom settings, frees its buffers and, for the last instance, the lists. pushProgramToHost sends
 * one program to the owner between group notices while the pushing flag is set.
 */
#include "core/KVSPresetManager.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/KVSFactoryPresets.h"
#include "core/KVSMasterController.h"
#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "core/KVSSettingsStore.h"
#include "core/KVSStartupSettings.h"
#include "core/KVSUtf8Cut.h"
#include "core/KVSZoom.h"
#include "core/presets/KVSPresetLists.h"
#include "core/presets/KVSPresetReaders.h"

namespace {

// Read and changed only while a KVSPresetListsLock is held.
int managersAlive = 0;

// Stores a bank name zero-padded; a name too long for the program is cut (and said so).
void storeBankName(KVSProgram& program, const char* name) {
    const size_t length = std::strlen(name);
    // Zeroing first leaves every byte after the name zero, so the stored name is zero-padded and
    // terminated.
    std::memset(program.name, 0, sizeof program.name);
    // A name needs one byte for its terminator, so a length of kProgramNameSize - 1 or more is cut
    // with copyUtf8Cut.
    if (length > size_t(kProgramNameSize - 1)) {
        std::fprintf(stderr,
                     "\n*********************************************************\n"
                     "WARNING: preset name is too long!\n%ld chars\n***  %s ***\n"
                     "*********************************************************\n",
                     long(length), name);
        copyUtf8Cut(program.name, name, kProgramNameSize);
    } else {
        std::memcpy(program.name, name, length);
    }
}

} // namespace

KVSPresetManager::KVSPresetManager(KVSMasterController* masterController) {
    std::memset(&undoRing, 0, sizeof undoRing);
    chunkBuffer = nullptr;
    chunkBufferSize = 0;
    bank = nullptr;
    owner = masterController;
    parametersPerProgram = kProgramValueCount;
    bypass = 0;
    zoomPercent = gZoomPercent;
    selection = {0, 0, 0};
    loadedFrom = selection;
    pushing = 0;
    restoring = 0;

    {
        KVSPresetListsLock lock;
        // The check, the list build and the count change happen inside one lock scope.
        if (!presetListsInitialised())
            initPresetLists();
        ++managersAlive;
    }

    chunkBuffer = new uint8_t[kStateChunkBufferSize]();
    chunkBufferSize = kStateChunkBufferSize;

    std::memset(&setupA, 0, sizeof setupA);
    // Mid-range values are set before the load so that a failed load, which keeps the values,
    // still leaves a defined program.
    for (float& v : setupA.program.values)
        v = 0.5f;
    loadPreset(kListFactoryByCategory, 0, 0, &setupA.program, 0);
    setupA.storedCopy = setupA.program;
    setupA.modified = 0;
    setupB = setupA;
    // This must come after setupB is copied from setupA so the pointers aim at A's fields. It runs
    // before the bank exists.
    activateSetup(false);

    bank = new KVSProgram[kFactoryPresetCount]();
    initFactoryBank();
    // Taken after initFactoryBank, so it holds bank program 0 as built.
    defaultsProgram = bank[0];
}

KVSPresetManager::~KVSPresetManager() {
    writeRegistrySetting(kSettingHints, double(gHintsEnabled));
    // Zoom is stored as a clamped factor times kZoomSettingScale, not as a percent.
    writeRegistrySetting(kSettingZoom, clampZoom(gZoomPercent * 0.01) * kZoomSettingScale);

    delete[] bank;
    delete[] chunkBuffer;
    KVSPresetListsLock lock;
    // The lists are freed only when the count drops to zero, so managers that remain keep them.
    if (--managersAlive == 0)
        freeGlobalLists();
}

void KVSPresetManager::freeGlobalLists() {
    freePresetLists();
}

int KVSPresetManager::instanceCount() {
    KVSPresetListsLock lock;
    return managersAlive;
}

void KVSPresetManager::initFactoryBank() {
    for (int index = 0; index < kFactoryPresetCount; ++index) {
        char name[kProgramNameSize] = "Init";
        // Index 1 has no entry: it keeps "Init" and zero values.
        double values[kProgramValueCount] = {};
        getFactoryPreset(index, values, name, nullptr);
        // Forces a terminator whatever getFactoryPreset wrote into name.
        name[kProgramNameSize - 1] = '\0';
        storeBankName(bank[index], name);
        for (int id = 0; id < kProgramValueCount; ++id)
            bank[index].values[id] = float(values[id]);
    }
    memoProgram = bank[0];
}

double KVSPresetManager::getProgramValue(int index) const {
    if (index < 0 || index >= kProgramValueCount)
        return -1.0;
    return setupA.program.values[index];
}

void KVSPresetManager::activateSetup(bool setupBActive) {
    KVSABSetup& setup = setupBActive ? setupB : setupA;
    currentProgram = &setup.program;
    storedCopy = &setup.storedCopy;
    modified = &setup.modified;
}

void KVSPresetManager::pushProgramToHost(const KVSProgram* program) {
    if (!program || !owner)
        return;
    // Copy first: the program may be one the pushes below change.
    const KVSProgram pushed = *program;
    pushing = 1;
    owner->editParameter(kParamBeginGroup, 1.0);
    for (int id = 0; id < kProgramValueCount; ++id)
        if (getParameterFlags(id) & kParamFlagProgram)
            owner->editParameter(id, pushed.values[id]);
    owner->editParameter(kParamEndGroup, 1.0);
    pushing = 0;
}

void KVSPresetManager::storeZoom(double factor) {
    keepZoom(factor);
    writeRegistrySetting(kSettingZoom, clampZoom(zoomPercent * 0.01) * kZoomSettingScale);
}

void KVSPresetManager::keepZoom(double factor) {
    // The factory is rounded to the nearest percent, so a clamped factor of 1.234 gives 123. The
    // instance and the module start zoom get the same value.
    const int percent = int(clampZoom(factor) * 100.0 + 0.5);
    zoomPercent = percent;
    gZoomPercent = percent;
}

KVSPresetManager* createPresetManager(KVSMasterController* owner) {
    KVSPresetManager* manager = new (std::nothrow) KVSPresetManager(owner);
    // The reader is installed only when allocation succeeded.
    if (manager)
        presetFileReader = importLegacyPreset;
    return manager;
}

double getZoomFactor(const KVSPresetManager* manager) {
    if (!manager)
        return 1.0;
    return clampZoom(manager->zoomPercent * 0.01);
}
