#pragma once
// The plug-in's parameters object of one instance, as the host calls it (AAX_CEffectParameters
// implements it). Non-audio threads.
#include "format/aax/sdk/AAX.h"

class AAX_IAutomationDelegate;
class AAX_IController;
struct AAX_SPlugInChunk;

class AAX_IEffectParameters {
public:
    virtual ~AAX_IEffectParameters() {}

    // Before anything else; the host's objects stay valid until Uninitialize.
    virtual AAX_Result Initialize(AAX_IController* controller, AAX_IAutomationDelegate* automation) = 0;
    virtual AAX_Result Uninitialize() = 0;

    // Parameters. Texts are copied into the caller's buffer of `capacity` bytes, cut to fit.
    virtual AAX_Result GetNumberOfParameters(std::int32_t* count) const = 0;
    virtual AAX_Result GetParameterIDFromIndex(std::int32_t index, char* id, std::int32_t capacity) const = 0;
    virtual AAX_Result GetParameterName(AAX_CParamID id, char* name, std::int32_t capacity) const = 0;
    virtual AAX_Result GetParameterNumberOfSteps(AAX_CParamID id, std::int32_t* steps) const = 0;
    virtual AAX_Result GetParameterType(AAX_CParamID id, AAX_EParameterType* type) const = 0;
    virtual AAX_Result GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) const = 0;
    virtual AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value) const = 0;
    virtual AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* value) const = 0;
    // The text of a value: at most maxLength characters and a terminator into text.
    virtual AAX_Result GetParameterStringFromValue(AAX_CParamID id, double value, char* text,
                                                   std::int32_t maxLength) const = 0;
    // The plug-in's own changes, each a request to the host's automation.
    virtual AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double value) = 0;
    virtual AAX_Result TouchParameter(AAX_CParamID id) = 0;
    virtual AAX_Result ReleaseParameter(AAX_CParamID id) = 0;
    // The host's value of a parameter (its answer to a set request, automation, a control surface).
    virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value,
                                                      AAX_EUpdateSource source) = 0;
    // Posts the packets of changed parameters to their ports (AAX_IController::PostPacket).
    virtual AAX_Result GenerateCoefficients() = 0;
    // How many host changes the parameters have taken.
    virtual AAX_Result GetNumberOfChanges(std::int32_t* changes) const = 0;

    // Private data of the algorithm: see AAX.h for when the host calls these.
    virtual AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, std::uint32_t size) = 0;
    virtual AAX_Result FreeFieldData(AAX_CFieldIndex field, void* data, std::uint32_t size) = 0;

    // State chunks.
    virtual AAX_Result GetNumberOfChunks(std::int32_t* count) const = 0;
    virtual AAX_Result GetChunkIDFromIndex(std::int32_t index, AAX_CTypeID* chunkID) const = 0;
    virtual AAX_Result GetChunkSize(AAX_CTypeID chunkID, std::uint32_t* size) = 0;
    virtual AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) = 0;
    virtual AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) = 0;
};
