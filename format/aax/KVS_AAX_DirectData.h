#pragma once
// The direct-data object of an instance (creation procedure 5). Its timer moves, between the
// controller side and the instance's private data: the processor's latency to the host, the values
// of ids 16..44 waiting for the processor, and one message each way. It writes only the words it
// changes, each one atomic (AAX_IPrivateDataAccess), so nothing the audio thread writes at the same
// time is lost: a pending value it writes is consumed by the audio thread only as written, and
// each message area is written only by the side that finds it free (KVSAAXMessageExchange).
#include "core/KVSParameterIds.h"
#include "format/aax/sdk/AAX_CEffectDirectData.h"

namespace Korvalis {

class KVS_AAX_ControllerWrapper;

class KVS_AAX_DirectData : public AAX_CEffectDirectData {
public:
    KVS_AAX_DirectData();

    // The creation procedure; null when the object cannot be made.
    static AAX_IEffectDirectData* AAX_CALLBACK Create();

protected:
    // AAX_SUCCESS, or the last failing host call's result; a failed read of field 29 ends the call.
    AAX_Result TimerWakeup_PrivateDataAccess(AAX_IPrivateDataAccess* access) override;

private:
    AAX_Result updateLatency(AAX_IPrivateDataAccess& access);
    AAX_Result deliverPendingValues(KVS_AAX_ControllerWrapper& controller, AAX_IPrivateDataAccess& access);
    AAX_Result exchangeMessages(KVS_AAX_ControllerWrapper& controller, AAX_IPrivateDataAccess& access);

    double pendingCopy[kNumParameters];
    std::int32_t latency = -1;
};

} // namespace Korvalis
