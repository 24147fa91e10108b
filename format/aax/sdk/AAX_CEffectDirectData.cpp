/*
 * Stores the controller and parameters pointers from Initialize until Uninitialize clears them.
 * Each non-null timer access is forwarded to TimerWakeup_PrivateDataAccess.
 */
#include "format/aax/sdk/AAX_CEffectDirectData.h"

AAX_Result AAX_CEffectDirectData::Initialize(AAX_IController* hostController,
                                             AAX_IEffectParameters* effectParameters) {
    controller = hostController;
    parameters = effectParameters;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectDirectData::Uninitialize() {
    controller = nullptr;
    parameters = nullptr;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectDirectData::TimerWakeup(AAX_IPrivateDataAccess* access) {
    // A null access never reaches the derived hook.
    if (!access)
        return AAX_ERROR_NULL_OBJECT;
    return TimerWakeup_PrivateDataAccess(access);
}
