/*
 * Sets up this build's host parameters, private-data fields and state chunk. EffectInit publishes
 * the master bypass and one float parameter per automatable id, then ties the bypass and the ids
 * below kNumProgramParameters to their own data-in fields. UpdateParameterNormalizedValue passes
 * host values for those ids to the controller wrapper. ResetFieldData and FreeFieldData construct
 * and destroy field contents in place; processorBlocks tracks the blocks that hold a processor, so
 * each is destroyed at most once and any left are destroyed with this object. The 'All ' chunk
 * stores the product controller's state followed by an eight-byte trailer.
 */
#include "format/aax/KVS_Qz7w_0x010001_AAX_Parameters_Wrapper.h"

#include "core/KVSOstrelController.h"
#include "core/KVSOstrelEffect.h"
#include "core/KVSParameterTable.h"
#include "format/aax/KVSAAXContext.h"
#include "format/aax/KVSAAXTables.h"
#include "format/aax/sdk/AAX_CParameter.h"
#include "format/aax/sdk/AAX_IAutomationDelegate.h"
#include "format/aax/sdk/AAX_SPlugInChunk.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Korvalis {

namespace {
constexpr char kMasterBypassName[] = "Master Bypass";
// Position count given to continuous parameters, which report no step count of their own.
constexpr std::uint32_t kContinuousSteps = 1000;
// The two words behind the product state in chunk 'All '.
constexpr std::int32_t kStateTrailerWord = 0x300000;
// Bytes in the trailer: two four-byte words after the state.
constexpr std::int32_t kStateTrailerSize = 8;
// Length of the local buffer the display text is built in before it is cut to the host's length.
constexpr std::int32_t kDisplayTextSize = 32;

// Always little-endian, whatever the platform: 0x300000 becomes bytes 00 00 30 00.
void writeInt32LE(unsigned char* out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

// Field sizes ResetFieldData insists on.
std::uint32_t requiredSize(AAX_CFieldIndex field) {
    // Zero marks a field this class leaves to the base class.
    switch (field) {
        case kAAXFieldProcessState: return KVSAAXProcessState::kSize;
        case kAAXFieldLatency: return kAAXLatencySize;
        case kAAXFieldLastSampleRate: return kAAXLastSampleRateSize;
        case kAAXFieldProcessor: return kAAXProcessorSize;
        case kAAXFieldMessages: return kAAXMessageExchangeSize;
        default: return 0;
    }
}
} // namespace

KVS_Qz7w_0x010001_AAX_Parameters_Wrapper::KVS_Qz7w_0x010001_AAX_Parameters_Wrapper() {
    // Back link from the controller wrapper to this object; the destructor removes it.
    controllerWrapper.linkEffectParameters(this);
}

KVS_Qz7w_0x010001_AAX_Parameters_Wrapper::KVS_Qz7w_0x010001_AAX_Parameters_Wrapper(
    KVS_AAX_ControllerWrapper::ProductControllerFactory makeController)
    : controllerWrapper(makeController) {
    controllerWrapper.linkEffectParameters(this);
}

KVS_Qz7w_0x010001_AAX_Parameters_Wrapper::~KVS_Qz7w_0x010001_AAX_Parameters_Wrapper() {
    // Processors in blocks the host never freed; only their destructors run here, since the host
    // owns the memory.
    for (void* block : processorBlocks)
        static_cast<KVSOstrelEffect*>(block)->~KVSOstrelEffect();
    processorBlocks.clear();
    controllerWrapper.linkEffectParameters(nullptr);
}

AAX_IEffectParameters* AAX_CALLBACK KVS_Qz7w_0x010001_AAX_Parameters_Wrapper::Create() {
    try {
        return new KVS_Qz7w_0x010001_AAX_Parameters_Wrapper();
    } catch (...) {
        return nullptr;
    }
}

AAX_Result KVS_Qz7w_0x010001_AAX_Parameters_Wrapper::EffectInit() {
    // Two-position discrete parameter under the standard master bypass id.
    auto* bypass = new AAX_CParameter<bool>(cDefaultMasterBypassID, kMasterBypassName, false,
                                            AAX_CBinaryTaperDelegate<bool>(),
                                            AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true);
    bypass->SetNumberOfSteps(2);
    bypass->SetType(AAX_eParameterType_Discrete);
    parameterManager.AddParameter(bypass);

    // Only automatable ids become host parameters. Each uses its identifier as both id and name, a
    // linear 0..1 taper and a two-decimal display, starting at the id's start value.
    for (int id = 0; id < kNumParameters; ++id) {
        if ((getParameterFlags(id) & kParamFlagAutomatable) == 0)
            continue;
        const char* identifier = KVSAAXParameterIds[id];
        auto* parameter = new AAX_CParameter<float>(
            identifier, identifier, static_cast<float>(getParameterStartValue(id)),
            AAX_CLinearTaperDelegate<float>(0.0f, 1.0f), AAX_CNumberDisplayDelegate<float, 2>(), true);
        const int steps = getParameterStepCount(id);
        // A step count of n gives n + 1 positions; e.g. 3 steps make 4 positions: 0, 1/3, 2/3 and
        // 1.
        if (steps >= 1) {
            parameter->SetNumberOfSteps(static_cast<std::uint32_t>(steps) + 1);
            parameter->SetType(AAX_eParameterType_Discrete);
        } else {
            parameter->SetNumberOfSteps(kContinuousSteps);
            parameter->SetType(AAX_eParameterType_Continuous);
        }
        parameterManager.AddParameter(parameter);
    }

    // The bypass and each id below kNumProgramParameters feed their own data-in field, counting up
    // from kAAXFieldFirstParameter; higher ids reach the processor through the process state
    // instead.
    packetDispatcher.RegisterPacket(cDefaultMasterBypassID, kAAXFieldBypass);
    for (int id = 0; id < kNumProgramParameters; ++id)
        packetDispatcher.RegisterPacket(KVSAAXParameterIds[id], kAAXFieldFirstParameter + id);
    return AAX_SUCCESS;
}

int KVS_Qz7w_0x010001_AAX_Parameters_Wrapper::findParameterIndex(AAX_CParamID identifier) {
    // A null identifier matches nothing.
    if (!identifier)
        return -1;
    // Linear search comparing strings, so the cost grows with kNumParameters on every lookup.
    for (int id = 0; id < kNumParameters; ++id)
        if (std::strcmp(KVSAAXParameterIds[id], identifier) == 0)
            return id;
    return -1;
}

AAX_Result KVS_Qz7w_0x010001_AAX_Parameters_Wrapper::GetParameterStringFromValue(
    AAX_CParamID id, double value, char* text, std::int32_t maxLength) const {
    const int index = findParameterIndex(id);
    // Identifiers outside the table, the master bypass's included, are refused before text is
    // checked.
    if (index < 0)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (!text)
        return AAX_ERROR_NULL_OBJECT;
    char display[kDisplayTextSize] = {};
    getParameterDisplay(index, value, display);
    // Cut to maxLength, which may be shorter than the display text.
    AAX_CopyCut(text, maxLength, display);
    return AAX_SUCCESS;
}

AAX_Result
KVS_Qz7w_0x010001_AAX_Parameters_Wrapper::UpdateParameterNormalizedValue(AAX_CParamID id, double value,
                                                                         AAX_EUpdateSource source) {
    // The base call updates the host parameter first; its result is returned whatever follows.
    const AAX_Result result = AAX_CEffectParameters::UpdateParameterNormalizedValue(id, value, source);
    const int index = findParameterIndex(id);
    // Only ids below kNumProgramParameters are forwarded; the bypass and unknown identifiers give
    // -1.
    if (index < 0 || index >= kNumProgramParameters)
        return result;
    // As the host parameter took it: a non-finite value would be saved in the state, which then
    // could not be restored.
    const double taken = clampNormalised(value);
    AAX_IAutomationDelegate* automation = AutomationDelegate();
    bool touched = false;
    // An unspecified source while the host reports the parameter touched is taken as the answer to
    // an edit; if the touch state cannot be read, the update counts as a value the host set.
    if (source == AAX_eUpdateSource_Unspecified && automation &&
        automation->GetTouchState(id, &touched) == AAX_SUCCESS && touched)
        controllerWrapper.receiveHostEcho(index, taken);
    else
        controllerWrapper.receiveHostValue(index, taken);
    return result;
}

void KVS_Qz7w_0x010001_AAX_Parameters_Wrapper::destroyProcessor(void* block) {
    // Only blocks this object built a processor in are destroyed, so an unknown block or a second
    // free does nothing.
    const auto found = std::find(processorBlocks.begin(), processorBlocks.end(), block);
    if (found == processorBlocks.end())
        return;
    processorBlocks.erase(found);
    static_cast<KVSOstrelEffect*>(block)->~KVSOstrelEffect();
}

AAX_Result KVS_Qz7w_0x010001_AAX_Parameters_Wrapper::ResetFieldData(AAX_CFieldIndex field, void* data,
                                                                    std::uint32_t size) {
    const std::uint32_t required = requiredSize(field);
    // Fields with no required size go to the base class.
    if (required == 0)
        return AAX_CEffectParameters::ResetFieldData(field, data, size);
    // The size must match exactly; a block one byte short is refused before anything is
    // constructed in it.
    if (!data || size != required)
        return AAX_ERROR_PORT_ID_OUT_OF_RANGE;

    switch (field) {
        case kAAXFieldProcessState: KVSAAXProcessState::construct(data); break;
        case kAAXFieldLatency: new (data) std::atomic<std::int32_t>(-1); break;
        case kAAXFieldLastSampleRate: *static_cast<float*>(data) = kAAXUnsetValue; break;
        case kAAXFieldMessages: new (data) KVSAAXMessageExchange(); break;
        case kAAXFieldProcessor:
            // A processor already in this block is destroyed first, so a second reset never
            // constructs over a live object.
            destroyProcessor(data);
            try {
                // Reserving first means the push_back below cannot throw, which would otherwise
                // leave a built processor untracked.
                processorBlocks.reserve(processorBlocks.size() + 1);
                new (data) KVSOstrelEffect();
            } catch (...) {
                // Construction failed, so the block holds no processor and stays untracked.
                return AAX_ERROR_PORT_ID_OUT_OF_RANGE;
            }
            processorBlocks.push_back(data);
            break;
        default: break;
    }
    return AAX_SUCCESS;
}

AAX_Result KVS_Qz7w_0x010001_AAX_Parameters_Wrapper::FreeFieldData(AAX_CFieldIndex field, void* data,
                                                                   std::uint32_t /*size*/) {
    // Only field 28 holds an object that needs destroying; every other field, and the size, are
    // ignored.
    if (field == kAAXFieldProcessor)
        destroyProcessor(data);
    return AAX_SUCCESS;
}

// Index 1 is the state chunk; index 0 comes from the base class (see GetChunkIDFromIndex).
AAX_Result KVS_Qz7w_0x010001_AAX_Parameters_Wrapper::GetNumberOfChunks(std::int32_t* count) const {
    if (!count)
        return AAX_ERROR_NULL_OBJECT;
    *count = 2;
    return AAX_SUCCESS;
}

AAX_Result KVS_Qz7w_0x010001_AAX_Parameters_Wrapper::GetChunkIDFromIndex(std::int32_t index,
                                                                         AAX_CTypeID* chunkID) const {
    // Only index 1 is answered here; every other index goes to the base class.
    if (index == 1 && chunkID) {
        *chunkID = kAAXStateChunkId;
        return AAX_SUCCESS;
    }
    return AAX_CEffectParameters::GetChunkIDFromIndex(index, chunkID);
}

int KVS_Qz7w_0x010001_AAX_Parameters_Wrapper::productState(void** data) {
    KVSBaseParametersController* controller = controllerWrapper.getParametersController();
    *data = nullptr;
    // A non-positive size or a null pointer from getState counts as no state.
    const int size = controller ? controller->getState(data) : 0;
    return size > 0 && *data ? size : 0;
}

AAX_Result KVS_Qz7w_0x010001_AAX_Parameters_Wrapper::GetChunkSize(AAX_CTypeID chunkID, std::uint32_t* size) {
    if (chunkID != kAAXStateChunkId)
        return AAX_CEffectParameters::GetChunkSize(chunkID, size);
    if (!size)
        return AAX_ERROR_NULL_OBJECT;
    void* state = nullptr;
    *size = static_cast<std::uint32_t>(productState(&state) + kStateTrailerSize);
    return AAX_SUCCESS;
}

AAX_Result KVS_Qz7w_0x010001_AAX_Parameters_Wrapper::GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) {
    if (chunkID != kAAXStateChunkId)
        return AAX_CEffectParameters::GetChunk(chunkID, chunk);
    if (!chunk)
        return AAX_ERROR_NULL_OBJECT;
    void* state = nullptr;
    // The state is fetched again, so it must not have grown since GetChunkSize.
    const int n = productState(&state);
    // fSize holds the host's capacity on entry; e.g. a 100-byte state needs at least 108.
    if (chunk->fSize < n + kStateTrailerSize)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    // Rewritten to the bytes actually used.
    chunk->fSize = n + kStateTrailerSize;
    if (n > 0)
        std::memcpy(chunk->fData, state, static_cast<std::size_t>(n));
    // The trailer sits right after the state, at offsets n and n + 4.
    writeInt32LE(chunk->fData + n, kStateTrailerWord);
    writeInt32LE(chunk->fData + n + 4, kStateTrailerWord);
    return AAX_SUCCESS;
}

