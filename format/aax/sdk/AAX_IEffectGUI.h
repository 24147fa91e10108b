#pragma once
// The plug-in's GUI object of one instance, as the host calls it (AAX_CEffectGUI implements it).
// The host's user-interface thread.
#include "format/aax/sdk/AAX.h"

class AAX_IController;
class AAX_IEffectParameters;
class AAX_IViewContainer;

class AAX_IEffectGUI {
public:
    virtual ~AAX_IEffectGUI() {}
    virtual AAX_Result Initialize(AAX_IController* controller, AAX_IEffectParameters* parameters) = 0;
    virtual AAX_Result Uninitialize() = 0;
    // A container to show the view in; null takes the view out of the last one.
    virtual AAX_Result SetViewContainer(AAX_IViewContainer* container) = 0;
    virtual AAX_Result GetViewSize(AAX_Point* size) const = 0;
    // The host's periodic GUI timer.
    virtual AAX_Result TimerWakeup() = 0;
    // The host's value of the parameter changed.
    virtual AAX_Result ParameterUpdated(AAX_CParamID id) = 0;
};
