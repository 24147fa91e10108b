#pragma once
// The base of an effect's GUI object: keeps the host's controller, the instance's parameters
// object and the view container the host hands over, and turns the container's arrival and
// departure into CreateViewContainer and DeleteViewContainer; a view just made hears every
// parameter's value (ParameterUpdated). A derived class answers the view size and builds its view
// there.
#include "format/aax/sdk/AAX_CHostServices.h"
#include "format/aax/sdk/AAX_IEffectGUI.h"

class AAX_CEffectGUI : public AAX_IEffectGUI {
public:
    AAX_CEffectGUI() = default;
    AAX_CEffectGUI(const AAX_CEffectGUI&) = delete;
    AAX_CEffectGUI& operator=(const AAX_CEffectGUI&) = delete;

    // Keeps both, then CreateViewContents.
    AAX_Result Initialize(AAX_IController* controller, AAX_IEffectParameters* parameters) override;
    // Takes the view out of its container first.
    AAX_Result Uninitialize() override;
    // A container: kept, then CreateViewContainer and ParameterUpdated for every parameter of the
    // parameters object. Null: DeleteViewContainer for the one held.
    AAX_Result SetViewContainer(AAX_IViewContainer* container) override;

    AAX_Result GetViewSize(AAX_Point* size) const override = 0;
    AAX_Result TimerWakeup() override { return AAX_SUCCESS; }
    AAX_Result ParameterUpdated(AAX_CParamID id) override { return AAX_SUCCESS; }

protected:
    virtual void CreateViewContents() {}
    virtual void CreateViewContainer() = 0;
    virtual void DeleteViewContainer() = 0;

    AAX_IController* GetController() const { return controller; }
    AAX_IEffectParameters* GetEffectParameters() const { return parameters; }
    AAX_IViewContainer* GetViewContainer() const { return viewContainer; }
    // ParameterUpdated for each parameter of the parameters object, in its order.
    void UpdateAllParameters();

private:
    AAX_IController* controller = nullptr;
    AAX_IEffectParameters* parameters = nullptr;
    AAX_IViewContainer* viewContainer = nullptr;
    AAX_CLiveObject liveObject;
};
