/*
 * Implements the controller side of an AAX instance. Edits come from the product controller, the
 * editor view and the host. Each path decides which of the host parameters, product controller,
 * open editor, preset manager and processor queue hears of them. Host echoes of a finished editor
 * batch are wrapped again in begin and end group edits, using the counts countEditorEdit keeps.
 * Values and messages for the processor are staged in atomics and under a mutex for the timer
 * thread to collect.
 */
#include "format/aax/KVS_AAX_ControllerWrapper.h"

#include "core/KVSBaseParametersController.h"
#include "core/KVSOstrelController.h"
#include "core/KVSParameterTable.h"
#include "core/KVSPresetManager.h"
#include "core/KVSSettingsStore.h"
#include "format/aax/KVSAAXEditorLink.h"
#include "format/aax/KVSAAXTables.h"
#include "format/aax/sdk/AAX_IEffectParameters.h"

namespace Korvalis {

namespace {
constexpr int kLastHostPushId = kNumProgramParameters; // ids 0..16 have an identifier to push to

KVSBaseParametersController* makeProductController(KVSMasterController* owner) {
    return createProductController(owner);
}

bool isParameterId(int id) {
    return id >= 0 && id < kNumParameters;
}

bool isProcessorOnlyId(int id) {
    return id >= kNumProgramParameters && id < kNumParameters;
}

// Ids 0..15 are the host's parameters, which the editor's gestures touch.
bool isHostParameterId(int id) {
    return id >= 0 && id < kNumProgramParameters;
}
} // namespace

KVS_AAX_ControllerWrapper::KVS_AAX_ControllerWrapper() : KVS_AAX_ControllerWrapper(makeProductController) {}

KVS_AAX_ControllerWrapper::KVS_AAX_ControllerWrapper(ProductControllerFactory makeController)
    : exchange(std::make_unique<KVSAAXMessageExchange>()) {
    for (int id = 0; id < kNumParameters; ++id) {
        // Every id has a start value and an empty pending slot before the product controller
        // exists, since building it already calls editParameter.
        currentValues[id] = getParameterStartValue(id);
        pendingValues[id].store(kNoValue);
    }
    // The product controller announces its 45 start values while it is built; nothing is linked yet,
    // so they stay here (ids 16..44 wait for the processor) and reach neither host nor program.
    if (makeController)
        productController.reset(makeController(this));
    presetManager.reset(createPresetManager(this));
}

KVS_AAX_ControllerWrapper::~KVS_AAX_ControllerWrapper() {
    productController.reset();
    presetManager.reset();
    exchange.reset();
    editor = nullptr;
}

void KVS_AAX_ControllerWrapper::tellProductController(int id, double value) {
    // The flag stays set during the call so that any editParameter or receiveHostValue it triggers
    // does not call the product controller again. The old value is restored so that nested calls
    // unwind.
    const bool wasInside = inParameterChanged;
    inParameterChanged = true;
    productController->parameterChanged(id, value);
    inParameterChanged = wasInside;
}

void KVS_AAX_ControllerWrapper::queueForProcessor(int id, double value) {
    // Relaxed value store, then release on the flag: the timer's acq_rel exchange of the flag
    // makes the value visible before it reads the slot.
    pendingValues[id].store(value, std::memory_order_relaxed);
    pendingFlag.store(true, std::memory_order_release);
}

void KVS_AAX_ControllerWrapper::editParameter(int id, double value) {
    // Skipped when the product controller is the caller, so it does not hear its own change again.
    if (productController && !inParameterChanged)
        tellProductController(id, value);
    pushToHost(id, value);
    if (id >= kNumProgramParameters) {
        // Zoom stops after the host push: the editor, processor and currentValues never see it.
        if (id == kSettingZoom)
            return;
        if (editor)
            editor->parameterChanged(id, value);
        if (isProcessorOnlyId(id))
            queueForProcessor(id, value);
    }
    if (isParameterId(id))
        currentValues[id] = value;
}

void KVS_AAX_ControllerWrapper::pushToHost(int id, double value, bool touch) {
    // Returning here also skips the preset manager.
    if (id > kLastHostPushId)
        return;
    // The host holds the value of its own echo already: sending it back would echo again.
    if (effectParameters && id >= 0 && id != echoId) {
        const char* identifier = KVSAAXParameterIds[id];
        const double clamped = clampNormalised(value);
        if (restoring) {
            // Untouched: a host records touched changes as the user's (and as automation).
            double held = 0.0;
            // Compared as floats, so values that differ only below single precision count as equal
            // and are not set again.
            if (effectParameters->GetParameterNormalizedValue(identifier, &held) == AAX_SUCCESS &&
                static_cast<float>(held) != static_cast<float>(clamped))
                effectParameters->SetParameterNormalizedValue(identifier, clamped);
        } else {
            if (touch)
                effectParameters->TouchParameter(identifier);
            effectParameters->SetParameterNormalizedValue(identifier, clamped);
            if (touch)
                effectParameters->ReleaseParameter(identifier);
        }
    }
    // Runs whether or not the host push happened, for example when echoId matched or no parameters
    // object is linked.
    if (presetManager && !groupActive && (getParameterFlags(id) & kParamFlagProgram))
        presetManager->storeParameter(id, value);
}

void KVS_AAX_ControllerWrapper::receiveHostValue(int index, double value) {
    if (productController && !inParameterChanged)
        tellProductController(index, value);
    // Unlike pushToHost, this stores into the program even while a group is active.
    if (presetManager && (getParameterFlags(index) & kParamFlagProgram))
        presetManager->storeParameter(index, value);
    if (isParameterId(index))
        currentValues[index] = value;
}

void KVS_AAX_ControllerWrapper::editEcho(int index, double value) {
    // Saved and restored so that nested echoes unwind; while it is set, pushToHost skips only that
    // id.
    const int outer = echoId;
    echoId = index;
    editParameter(index, value);
    echoId = outer;
}

void KVS_AAX_ControllerWrapper::receiveHostEcho(int index, double value) {
    // An echo inside the editor's open batch is already between the editor's own brackets.
    if (groupCounting) {
        ++echoedInGroup;
        editEcho(index, value);
        return;
    }
    // No batch left a limit, so the echo passes without brackets.
    if (groupLimit <= 0) {
        editEcho(index, value);
        return;
    }
    // The first echo after the batch closed opens the host-side group.
    if (hostGroupCount == 0) {
        editParameter(kParamBeginGroup, 1.0);
        editEcho(index, value);
        ++hostGroupCount;
        return;
    }
    if (hostGroupCount < groupLimit) {
        editEcho(index, value);
        ++hostGroupCount;
        return;
    }
    // Echo number groupLimit + 1 closes the group. With a limit of 2, the first echo opens the
    // group, the second counts and the third closes it.
    editEcho(index, value);
    editParameter(kParamEndGroup, 1.0);
    groupLimit = 0;
    groupActive = false;
}

void KVS_AAX_ControllerWrapper::countEditorEdit(int tag) {
    // Every edit counts while the batch is open, including the closing end tag; the begin tag
    // itself resets the count to 0.
    if (groupCounting)
        ++editorGroupCount;
    if (tag == kParamBeginGroup) {
        groupActive = true;
        groupCounting = true;
        editorGroupCount = 0;
        hostGroupCount = 0;
        echoedInGroup = 0;
    } else if (tag == kParamEndGroup) {
        // The index of the last echo still to come: the edits of the batch (the count less the
        // closing 87) less those already echoed, less one.
        groupLimit = editorGroupCount - 2 - echoedInGroup;
        groupCounting = false;
        editorGroupCount = -1;
        // No host-side group will close this one.
        if (groupLimit <= 0)
            groupActive = false;
    }
}

void KVS_AAX_ControllerWrapper::editFromEditor(int tag, double value, bool insideGesture) {
    countEditorEdit(tag);
    // Host parameters go only to the host here; the product controller hears of them when the echo
    // comes back through receiveHostEcho.
    if (isHostParameterId(tag)) {
        // Inside the editor's gesture the host parameter is touched already.
        pushToHost(tag, value, !insideGesture);
        return;
    }
    if (productController)
        tellProductController(tag, value);
    if (tag >= kNumProgramParameters && editor)
        editor->parameterChanged(tag, value);
    if (isProcessorOnlyId(tag)) {
        queueForProcessor(tag, value);
        // Only processor-only ids are stored here; tags at kNumParameters or above are never
        // stored.
        currentValues[tag] = value;
    }
}

bool KVS_AAX_ControllerWrapper::heldByHost(int id, double& value) const {
    return effectParameters && isHostParameterId(id) &&
           effectParameters->GetParameterNormalizedValue(KVSAAXParameterIds[id], &value) == AAX_SUCCESS;
}

void KVS_AAX_ControllerWrapper::beginEditorGesture(int tag) {
    if (effectParameters && isHostParameterId(tag))
        effectParameters->TouchParameter(KVSAAXParameterIds[tag]);
}

void KVS_AAX_ControllerWrapper::endEditorGesture(int tag) {
    if (effectParameters && isHostParameterId(tag))
        effectParameters->ReleaseParameter(KVSAAXParameterIds[tag]);
}

int KVS_AAX_ControllerWrapper::writeSetting(int index, double value) {
    return writeRegistrySetting(index, value);
}

int KVS_AAX_ControllerWrapper::readSetting(int index, double* value) {
    return readRegistrySetting(index, value);
}

bool KVS_AAX_ControllerWrapper::sendToProcessor(const void* data, int size) {
    // Checked before locking, so a rejected message leaves any waiting one in place.
    if (size > KVSAAXMessageExchange::kMessageBytes || size < 0 || (!data && size > 0) || !exchange)
        return false;
    std::lock_guard<std::mutex> lock(messageMutex);
    // Zeroed first so that bytes of a longer earlier message do not trail a shorter one. A size-0
    // call clears the waiting message, since takeMessageForProcessor skips length 0.
    std::memset(outBuffer, 0, sizeof outBuffer);
    if (size > 0)
        std::memcpy(outBuffer, data, static_cast<std::size_t>(size));
    outLength = size;
    return true;
}

KVSBaseEditor* KVS_AAX_ControllerWrapper::getEditor() {
    return editor ? editor->getHostedEditor() : nullptr;
}

double KVS_AAX_ControllerWrapper::currentValue(int id) const {
    return isParameterId(id) ? currentValues[id] : kNoValue;
}

void KVS_AAX_ControllerWrapper::takePendingValues(double (&into)[kNumParameters]) {
    // The flag lets the timer skip the scan when nothing was queued. It is cleared before the
    // slots are read, so a value queued during the scan sets it again and is collected next time.
    if (!pendingFlag.exchange(false, std::memory_order_acq_rel))
        return;
    for (int id = kNumProgramParameters; id < kNumParameters; ++id) {
        const double value = pendingValues[id].exchange(kNoValue, std::memory_order_acq_rel);
        // The exact compare works because kNoValue is stored unchanged into each emptied slot.
        if (value != kNoValue)
            into[id] = value;
    }
}

} // namespace Korvalis