AAX_Result KVS_Qz7w_0x010001_AAX_Parameters_Wrapper::SetChunk(AAX_CTypeID chunkID,
                                                              const AAX_SPlugInChunk* chunk) {
    if (chunkID != kAAXStateChunkId)
        return AAX_CEffectParameters::SetChunk(chunkID, chunk);
    if (!chunk)
        return AAX_ERROR_NULL_OBJECT;
    // Fewer than 12 bytes cannot hold the trailer plus at least four bytes of state.
    if (chunk->fSize < kStateTrailerSize + 4)
        return AAX_ERROR_NOT_INITIALIZED;
    KVSBaseParametersController* controller = controllerWrapper.getParametersController();
    if (!controller)
        return AAX_ERROR_NOT_INITIALIZED;
    // The trailer is dropped without being checked; e.g. 108 bytes hand 100 to the controller.
    const int stateSize = chunk->fSize - kStateTrailerSize;
    bool taken = true;
    // The flag brackets the product call, so the controller wrapper can tell the values it
    // receives meanwhile come from a restore.
    controllerWrapper.setRestoring(true);
    // Only this product's controller reports whether it accepted the state; any other controller's
    // setState counts as taken.
    if (auto* product = dynamic_cast<KVSOstrelController*>(controller))
        taken = product->restoreState(chunk->fData, stateSize);
    else
        controller->setState(chunk->fData, stateSize);
    controllerWrapper.setRestoring(false);
    return taken ? AAX_SUCCESS : AAX_ERROR_INCORRECT_CHUNK_SIZE;
}

} // namespace Korvalis
