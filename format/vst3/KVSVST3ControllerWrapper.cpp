#include "format/vst3/KVSVST3ControllerWrapper.h"

#include "format/vst3/KVSVST3EditorWrapper.h"
#include "format/vst3/KVSVST3EffectWrapper.h"
#include "format/vst3/KVSVST3Messages.h"
#include "format/vst3/KVSVST3ParameterWrapper.h"
#include "format/vst3/KVSVST3StreamIO.h"
#include "gui/editor/KVSOstrelEditor.h"

#include "core/KVSBaseParametersController.h"
#include "core/KVSOstrelController.h"
#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "core/KVSPresetManager.h"
#include "core/KVSSettingsStore.h"

#include "pluginterfaces/vst/ivstmessage.h"
#include "public.sdk/source/common/memorystream.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace Korvalis {

namespace {
constexpr int kFlagHidden = 0x10;
constexpr int kNameSize = 64;

// The VST 3 flags of a product id (0: not registered). An id that is only stored (1: no name, no
// behaviour, no automation) is hidden, so no host offers it for automation.
int32 hostFlags(int id) {
    const int flagWord = getParameterFlags(id);
    if (flagWord & kFlagHidden)
        return ParameterInfo::kIsHidden;
    if (flagWord & kParamFlagOutput)
        return ParameterInfo::kIsReadOnly;
    if (flagWord & kParamFlagAutomatable)
        return ParameterInfo::kCanAutomate;
    return flagWord != 0 ? ParameterInfo::kIsHidden : 0;
}

bool sameValues(const KVSVST3StatePacket& a, const KVSVST3StatePacket& b) {
    for (int id = 0; id < KVSVST3StatePacket::kValueCount; ++id)
        if (a.values[id] != b.values[id])
            return false;
    return a.bypass == b.bypass;
}
} // namespace

KVSVST3ControllerWrapper::KVSVST3ControllerWrapper() = default;

KVSVST3ControllerWrapper::~KVSVST3ControllerWrapper() {
    destroyProductObjects();
}

void KVSVST3ControllerWrapper::destroyProductObjects() {
    productController.reset();
    // Its destructor writes the hints and zoom settings.
    presetManager.reset();
}

void KVSVST3ControllerWrapper::registerParameters() {
    for (int id = 0; id < kNumParameters; ++id) {
        const int32 flags = hostFlags(id);
        if (flags == 0)
            continue;
        char title[kNameSize] = {};
        char shortTitle[kNameSize] = {};
        char unitText[kNameSize] = {};
        getParameterHostName(id, title);
        getParameterHostShortName(id, shortTitle);
        getParameterUnit(id, unitText);
        parameters.addParameter(new KVSVST3ParameterWrapper(static_cast<ParamID>(id), title, shortTitle,
                                                            unitText, flags, getParameterStartValue(id),
                                                            getParameterStepCount(id)));
    }
    parameters.addParameter(
        new KVSVST3ParameterWrapper(kParamBypass, "Bypass", "Bypass", "",
                                    ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass, 0.0, 1));
    parameters.addParameter(new KVSVST3ParameterWrapper(kParamHeartbeat, "Processing", "Processing", "",
                                                        ParameterInfo::kIsReadOnly, 0.0, 0));
}

