/*
 * Keeps the host's pointers and turns view-container changes into the derived class's create and
 * delete hooks. Each new container is followed by one ParameterUpdated per parameter.
 */
#include "format/aax/sdk/AAX_CEffectGUI.h"

#include "format/aax/sdk/AAX_IEffectParameters.h"

#include <cstring>

namespace {
// Room for any identifier: one cut to fit would name another parameter.
constexpr std::int32_t kIdentifierCapacity = 256;
} // namespace

AAX_Result AAX_CEffectGUI::Initialize(AAX_IController* hostController,
                                      AAX_IEffectParameters* effectParameters) {
    controller = hostController;
    parameters = effectParameters;
    CreateViewContents();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::Uninitialize() {
    // Goes through SetViewContainer so the derived DeleteViewContainer runs while the pointers are
    // still set.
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
        // Runs after CreateViewContainer, so the view just built receives every current value.
        UpdateAllParameters();
    } else if (viewContainer) {
        DeleteViewContainer();
        viewContainer = nullptr;
    }
    return AAX_SUCCESS;
}

void AAX_CEffectGUI::UpdateAllParameters() {
    std::int32_t count = 0;
    if (!parameters || parameters->GetNumberOfParameters(&count) != AAX_SUCCESS)
        return;
    for (std::int32_t i = 0; i < count; ++i) {
        char id[kIdentifierCapacity] = {};
        // An identifier that reaches the buffer's end may have been cut, so it is skipped instead
        // of being sent under another parameter's name.
        if (parameters->GetParameterIDFromIndex(i, id, kIdentifierCapacity) == AAX_SUCCESS &&
            std::strlen(id) + 1 < sizeof id)
            ParameterUpdated(id);
    }
}
