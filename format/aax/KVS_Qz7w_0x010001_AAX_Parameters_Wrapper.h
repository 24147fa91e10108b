#pragma once
// The AAX build's parameters object (creation procedure 0): publishes the master bypass and the
// automatable ids as host parameters, feeds ids 0..15 and the bypass to the data-in ports, routes
// the values the host sets to the controller side, formats values for the host,
// builds each instance's private-data blocks and keeps the state in two chunks: 'elck' (the host
// parameters) and 'All ' (the product controller's state followed by two int32 words 0x300000).
#include "format/aax/KVS_AAX_ControllerWrapper.h"
#include "format/aax/sdk/AAX_CEffectParameters.h"

#include <vector>

namespace Korvalis {

class KVS_Qz7w_0x010001_AAX_Parameters_Wrapper : public AAX_CEffectParameters {
public:
    KVS_Qz7w_0x010001_AAX_Parameters_Wrapper();
    // With the product controller the factory makes (tests hand in their own).
    explicit KVS_Qz7w_0x010001_AAX_Parameters_Wrapper(
        KVS_AAX_ControllerWrapper::ProductControllerFactory makeController);
    // Destroys the processors still built in its blocks, then the controller wrapper.
    ~KVS_Qz7w_0x010001_AAX_Parameters_Wrapper() override;

    // The creation procedure; null when the object cannot be made.
    static AAX_IEffectParameters* AAX_CALLBACK Create();

    // The display text of ids 0..44 (at most 31 characters, cut at maxLength);
    // AAX_ERROR_INVALID_PARAMETER_ID for any other identifier, the master bypass's included.
    AAX_Result GetParameterStringFromValue(AAX_CParamID id, double value, char* text,
                                           std::int32_t maxLength) const override;
    // The base behaviour; then every update of ids 0..15 goes to the controller side, clamped to
    // 0..1 (NaN as 0): from source 0 while the host reports the parameter touched as the answer to
    // an edit, any other as a value the host set.
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value,
                                              AAX_EUpdateSource source) override;
    // Fields 25..29 need their exact size (else AAX_ERROR_PORT_ID_OUT_OF_RANGE): 25 the values and
    // the processor's host link, 26 latency -1, 27 the unset rate, 28 a new processor (replacing
    // one built there before), 29 an empty exchange. Any other field is zeroed.
    AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, std::uint32_t size) override;
    // Field 28: the processor built there is destroyed.
    AAX_Result FreeFieldData(AAX_CFieldIndex field, void* data, std::uint32_t size) override;
    AAX_Result GetNumberOfChunks(std::int32_t* count) const override;
    AAX_Result GetChunkIDFromIndex(std::int32_t index, AAX_CTypeID* chunkID) const override;
    AAX_Result GetChunkSize(AAX_CTypeID chunkID, std::uint32_t* size) override;
    // 'All ': AAX_ERROR_INCORRECT_CHUNK_SIZE when the host's chunk holds fewer bytes than the state.
    AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) override;
    // 'All ': below 12 bytes AAX_ERROR_NOT_INITIALIZED; a state the product controller refuses
    // changes nothing and answers AAX_ERROR_INCORRECT_CHUNK_SIZE. The restored values reach the host
    // untouched, and only where it holds others.
    AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) override;

    // The index 0..44 whose identifier this is, -1 for none.
    static int findParameterIndex(AAX_CParamID identifier);

    KVS_AAX_ControllerWrapper& getControllerWrapper() { return controllerWrapper; }

protected:
    AAX_Result EffectInit() override;

private:
    // The product controller's state; 0 bytes without one.
    int productState(void** data);
    // Destroys the processor in the block when one is built there.
    void destroyProcessor(void* block);

    KVS_AAX_ControllerWrapper controllerWrapper;
    std::vector<void*> processorBlocks; // field-28 blocks that hold a processor
};

} // namespace Korvalis
