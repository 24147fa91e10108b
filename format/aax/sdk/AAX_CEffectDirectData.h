#pragma once
// The base of an effect's direct-data object: keeps the host's controller and the instance's
// parameters object, and hands the timer's private-data access to TimerWakeup_PrivateDataAccess.
#include "format/aax/sdk/AAX_CHostServices.h"
#include "format/aax/sdk/AAX_IEffectDirectData.h"

class AAX_CEffectDirectData : public AAX_IEffectDirectData {
public:
    AAX_CEffectDirectData() = default;
    AAX_CEffectDirectData(const AAX_CEffectDirectData&) = delete;
    AAX_CEffectDirectData& operator=(const AAX_CEffectDirectData&) = delete;

    AAX_Result Initialize(AAX_IController* controller, AAX_IEffectParameters* parameters) override;
    AAX_Result Uninitialize() override;
    // AAX_ERROR_NULL_OBJECT without an access.
    AAX_Result TimerWakeup(AAX_IPrivateDataAccess* access) override;

protected:
    virtual AAX_Result TimerWakeup_PrivateDataAccess(AAX_IPrivateDataAccess* access) { return AAX_SUCCESS; }

    AAX_IController* GetController() const { return controller; }
    AAX_IEffectParameters* GetEffectParameters() const { return parameters; }

private:
    AAX_IController* controller = nullptr;
    AAX_IEffectParameters* parameters = nullptr;
    AAX_CLiveObject liveObject;
};
