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

// Whether the host records the plug-in's edits of id as automation: once it holds the effect.
bool isHostEdit(KVSVST24EffectWrapper& effect, int id) {
    return isHostAutomatable(id) && effect.hostHoldsEffect();
}

// An edit of the plug-in's own: automatable ids go to the host as automation, bracketed unless a
// gesture of the editor brackets them already.
void sendEditToHost(KVSVST24EffectWrapper& effect, int id, double value, bool bracketed = true) {
    const float f = static_cast<float>(value);
    if (isHostEdit(effect, id)) {
        if (bracketed)
            effect.beginEdit(id);
        effect.setParameterAutomated(id, f);
        if (bracketed)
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

void KVSVST24MasterController::automateParameter(int id, double value, bool insideGesture) {
    if (!effect)
        return;
    automating = true;
    sendEditToHost(*effect, id, value, !insideGesture);
    automating = false;
}

bool KVSVST24MasterController::heldByHost(int id, double& value) {
    if (!effect || !isHostEdit(*effect, id))
        return false;
    value = effect->parameters().hostValue(id);
    return true;
}

void KVSVST24MasterController::beginGesture(int id) {
    if (effect && isHostEdit(*effect, id))
        effect->beginEdit(id);
}

void KVSVST24MasterController::endGesture(int id) {
    if (effect && isHostEdit(*effect, id))
        effect->endEdit(id);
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
