#include "format/vst3/KVSVST3EditorWrapper.h"

#include "core/KVSBaseParametersController.h"
#include "core/KVSParameterIds.h"
#include "format/vst3/KVSVST3ControllerWrapper.h"

using namespace Steinberg;

namespace Korvalis {

KVSVST3EditorWrapper::KVSVST3EditorWrapper(KVSVST3ControllerWrapper* controllerWrapper,
                                           KVSProductEditorFactory makeEditor)
    : KVSVSTGUIEditorWrapperV4_PresetBar(controllerWrapper, makeEditor) {
    if (controllerWrapper) {
        setHostData(controllerWrapper->getPresetManager());
        setController(controllerWrapper->getParametersController());
    }
    pushControllerValues();
}

KVSVST3EditorWrapper::~KVSVST3EditorWrapper() {
    // Released mid-drag without being removed: the host's end edit goes through this level's hook.
    endOpenGestures();
}

KVSVST3ControllerWrapper* KVSVST3EditorWrapper::vst3Controller() const {
    return static_cast<KVSVST3ControllerWrapper*>(controller);
}

void KVSVST3EditorWrapper::pushControllerValues() {
    if (!controller)
        return;
    for (int id = 0; id < kNumParameters; ++id)
        parameterChanged(id, controller->getParamNormalized(static_cast<Vst::ParamID>(id)));
}

bool PLUGIN_API KVSVST3EditorWrapper::open(void* parent, const VSTGUI::PlatformType& platformType) {
    // Closing makes the bar forget its preset manager, and a host may attach the same view again.
    if (KVSVST3ControllerWrapper* c = vst3Controller())
        setHostData(c->getPresetManager());
    const bool opened = KVSVSTGUIEditorWrapperV4_PresetBar::open(parent, platformType);
    pushControllerValues();
    return opened;
}

void KVSVST3EditorWrapper::sendEditorEdit(int tag, double value, bool insideGesture) {
    // The host records edits only of parameters it knows; notices stay on the product side. A step
    // of an open gesture goes without a bracket of its own.
    if (KVSVST3ControllerWrapper* c = vst3Controller())
        c->sendEdit(tag, value, !insideGesture);
}

bool KVSVST3EditorWrapper::heldByHost(int tag, double& value) {
    KVSVST3ControllerWrapper* c = vst3Controller();
    if (!c || !c->isHostEdit(tag))
        return false;
    value = c->getParamNormalized(static_cast<Vst::ParamID>(tag));
    return true;
}

void KVSVST3EditorWrapper::beginHostGesture(int tag) {
    if (KVSVST3ControllerWrapper* c = vst3Controller())
        c->beginGesture(tag);
}

void KVSVST3EditorWrapper::endHostGesture(int tag) {
    if (KVSVST3ControllerWrapper* c = vst3Controller())
        c->endGesture(tag);
}

void KVSVST3EditorWrapper::idle() {
    KVSVSTGUIEditorWrapperV4_PresetBar::idle();
    KVSVST3ControllerWrapper* c = vst3Controller();
    if (!c)
        return;
    if (KVSBaseParametersController* product = c->getParametersController())
        product->idle();
    c->watchdogTick();
}

} // namespace Korvalis
