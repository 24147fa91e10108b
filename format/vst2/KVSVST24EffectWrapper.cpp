/*
 * Adapts the product's effect and controller to the VST 2.4 AudioEffectX interface. Host calls on
 * any thread store parameter values in the exchange. The audio thread takes pending changes and
 * controller messages at the start of each block and publishes output values at its end. The
 * editor idle (effEditIdle) delivers controller-side changes and processor messages to the product
 * controller, and the editor wrapper carries values into the view. The constructor builds the
 * master controller, preset manager, product controller, host link and product effect in that
 * order, and release takes them down again, also after a failed construction.
 */
#include "format/vst2/KVSVST24EffectWrapper.h"

#include "core/KVSHostDenormalGuard.h"
#include "core/KVSOstrelController.h"
#include "core/KVSOstrelEffect.h"
#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "core/KVSPresetManager.h"
#include "core/KVSVendor.h"
#include "core/presets/KVSPresetLists.h"
#include "format/vst2/KVSVST24EditorWrapper.h"
#include "format/vst2/KVSVST24MasterAudioEffect.h"
#include "format/vst2/KVSVST24MasterController.h"
#include "format/vst2/sdk/VSTStrings.h"
#include "gui/editor/KVSOstrelEditor.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace {
constexpr const char* kEffectName = "KVS Ostrel";
constexpr const char* kProductDescription = "KVS Ostrel stereo reverb";
constexpr int kLastProgramListIndex = 511;

// Ids outside the exchange, such as the refresh notice, are passed through unsanitised by the
// callers below.
bool isParameterId(int id) {
    return id >= 0 && id < KVSVST24ParameterExchange::kCount;
}
} // namespace

// Passes through to the product's factory, with the engine handed on unchanged.
KVSBaseEditor* KVSVST24EffectWrapper::makeProductEditor(KVSMasterGraphicalEngine* engine) {
    return createProductEditor(engine);
}

KVSVST24EffectWrapper::KVSVST24EffectWrapper(audioMasterCallback audioMaster, EditorFactory makeEditor)
    : AudioEffectX(audioMaster, 1, kNumProgramParameters) {
    try {
        masterController = std::make_unique<KVSVST24MasterController>(this);
        presetManager = masterController->getPresetManager();
        // The controller announces its 45 start values while it is built; the host does not hold the
        // effect yet, so they are stored without reaching the host (hostHoldsEffect is false).
        productController.reset(createProductController(masterController.get()));
        // The master controller gets the product controller only after both exist, since the
        // product controller is built with the master's pointer.
        masterController->setParametersController(productController.get());

        masterAudioEffect = std::make_unique<KVSVST24MasterAudioEffect>(this);
        KVSOstrelEffect* effect = createProductEffect();
        productEffect.reset(effect);
        // The effect reaches the host only through this link, so the link must outlive it; release
        // resets the effect first.
        effect->setHostLink(masterAudioEffect.get());

        if (productEffect->canProcessFloat())
            canProcessReplacing(true);
        if (productEffect->canProcessDouble())
            canDoubleReplacing(true);
        setInitialDelay(productEffect->getLatencySamples());
        setNumInputs(2);
        setNumOutputs(2);
        setUniqueID(static_cast<VstInt32>(CCONST('Q', 'z', '7', 'w')));
        programsAreChunks(true);
        ostrel::vst::copyText(programName, "Default", kVSTProgNameLen - 1);

        // The processor keeps its own start values until the first change.
        for (int id = 0; id < KVSVST24ParameterExchange::kCount; ++id)
            exchange.setStartValue(id, getParameterStartValue(id));
        exchange.clearFlags();

        editorWrapper = new KVSVST24EditorWrapper(this, makeEditor);
        setEditor(editorWrapper);

        // The reset comes last, after latency, channel counts and flags are set.
        productEffect->reset();
    } catch (...) {
        // release copes with a partly built object because each step checks or resets its own
        // pointer; the exception then goes on to the caller.
        release();
        throw;
    }
    // Set only after every step succeeded; setParameterAutomated sends nothing to the host before
    // this.
    constructed = true;
}

