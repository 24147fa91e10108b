/*
 * Implements an instance's parameter side. parameterManager holds the parameters, and every value
 * update marks that parameter dirty in packetDispatcher. GenerateCoefficients sends the dirty
 * packets. State is saved and restored as a single chunk in which chunkParser maps each identifier
 * to its normalized value. numPlugInChanges grows on real value changes and on each chunk load.
 * Initialize must come first, and GetChunkSize must precede GetChunk for the same parameter state.
 */
#include "format/aax/sdk/AAX_CEffectParameters.h"

#include "format/aax/sdk/AAX_IDisplayDelegate.h"
#include "format/aax/sdk/AAX_IParameter.h"
#include "format/aax/sdk/AAX_ITaperDelegate.h"
#include "format/aax/sdk/AAX_SPlugInChunk.h"

#include <cmath>
#include <cstring>

namespace {
constexpr char kControlsChunkName[] = "Complete Controls State";

// A text into a buffer of `capacity` bytes, terminator included.
void copyToBuffer(char* out, std::int32_t capacity, const char* text) {
    // Capacity includes the terminator. A null buffer or a capacity of zero or less writes
    // nothing.
    if (out && capacity > 0)
        AAX_CopyCut(out, capacity - 1, text);
}
} // namespace

AAX_CEffectParameters::AAX_CEffectParameters() = default;

AAX_CEffectParameters::~AAX_CEffectParameters() = default;

AAX_Result AAX_CEffectParameters::Initialize(AAX_IController* hostController,
                                             AAX_IAutomationDelegate* automation) {
    controller = hostController;
    automationDelegate = automation;
    // The manager gets the automation delegate before the dispatcher is handed the manager.
    // EffectInit runs last, with both ready.
    parameterManager.Initialize(automation);
    packetDispatcher.Initialize(hostController, &parameterManager);
    return EffectInit();
}

