#pragma once
// The plug-in's direct-data object of one instance, as the host calls it (AAX_CEffectDirectData
// implements it).
#include "format/aax/sdk/AAX.h"

class AAX_IController;
class AAX_IEffectParameters;
class AAX_IPrivateDataAccess;

class AAX_IEffectDirectData {
public:
    virtual ~AAX_IEffectDirectData() {}
    virtual AAX_Result Initialize(AAX_IController* controller, AAX_IEffectParameters* parameters) = 0;
    virtual AAX_Result Uninitialize() = 0;
    // Called periodically on the host's timer thread while the instance exists, possibly while a
    // process call runs.
    virtual AAX_Result TimerWakeup(AAX_IPrivateDataAccess* access) = 0;
};
