#include "format/vst2/KVSVST24MasterController.h"

#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "core/KVSPresetManager.h"
#include "core/KVSSettingsStore.h"
#include "format/vst2/KVSVST24EffectWrapper.h"

namespace {
// The host records edits only of the parameters it knows (ids 0..15) that may be automated.
bool isHostAutomatable(int id) {
    return id >= 0 && id < kNumProgramParameters && (getParameterFlags(id) & kParamFlagAutomatable);
}

// An edit of the plug-in's own: automatable ids go to the host bracketed, once it holds the effect.
void sendEditToHost(KVSVST24EffectWrapper& effect, int id, double value) {
    const float f = static_cast<float>(value);
    if (isHostAutomatable(id) && effect.hostHoldsEffect()) {
        effect.beginEdit(id);
        effect.setParameterAutomated(id, f);
        effect.endEdit(id);
    } else {
        effect.setParameterFromPlugin(id, f);
    }
}
} // namespace

KVSVST24MasterController::KVSVST24MasterController(KVSVST24EffectWrapper* effect) : effect(effect) {
    presetManager.reset(createPresetManager(this));
}

KVSVST24MasterController::~KVSVST24MasterController() = default;

void KVSVST24MasterController::editParameter(int id, double value) {
    if (forceAutomate) {
        forceAutomate = false;
        automateParameter(id, value);
        return;
    }
    if (!effect)
        return;
    if (restoring) {
        // A restored state is not the user's doing: the host reads its values afterwards.
        effect->setParameterFromPlugin(id, static_cast<float>(value));
        return;
    }
    if (!fromHost) {
        sendEditToHost(*effect, id, value);
        return;
    }
    // A follow-up of a host change: processor and editor only; the host keeps its value.
    effect->parameters().setLinkedValue(id, value);
    if (presetManager && (getParameterFlags(id) & kParamFlagProgram))
        presetManager->storeParameter(id, value);
    effect->viewParameterChanged(id, value);
}

void KVSVST24MasterController::automateParameter(int id, double value) {
    if (!effect)
        return;
    automating = true;
    sendEditToHost(*effect, id, value);
    automating = false;
}

int KVSVST24MasterController::writeSetting(int index, double value) {
    return writeRegistrySetting(index, value);
}

int KVSVST24MasterController::readSetting(int index, double* value) {
    return readRegistrySetting(index, value);
}

bool KVSVST24MasterController::sendToProcessor(const void* data, int size) {
    return effect ? effect->postToProcessor(data, size) : false;
}