KVSVST24EffectWrapper::~KVSVST24EffectWrapper() {
    release();
}

void KVSVST24EffectWrapper::release() {
    // The view goes first: its editors hold the product controller and the preset manager. The
    // editor object itself stays with the base until the end.
    if (editorWrapper)
        editorWrapper->close();
    productEffect.reset();
    productController.reset();
    if (masterController)
        masterController->setParametersController(nullptr);
    // The preset manager belongs to the master controller, so this pointer is cleared before the
    // owner goes.
    presetManager = nullptr;
    masterController.reset();
    masterAudioEffect.reset();
}

KVSBaseParametersController* KVSVST24EffectWrapper::getProductController() {
    return productController.get();
}

VstIntPtr KVSVST24EffectWrapper::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                            float opt) {
    // The editor's idle is the user-interface thread's regular turn.
    if (opcode == effEditIdle)
        deliverHostChanges();
    return AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
}

// ---- lifecycle -------------------------------------------------------------------------------

void KVSVST24EffectWrapper::suspend() {
    if (productEffect)
        productEffect->reset();
}

void KVSVST24EffectWrapper::resume() {
    if (productEffect)
        productEffect->reset();
}

void KVSVST24EffectWrapper::setSampleRate(float rate) {
    // A rate that is no number of samples per second leaves everything as it was.
    if (!std::isfinite(rate) || rate <= 0.0f)
        return;
    AudioEffectX::setSampleRate(rate);
    if (!productEffect)
        return;
    productEffect->setSampleRate(rate);
    // Latency is read again because the effect may report a different value at the new rate.
    setInitialDelay(productEffect->getLatencySamples());
    noTail(true);
}

// ---- audio -----------------------------------------------------------------------------------

void KVSVST24EffectWrapper::processReplacing(float** inputs, float** outputs, VstInt32 frames) {
    process(inputs, outputs, frames);
}

void KVSVST24EffectWrapper::processDoubleReplacing(double** inputs, double** outputs, VstInt32 frames) {
    process(inputs, outputs, frames);
}

template <class Sample>
void KVSVST24EffectWrapper::process(Sample** inputs, Sample** outputs, VstInt32 frames) {
    // The guard spans the whole block, including the change intake and output publishing.
    KVSHostDenormalGuard denormals;
    // Changes are taken before the checks, so even a zero-frame block or null buffers empty the
    // queues.
    applyProcessorChanges();
    if (!productEffect || frames <= 0 || !inputs || !outputs || !inputs[0] || !outputs[0])
        return;
    if constexpr (std::is_same_v<Sample, float>)
        productEffect->processFloat(inputs, outputs, frames);
    else
        productEffect->processDouble(inputs, outputs, frames);
    publishOutputs();
}

void KVSVST24EffectWrapper::publishOutputs() {
    for (int id = 0; id < KVSVST24ParameterExchange::kCount; ++id) {
        // Only output-flagged parameters are published; a false answer from the effect leaves the
        // last published value in place.
        if (!(getParameterFlags(id) & kParamFlagOutput))
            continue;
        double value = 0.0;
        if (productEffect->getOutputParameter(id, &value))
            exchange.publishOutput(id, value);
    }
}

void KVSVST24EffectWrapper::applyProcessorChanges() {
    if (!productEffect)
        return;
    // Parameter changes are applied before the controller's message, so a message sees the new
    // values.
    exchange.takeProcessorChanges([this](int id, double value) { productEffect->setParameter(id, value); });
    toProcessor.take(
        [this](const void* data, int size) { productEffect->receiveControllerData(data, size); });
}

// ---- parameters ------------------------------------------------------------------------------

void KVSVST24EffectWrapper::setParameter(VstInt32 index, float value) {
    exchange.setHostValue(index, value, true);
}

