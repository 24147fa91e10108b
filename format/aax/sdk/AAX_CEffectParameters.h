#pragma once
// The base of an effect's parameters object: the parameter manager, the packet dispatcher that
// feeds the data-in ports, the host's controller and automation delegate, and the controls chunk
// 'elck' (every host parameter's normalised value by identifier, AAX_CChunkDataParser's layout).
// A derived class adds its parameters and packets in EffectInit.
#include "format/aax/sdk/AAX_CChunkDataParser.h"
#include "format/aax/sdk/AAX_CHostServices.h"
#include "format/aax/sdk/AAX_CPacketDispatcher.h"
#include "format/aax/sdk/AAX_CParameterManager.h"
#include "format/aax/sdk/AAX_IEffectParameters.h"
#include "format/aax/sdk/AAX_IParameter.h"

// The identifier of the effect's master bypass parameter.
inline constexpr char cDefaultMasterBypassID[] = "MasterBypassID";

class AAX_CEffectParameters : public AAX_IEffectParameters {
public:
    static constexpr AAX_CTypeID cDefaultChunkID = AAX_FourCharCode("elck");

    AAX_CEffectParameters();
    ~AAX_CEffectParameters() override;
    AAX_CEffectParameters(const AAX_CEffectParameters&) = delete;
    AAX_CEffectParameters& operator=(const AAX_CEffectParameters&) = delete;

    // Keeps the host's objects, then EffectInit; its result is the answer.
    AAX_Result Initialize(AAX_IController* controller, AAX_IAutomationDelegate* automation) override;
    // Removes the parameters and packets and forgets the host's objects.
    AAX_Result Uninitialize() override;

    AAX_Result GetNumberOfParameters(std::int32_t* count) const override;
    AAX_Result GetParameterIDFromIndex(std::int32_t index, char* id, std::int32_t capacity) const override;
    AAX_Result GetParameterName(AAX_CParamID id, char* name, std::int32_t capacity) const override;
    AAX_Result GetParameterNumberOfSteps(AAX_CParamID id, std::int32_t* steps) const override;
    AAX_Result GetParameterType(AAX_CParamID id, AAX_EParameterType* type) const override;
    AAX_Result GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) const override;
    AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value) const override;
    AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* value) const override;
    // The parameter's display delegate.
    AAX_Result GetParameterStringFromValue(AAX_CParamID id, double value, char* text,
                                           std::int32_t maxLength) const override;
    // A set request to the automation delegate; without one, taken as a host update at once.
    AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double value) override;
    AAX_Result TouchParameter(AAX_CParamID id) override;
    AAX_Result ReleaseParameter(AAX_CParamID id) override;
    // The parameter takes the value, its packets become dirty, and a change is counted when the
    // value differs; the result is the dispatcher's (AAX_ERROR_INVALID_PARAMETER_ID for an unknown
    // identifier).
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value,
                                              AAX_EUpdateSource source) override;
    AAX_Result GenerateCoefficients() override;
    AAX_Result GetNumberOfChanges(std::int32_t* changes) const override;

    // Zeroes the block.
    AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, std::uint32_t size) override;
    AAX_Result FreeFieldData(AAX_CFieldIndex field, void* data, std::uint32_t size) override;

    // One chunk, 'elck'.
    AAX_Result GetNumberOfChunks(std::int32_t* count) const override;
    // AAX_ERROR_INVALID_CHUNK_INDEX (id 0) for an index without a chunk.
    AAX_Result GetChunkIDFromIndex(std::int32_t index, AAX_CTypeID* chunkID) const override;
    // 'elck': rebuilt from the current values, its data size answered and kept. Other ids: size 0
    // and AAX_ERROR_INVALID_CHUNK_ID.
    AAX_Result GetChunkSize(AAX_CTypeID chunkID, std::uint32_t* size) override;
    // 'elck': rebuilt and written when its size is the last one answered and not 0 (else
    // AAX_ERROR_INCORRECT_CHUNK_SIZE), as version kChunkVersion named "Complete Controls State".
    AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) override;
    // 'elck': each parameter found in it is set (a set request) to its value within 0..1; a NaN
    // value is skipped. A damaged chunk changes nothing and answers AAX_ERROR_INCORRECT_CHUNK_SIZE.
    AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) override;

protected:
    virtual AAX_Result EffectInit() { return AAX_SUCCESS; }

    AAX_IController* Controller() const { return controller; }
    AAX_IAutomationDelegate* AutomationDelegate() const { return automationDelegate; }
    // The controls chunk's values, from every parameter's current value.
    void BuildChunkData();

    AAX_CParameterManager parameterManager;
    AAX_CPacketDispatcher packetDispatcher;
    AAX_CChunkDataParser chunkParser;
    std::int32_t numPlugInChanges = 0;
    std::int32_t controlsChunkSize = 0; // the last size GetChunkSize answered for 'elck'

private:
    // *out = read(parameter): AAX_ERROR_INVALID_PARAMETER_ID for an unknown identifier,
    // AAX_ERROR_NULL_OBJECT without out.
    template <typename T, typename Read>
    AAX_Result readParameter(AAX_CParamID id, T* out, Read read) const {
        const AAX_IParameter* parameter = parameterManager.GetParameterByID(id);
        if (!parameter)
            return AAX_ERROR_INVALID_PARAMETER_ID;
        if (!out)
            return AAX_ERROR_NULL_OBJECT;
        *out = read(*parameter);
        return AAX_SUCCESS;
    }

    AAX_IController* controller = nullptr;
    AAX_IAutomationDelegate* automationDelegate = nullptr;
    AAX_CLiveObject liveObject;
};
