#include "format/aax/sdk/AAX_CEffectGUI.h"

AAX_Result AAX_CEffectGUI::Initialize(AAX_IController* hostController,
                                      AAX_IEffectParameters* effectParameters) {
    controller = hostController;
    parameters = effectParameters;
    CreateViewContents();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::Uninitialize() {
    if (viewContainer)
        SetViewContainer(nullptr);
    controller = nullptr;
    parameters = nullptr;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::SetViewContainer(AAX_IViewContainer* container) {
    if (container) {
        viewContainer = container;
        CreateViewContainer();
    } else if (viewContainer) {
        DeleteViewContainer();
        viewContainer = nullptr;
    }
    return AAX_SUCCESS;
}