float KVSVST24EffectWrapper::getParameter(VstInt32 index) {
    return exchange.hostValue(index);
}

void KVSVST24EffectWrapper::setParameterAutomated(VstInt32 index, float value) {
    setParameterFromPlugin(index, value);
    if (!constructed)
        return;
    // The host gets the value the exchange kept, which is the sanitised one for valid ids and the
    // raw value otherwise.
    const float sent = isParameterId(index) ? exchange.hostValue(index) : value;
    callHost(audioMasterAutomate, index, 0, nullptr, sent);
}

void KVSVST24EffectWrapper::setParameterFromPlugin(VstInt32 index, float value) {
    exchange.setHostValue(index, value, false);
    const float taken = isParameterId(index) ? KVSVST24ParameterExchange::sanitise(value) : value;
    // The value is sent to the controller side and the view at once, without waiting for the next
    // idle.
    tellControllerSide(index, taken);
    viewParameterChanged(index, taken);
}

void KVSVST24EffectWrapper::tellControllerSide(int id, float value) {
    KVSVST24MasterController* master = masterController.get();
    // fromHost stays true while the controller handles the change, so a change it sends back
    // through here is not passed to it again; automation also suppresses the call.
    if (master && !master->automating && productController && !master->fromHost) {
        master->fromHost = true;
        productController->parameterChanged(id, value);
        master->fromHost = false;
    }
    // Program-flagged parameters are stored in the preset even when the controller was skipped.
    if (presetManager && (getParameterFlags(id) & kParamFlagProgram))
        presetManager->storeParameter(id, value);
}

void KVSVST24EffectWrapper::deliverHostChanges() {
    exchange.takeControllerChanges([this](int id, float value) { tellControllerSide(id, value); });
    toController.take([this](const void* data, int size) {
        if (productController)
            productController->receiveProcessorData(data, size);
    });
}

void KVSVST24EffectWrapper::viewParameterChanged(int id, double value) {
    if (editorWrapper)
        editorWrapper->viewParameterChanged(id, value);
}

void KVSVST24EffectWrapper::getParameterName(VstInt32 index, char* text) {
    getParameterHostName(index, text);
}

void KVSVST24EffectWrapper::getParameterLabel(VstInt32 index, char* label) {
    getParameterUnit(index, label);
}

void KVSVST24EffectWrapper::getParameterDisplay(VstInt32 index, char* text) {
    if (!isParameterId(index)) {
        // Out-of-range indexes answer an empty text.
        text[0] = 0;
        return;
    }
    ::getParameterDisplay(index, static_cast<double>(exchange.hostValue(index)), text);
}

bool KVSVST24EffectWrapper::canParameterBeAutomated(VstInt32 index) {
    return (getParameterFlags(index) & kParamFlagAutomatable) != 0;
}

bool KVSVST24EffectWrapper::getParameterProperties(VstInt32 index, VstParameterProperties* p) {
    int steps = getParameterStepCount(index);
    // A parameter with no step count is described as if it had 1000 steps.
    if (steps <= 0)
        steps = 1000;
    char shortName[64] = {};
    getParameterHostShortName(index, shortName);
    // The host's label and short label both get the short name.
    ostrel::vst::copyField(p->label, sizeof p->label, shortName);
    ostrel::vst::copyField(p->shortLabel, sizeof p->shortLabel, shortName);
    // One step makes a switch with a step of 1; otherwise the step is 1/steps, so 4 steps give
    // 0.25.
    if (steps == 1) {
        p->flags = kVstParameterIsSwitch | kVstParameterUsesFloatStep;
        p->stepFloat = p->smallStepFloat = p->largeStepFloat = 1.0f;
    } else {
        p->flags = kVstParameterUsesFloatStep;
        p->stepFloat = p->smallStepFloat = p->largeStepFloat = static_cast<float>(1.0 / steps);
    }
    return true;
}

// ---- program ---------------------------------------------------------------------------------

