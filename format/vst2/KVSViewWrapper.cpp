/*
 * Links the editor's views to the VST 2.4 master controller: editor edits reach the host as
 * automation, drags become the host's begin and end edit, and the host's held value can be read
 * back. Without a master controller each method does nothing or answers false.
 */
#include "format/vst2/KVSViewWrapper.h"

#include "core/KVSBaseParametersController.h"
#include "format/vst2/KVSVST24MasterController.h"

KVSViewWrapper::KVSViewWrapper(KVSVST24MasterController* master, Korvalis::KVSProductEditorFactory makeEditor)
    : KVSVSTGUIEditorWrapperV4_PresetBar(nullptr, makeEditor), masterController(master) {
    if (masterController) {
        setHostData(masterController->getPresetManager());
        setController(masterController->getParametersController());
    }
}

void KVSViewWrapper::sendEditorEdit(int tag, double value, bool insideGesture) {
    if (!masterController)
        return;
    masterController->automateParameter(tag, value, insideGesture);
    // What the product controller changes in turn is automated as well.
    KVSBaseParametersController* product = masterController->getParametersController();
    if (product && !masterController->forceAutomate) {
        // editParameter clears this flag on its first call, so the product controller's first
        // follow-up edit is automated.
        masterController->forceAutomate = true;
        product->parameterChanged(tag, value);
        // Cleared again in case the product controller made no edit that consumed the flag.
        masterController->forceAutomate = false;
    }
}

void KVSViewWrapper::beginHostGesture(int tag) {
    if (masterController)
        masterController->beginGesture(tag);
}

void KVSViewWrapper::endHostGesture(int tag) {
    if (masterController)
        masterController->endGesture(tag);
}

bool KVSViewWrapper::heldByHost(int tag, double& value) {
    return masterController && masterController->heldByHost(tag, value);
}