AAX_Result AAX_CEffectParameters::Uninitialize() {
    // The dispatcher was given the manager, so it is reset before the manager's parameters are
    // removed.
    packetDispatcher.Reset();
    parameterManager.RemoveAllParameters();
    parameterManager.Initialize(nullptr);
    controller = nullptr;
    automationDelegate = nullptr;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfParameters(std::int32_t* count) const {
    if (!count)
        return AAX_ERROR_NULL_OBJECT;
    *count = parameterManager.NumParameters();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex(std::int32_t index, char* id,
                                                          std::int32_t capacity) const {
    const AAX_IParameter* parameter = parameterManager.GetParameter(index);
    // An index with no parameter leaves id untouched.
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    copyToBuffer(id, capacity, parameter->Identifier());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterName(AAX_CParamID id, char* name, std::int32_t capacity) const {
    const AAX_IParameter* parameter = parameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    copyToBuffer(name, capacity, parameter->Name());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNumberOfSteps(AAX_CParamID id, std::int32_t* steps) const {
    return readParameter(
        id, steps, [](const AAX_IParameter& p) { return static_cast<std::int32_t>(p.GetNumberOfSteps()); });
}

AAX_Result AAX_CEffectParameters::GetParameterType(AAX_CParamID id, AAX_EParameterType* type) const {
    return readParameter(id, type, [](const AAX_IParameter& p) { return p.GetType(); });
}

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) const {
    return readParameter(id, automatable, [](const AAX_IParameter& p) { return p.Automatable(); });
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value) const {
    return readParameter(id, value, [](const AAX_IParameter& p) { return p.GetNormalizedDefaultValue(); });
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(AAX_CParamID id, double* value) const {
    return readParameter(id, value, [](const AAX_IParameter& p) { return p.GetNormalizedValue(); });
}

AAX_Result AAX_CEffectParameters::GetParameterStringFromValue(AAX_CParamID id, double value, char* text,
                                                              std::int32_t maxLength) const {
    const AAX_IParameter* parameter = parameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // The id is checked first, so an unknown id with a null text gives
    // AAX_ERROR_INVALID_PARAMETER_ID.
    if (!text)
        return AAX_ERROR_NULL_OBJECT;
    parameter->GetNormalizedValueString(value, maxLength, text);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(AAX_CParamID id, double value) {
    AAX_IParameter* parameter = parameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // Without an automation delegate the value is clamped and applied at once through
    // UpdateParameterNormalizedValue. Otherwise the parameter's SetNormalizedValue takes it.
    if (!automationDelegate)
        return UpdateParameterNormalizedValue(id, AAX_ClampNormalized(value), AAX_eUpdateSource_Unspecified);
    parameter->SetNormalizedValue(value);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::TouchParameter(AAX_CParamID id) {
    AAX_IParameter* parameter = parameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    parameter->Touch();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ReleaseParameter(AAX_CParamID id) {
    AAX_IParameter* parameter = parameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    parameter->Release();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(AAX_CParamID id, double value,
                                                                 AAX_EUpdateSource /*source*/) {
    AAX_IParameter* parameter = parameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    const double before = parameter->GetNormalizedValue();
    parameter->UpdateNormalizedValue(value);
    // The parameter is marked dirty even when its value did not move, and SetDirty's result
    // becomes the call's result.
    const AAX_Result result = packetDispatcher.SetDirty(id);
    // Only a real change counts. For example, updating 0.5 to 0.5 adds nothing to
    // numPlugInChanges.
    if (parameter->GetNormalizedValue() != before)
        ++numPlugInChanges;
    return result;
}

AAX_Result AAX_CEffectParameters::GenerateCoefficients() {
    // Sends the packets that updates marked dirty since the last dispatch.
    return packetDispatcher.Dispatch();
}

AAX_Result AAX_CEffectParameters::GetNumberOfChanges(std::int32_t* changes) const {
    if (!changes)
        return AAX_ERROR_NULL_OBJECT;
    *changes = numPlugInChanges;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ResetFieldData(AAX_CFieldIndex /*field*/, void* data, std::uint32_t size) {
    // A null block or a size of zero is left alone.
    if (data && size > 0)
        std::memset(data, 0, size);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::FreeFieldData(AAX_CFieldIndex /*field*/, void* /*data*/,
                                                std::uint32_t /*size*/) {
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChunks(std::int32_t* count) const {
    if (!count)
        return AAX_ERROR_NULL_OBJECT;
    *count = 1;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(std::int32_t index, AAX_CTypeID* chunkID) const {
    if (!chunkID)
        return AAX_ERROR_NULL_OBJECT;
    // Index 0 is the only chunk, and any other index gets a chunk id of 0.
    if (index != 0) {
        *chunkID = 0;
        return AAX_ERROR_INVALID_CHUNK_INDEX;
    }
    *chunkID = cDefaultChunkID;
    return AAX_SUCCESS;
}

void AAX_CEffectParameters::BuildChunkData() {
    chunkParser.Clear();
    // One record per parameter in manager order. A parameter with an empty identifier is dropped
    // by AddDouble.
    for (std::int32_t i = 0; i < parameterManager.NumParameters(); ++i) {
        const AAX_IParameter* parameter = parameterManager.GetParameter(i);
        chunkParser.AddDouble(parameter->Identifier(), parameter->GetNormalizedValue());
    }
}

AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID chunkID, std::uint32_t* size) {
    if (!size)
        return AAX_ERROR_NULL_OBJECT;
    *size = 0;
    if (chunkID != cDefaultChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    BuildChunkData();
    const std::int32_t bytes = chunkParser.GetChunkDataSize();
    if (bytes < 0)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    // Remembered for GetChunk's check. For example, parameters "a" and "bb" give 4 + (1+1+8) +
    // (1+2+8) = 25.
    controlsChunkSize = bytes;
    *size = static_cast<std::uint32_t>(bytes);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) {
    if (chunkID != cDefaultChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    if (!chunk)
        return AAX_ERROR_NULL_OBJECT;
    BuildChunkData();
    const std::int32_t bytes = chunkParser.GetChunkDataSize();
    // Fails when the rebuilt size differs from the last GetChunkSize answer, when there are no
    // bytes, or when the host's buffer is too small.
    if (bytes != controlsChunkSize || bytes == 0 || chunk->fSize < bytes)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    chunk->fVersion = chunkParser.GetChunkVersion();
    // The version and name are set before GetChunkData fills the data and fSize.
    copyToBuffer(chunk->fName, sizeof chunk->fName, kControlsChunkName);
    return chunkParser.GetChunkData(chunk) ? AAX_SUCCESS : AAX_ERROR_INCORRECT_CHUNK_SIZE;
}

AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) {
    if (chunkID != cDefaultChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    if (!chunk)
        return AAX_ERROR_NULL_OBJECT;
    // A damaged chunk or one of another version leaves every parameter's value unchanged.
    if (!chunkParser.LoadChunk(chunk))
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    for (std::int32_t i = 0; i < parameterManager.NumParameters(); ++i) {
        const AAX_IParameter* parameter = parameterManager.GetParameter(i);
        double value = 0.0;
        // Parameters missing from the chunk, or stored as NaN, keep their values. Others are
        // clamped into the normalized range.
        if (chunkParser.FindDouble(parameter->Identifier(), &value) && !std::isnan(value))
            SetParameterNormalizedValue(parameter->Identifier(), AAX_ClampNormalized(value));
    }
    // Counted once per successful load, even when no value changed.
    ++numPlugInChanges;
    return AAX_SUCCESS;
}
