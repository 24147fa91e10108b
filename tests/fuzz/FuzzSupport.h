#pragma once
// What the fuzz targets share: a host stand-in that routes edits as the adapters do. (Each target's
// process runs in a temporary home of its own, SuiteHome.h, so the preset lists and settings never
// touch the user's.)

#include "core/KVSMasterController.h"
#include "core/KVSOstrelController.h"
#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "core/KVSPresetManager.h"
#include "core/presets/KVSPresetChunk.h"

namespace ostrel::test {

class FuzzHost : public KVSMasterController {
public:
    void editParameter(int id, double value) override {
        if (controller)
            controller->parameterChanged(id, value);
        if (manager && (getParameterFlags(id) & kParamFlagProgram))
            manager->storeParameter(id, value);
        if (manager && id == kParamBypass)
            manager->bypass = int(value + 0.5);
    }
    int writeSetting(int, double) override { return 0; }
    int readSetting(int, double*) override { return 0; }
    bool sendToProcessor(const void*, int) override { return true; }
    KVSPresetManager* getPresetManager() override { return manager; }
    KVSBaseParametersController* getParametersController() override { return controller; }
    KVSBaseEditor* getEditor() override { return nullptr; }

    KVSPresetManager* manager = nullptr;
    KVSOstrelController* controller = nullptr;
};

} // namespace ostrel::test