void KVSVST24EffectWrapper::getProgramName(char* name) {
    if (!presetManager) {
        // Without a preset manager, the name set in the constructor ("Default") is answered.
        ostrel::vst::copyText(name, programName, kVSTProgNameLen);
        return;
    }
    const KVSProgram* program = presetManager->currentProgram;
    ostrel::vst::copyText(name, program ? program->name : "current", kVSTProgNameLen);
}

void KVSVST24EffectWrapper::setProgramName(char* name) {
    if (presetManager && presetManager->currentProgram) {
        char* target = presetManager->currentProgram->name;
        // The field is zeroed first, and at most kProgramNameSize - 1 bytes are copied, so the
        // name stays terminated.
        std::memset(target, 0, kProgramNameSize);
        std::memcpy(target, name, strnlen(name, kProgramNameSize - 1));
    }
    // The view is told even when there was no program to rename.
    viewParameterChanged(kParamRefreshAll, 0.0);
}

bool KVSVST24EffectWrapper::getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) {
    if (!presetManager)
        return false;
    text[0] = 0;
    // category is ignored; an index outside 0..511, or one with no entry, answers true with an
    // empty name.
    if (index < 0 || index > kLastProgramListIndex)
        return true;
    if (const KVSPresetEntry* entry = getPresetEntry(0, 0, index))
        ostrel::vst::copyText(text, getPresetEntryName(entry), kVSTProgNameLen);
    return true;
}

// ---- chunk -----------------------------------------------------------------------------------

VstInt32 KVSVST24EffectWrapper::getChunk(void** data, bool isPreset) {
    // Pending host changes are delivered first, so the saved state includes them.
    deliverHostChanges();
    if (!productController)
        return 0;
    // isPreset is ignored; bank and program chunks carry the same state.
    return productController->getState(data);
}

VstInt32 KVSVST24EffectWrapper::setChunk(void* data, VstInt32 byteSize, bool isPreset) {
    // A null buffer or a negative size is refused before anything is touched.
    if (!data || byteSize < 0)
        return -1;
    // What the host set before the chunk arrived is older than the chunk.
    deliverHostChanges();
    if (!productController) {
        // Without a controller the view is still refreshed, yet the chunk is refused.
        setParameterFromPlugin(kParamRefreshAll, 1.0f);
        return -1;
    }
    // The flag spans exactly the restore, so changes the controller makes while restoring can be
    // told apart.
    masterController->restoring = true;
    const bool taken = productController->restoreState(data, byteSize);
    masterController->restoring = false;
    if (!taken)
        return -1;
    // The refresh reaches the controller side and the view, and updateDisplay asks the host to
    // reread names and values.
    setParameterFromPlugin(kParamRefreshAll, 1.0f);
    updateDisplay();
    return 0;
}

// ---- description -----------------------------------------------------------------------------

bool KVSVST24EffectWrapper::setSpeakerArrangement(VstSpeakerArrangement* pluginInput,
                                                  VstSpeakerArrangement* pluginOutput) {
    if (!pluginInput || !pluginOutput)
        return false;
    const int in = pluginInput->numChannels;
    const int out = pluginOutput->numChannels;
    // Mono to mono, mono to stereo and stereo to stereo are accepted; stereo to mono and any other
    // count are refused.
    return (in == 1 && out == 1) || (in == 1 && out == 2) || (in == 2 && out == 2);
}

bool KVSVST24EffectWrapper::getEffectName(char* name) {
    // Each string is cut to the VST field length given for it.
    ostrel::vst::copyText(name, kEffectName, kVSTEffectNameLen);
    return true;
}

bool KVSVST24EffectWrapper::getVendorString(char* text) {
    ostrel::vst::copyText(text, kVendorName, kVSTVendorStrLen);
    return true;
}

bool KVSVST24EffectWrapper::getProductString(char* text) {
    ostrel::vst::copyText(text, kProductDescription, kVSTProductStrLen);
    return true;
}