tresult PLUGIN_API KVSVST3ControllerWrapper::initialize(FUnknown* context) {
    const tresult result = EditControllerEx1::initialize(context);
    if (result != kResultOk)
        return result;
    editing = false;
    try {
        registerParameters();
        lastHeartbeat = 0.0;
        previousHeartbeat = 0.0;
        stallCount = 0;
        // The product controller announces its start values at once, before the manager exists.
        productController.reset(createProductController(this));
        presetManager.reset(createPresetManager(this));
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
    return kResultOk;
}

tresult PLUGIN_API KVSVST3ControllerWrapper::terminate() {
    destroyProductObjects();
    return EditControllerEx1::terminate();
}

tresult PLUGIN_API KVSVST3ControllerWrapper::getParameterInfo(int32 paramIndex, ParameterInfo& info) {
    // The SDK's container throws for an index out of range: a host gets an answer instead.
    if (paramIndex < 0 || paramIndex >= parameters.getParameterCount())
        return kInvalidArgument;
    return EditControllerEx1::getParameterInfo(paramIndex, info);
}

// Likewise the SDK's unit list.
tresult PLUGIN_API KVSVST3ControllerWrapper::getUnitInfo(int32 unitIndex, UnitInfo& info) {
    if (unitIndex < 0 || unitIndex >= getUnitCount())
        return kInvalidArgument;
    return EditControllerEx1::getUnitInfo(unitIndex, info);
}

tresult PLUGIN_API KVSVST3ControllerWrapper::setParamNormalized(ParamID tag, ParamValue given) {
    const int id = static_cast<int>(tag);
    const int flagWord = getParameterFlags(id);
    // A non-finite value of a parameter the host sees would reach the saved state, which could then
    // not be restored. Notices and settings carry values of their own (the zoom factor goes past 1).
    const bool hostSees = hostFlags(id) != 0 || id == kParamBypass || id == kParamHeartbeat;
    const double value = hostSees ? clampNormalised(given) : given;
    tresult result = kResultOk;
    if ((hostFlags(id) & (ParameterInfo::kCanAutomate | ParameterInfo::kIsHidden)) || id == kParamBypass) {
        Parameter* parameter = getParameterObject(tag);
        if (parameter)
            parameter->setNormalized(value);
        else
            result = kResultFalse;
    }
    if (id == kParamHeartbeat) {
        lastHeartbeat = value;
        return result;
    }
    if (productController)
        productController->parameterChanged(id, value);
    if (presetManager) {
        if (flagWord & kParamFlagProgram)
            presetManager->storeParameter(id, value);
        if (id == kParamBypass)
            presetManager->bypass = bypassFromValue(value);
    }
    notifyEditors(id, value);
    return result;
}

bool KVSVST3ControllerWrapper::isHostEdit(int id) {
    // Only ids the host knows as parameters are edits for the host; notices stay inside.
    return id >= 0 && ((getParameterFlags(id) & kParamFlagAutomatable) || id == kParamBypass) &&
           getParameterObject(static_cast<ParamID>(id));
}

void KVSVST3ControllerWrapper::editParameter(int id, double value) {
    if (editing)
        return;
    editing = true;
    // A restored state is not the user's doing: its values are only taken in (setState passes them
    // on afterwards).
    if (restoringState)
        setParamNormalized(static_cast<ParamID>(id), keepPrecision(id, value));
    else
        sendEdit(id, value);
    editing = false;
}

void KVSVST3ControllerWrapper::sendEdit(int id, double value, bool bracketed) {
    const ParamID tag = static_cast<ParamID>(id);
    if (isHostEdit(id)) {
        if (bracketed)
            beginEdit(tag);
        setParamNormalized(tag, value);
        performEdit(tag, value);
        if (bracketed)
            endEdit(tag);
    } else {
        setParamNormalized(tag, value);
    }
}

void KVSVST3ControllerWrapper::beginGesture(int id) {
    if (isHostEdit(id))
        beginEdit(static_cast<ParamID>(id));
}

void KVSVST3ControllerWrapper::endGesture(int id) {
    if (isHostEdit(id))
        endEdit(static_cast<ParamID>(id));
}

double KVSVST3ControllerWrapper::keepPrecision(int id, double value) {
    // Programs hold floats; the processor's state the host gave just before holds doubles. Where
    // both say the same, the double stays, so a saved project comes back exactly as it was.
    if (!(getParameterFlags(id) & kParamFlagProgram) || value != double(float(value)))
        return value;
    const Parameter* parameter = id >= 0 ? getParameterObject(static_cast<ParamID>(id)) : nullptr;
    if (!parameter)
        return value;
    const double current = parameter->getNormalized();
    return float(current) == float(value) ? current : value;
}

int KVSVST3ControllerWrapper::writeSetting(int index, double value) {
    return writeRegistrySetting(index, value);
}

int KVSVST3ControllerWrapper::readSetting(int index, double* value) {
    return readRegistrySetting(index, value);
}

bool KVSVST3ControllerWrapper::sendToProcessor(const void* data, int size) {
    return sendByteMessage(*this, kControllerToProcessorMessage, kControllerDataAttribute, data, size);
}

tresult PLUGIN_API KVSVST3ControllerWrapper::notify(IMessage* message) {
    if (!message)
        return kInvalidArgument;
    const void* data = nullptr;
    uint32 size = 0;
    if (readByteMessage(message, kProcessorToControllerMessage, kProcessorDataAttribute, data, size)) {
        const bool taken = productController && size <= static_cast<uint32>(INT_MAX) &&
                           productController->receiveProcessorData(data, static_cast<int>(size));
        return taken ? kResultOk : kResultFalse;
    }
    if (readByteMessage(message, kProcessorRestoredMessage, kRestoredValuesAttribute, data, size)) {
        takeRestoredProcessorState(data, size);
        return kResultOk;
    }
    return EditControllerEx1::notify(message);
}

bool KVSVST3ControllerWrapper::takeProcessorState(IBStream* state) {
    // Taken as the processor takes it.
    KVSVST3StatePacket packet{};
    const bool complete = readProcessorState(state, packet);

    setParamNormalized(kParamBeginGroup, 1.0);
    if (complete) {
        for (int id = 0; id < KVSVST3StatePacket::kValueCount; ++id)
            if (packet.apply[id])
                setParamNormalized(static_cast<ParamID>(id), packet.values[id]);
        setParamNormalized(kParamBypass, static_cast<double>(bypassFromValue(packet.bypass)));
    }
    setParamNormalized(kParamEndGroup, 1.0);
    return complete;
}

tresult PLUGIN_API KVSVST3ControllerWrapper::setComponentState(IBStream* state) {
    if (!state)
        return kResultOk;
    const KVSVST3StatePacket before = heldValues();
    const bool complete = takeProcessorState(state);
    // The processor may have taken a controller state of ours after this one: what differs from
    // what it holds goes to it again. The host reads the values after this call.
    passOnRestoredValues(before, false);
    return complete ? kResultOk : kResultFalse;
}

tresult PLUGIN_API KVSVST3ControllerWrapper::setState(IBStream* state) {
    if (!state)
        return kResultFalse;
    int64 start = 0;
    int64 end = 0;
    if (state->seek(0, IBStream::kIBSeekSet, &start) != kResultOk ||
        state->seek(0, IBStream::kIBSeekEnd, &end) != kResultOk)
        return kResultFalse;
    const int64 size = end > start ? end - start : start - end;
    // The product reads sizes as int; an empty stream holds no state.
    if (size <= 0 || size > INT_MAX)
        return kResultFalse;
    std::vector<unsigned char> buffer;
    try {
        buffer.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
    if (state->seek(0, IBStream::kIBSeekSet, nullptr) != kResultOk ||
        !readExact(state, buffer.data(), static_cast<int32>(size)))
        return kResultFalse;
    if (!productController)
        return kResultFalse;
    const KVSVST3StatePacket before = heldValues();
    restoringState = true;
    const bool taken = productController->restoreState(buffer.data(), static_cast<int>(size));
    restoringState = false;
    if (taken)
        passOnRestoredValues(before, true);
    // A refused state changed nothing; the host hears so.
    return taken ? kResultOk : kResultFalse;
}

KVSVST3StatePacket KVSVST3ControllerWrapper::heldValues() {
    KVSVST3StatePacket held{};
    for (int id = 0; id < KVSVST3StatePacket::kValueCount; ++id)
        held.values[id] = getParamNormalized(static_cast<ParamID>(id));
    held.bypass = getParamNormalized(kParamBypass);
    return held;
}

void KVSVST3ControllerWrapper::takeRestoredProcessorState(const void* data, uint32 size) {
    const KVSVST3StatePacket before = heldValues();
    MemoryStream state(const_cast<void*>(data), static_cast<TSize>(size));
    takeProcessorState(&state);
    // A host that restored this controller before the processor has read its values already.
    if (controllerRestored && !sameValues(before, heldValues()) && componentHandler)
        componentHandler->restartComponent(kParamValuesChanged);
    controllerRestored = false;
}

void KVSVST3ControllerWrapper::passOnRestoredValues(const KVSVST3StatePacket& before, bool tellHost) {
    constexpr double kKept = -1.0;
    const KVSVST3StatePacket now = heldValues();
    if (sameValues(before, now))
        return;
    controllerRestored = true;
    double state[KVSVST3StatePacket::kValueCount + 1];
    for (int id = 0; id < KVSVST3StatePacket::kValueCount; ++id)
        state[id] = now.values[id] != before.values[id] ? now.values[id] : kKept;
    state[KVSVST3StatePacket::kValueCount] = now.bypass;
    // The host passes on only what it takes as edits; the processor would keep the values of its
    // own, older state.
    sendByteMessage(*this, kRestoredValuesMessage, kRestoredValuesAttribute, state, sizeof state);
    if (tellHost && componentHandler)
        componentHandler->restartComponent(kParamValuesChanged);
}

tresult PLUGIN_API KVSVST3ControllerWrapper::getState(IBStream* state) {
    void* data = nullptr;
    const int size = productController ? productController->getState(&data) : 0;
    if (!state)
        return kResultFalse;
    if (size <= 0 || !data)
        return kResultFalse;
    return writeExact(state, data, size) ? kResultOk : kResultFalse;
}

IPlugView* PLUGIN_API KVSVST3ControllerWrapper::createView(FIDString name) {
    if (!name || std::strcmp(name, ViewType::kEditor) != 0)
        return nullptr;
    try {
        return new KVSVST3EditorWrapper(this, [](KVSMasterGraphicalEngine* engine) -> KVSBaseEditor* {
            return createProductEditor(engine);
        });
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void KVSVST3ControllerWrapper::editorAttached(EditorView* editor) {
    if (auto* view = dynamic_cast<KVSVST3EditorWrapper*>(editor))
        editorList.push_back(view);
}

void KVSVST3ControllerWrapper::editorRemoved(EditorView* editor) {
    auto it = std::find(editorList.begin(), editorList.end(), editor);
    if (it != editorList.end())
        editorList.erase(it);
}

void KVSVST3ControllerWrapper::editorDestroyed(EditorView* editor) {
    editorList.erase(std::remove(editorList.begin(), editorList.end(), editor), editorList.end());
}

KVSBaseEditor* KVSVST3ControllerWrapper::getEditor() {
    for (KVSVST3EditorWrapper* view : editorList)
        if (view)
            return view->getEditor();
    return nullptr;
}

void KVSVST3ControllerWrapper::notifyEditors(int id, double value) {
    // A view may close (and leave the list) while it handles the value.
    for (std::size_t i = 0; i < editorList.size(); ++i)
        if (editorList[i])
            editorList[i]->parameterChanged(id, value);
}

void KVSVST3ControllerWrapper::watchdogTick() {
    if (lastHeartbeat != previousHeartbeat || std::isnan(lastHeartbeat) || std::isnan(previousHeartbeat)) {
        stallCount = 0;
    } else if (++stallCount >= kStallTicks) {
        stallCount = 0;
        if (productController)
            productController->parameterChanged(kParamProcessingStopped, 1.0);
        notifyEditors(kParamProcessingStopped, 1.0);
    }
    previousHeartbeat = lastHeartbeat;
}

} // namespace Korvalis
