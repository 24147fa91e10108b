/*
 * Owns the parameters in a vector of unique pointers and hands out raw pointers that stay valid
 * until RemoveAllParameters or destruction. Lookups by identifier are a linear search with strcmp.
 */
#include "format/aax/sdk/AAX_CParameterManager.h"

#include "format/aax/sdk/AAX_IParameter.h"

#include <cstring>

AAX_CParameterManager::AAX_CParameterManager() = default;

AAX_CParameterManager::~AAX_CParameterManager() = default;

void AAX_CParameterManager::Initialize(AAX_IAutomationDelegate* delegate) {
    automation = delegate;
}

AAX_Result AAX_CParameterManager::AddParameter(AAX_IParameter* parameter) {
    // Taken into ownership before any check, so a rejected duplicate is deleted here instead of
    // being left to the caller.
    std::unique_ptr<AAX_IParameter> owned(parameter);
    if (!owned)
        return AAX_ERROR_NULL_OBJECT;
    if (GetParameterByID(owned->Identifier()))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // Only the delegate that Initialize set before this call is given; parameters added earlier
    // keep the one they got.
    owned->SetAutomationDelegate(automation);
    parameters.push_back(std::move(owned));
    return AAX_SUCCESS;
}

void AAX_CParameterManager::RemoveAllParameters() {
    parameters.clear();
}

AAX_IParameter* AAX_CParameterManager::GetParameter(std::int32_t index) const {
    if (index < 0 || index >= NumParameters())
        return nullptr;
    return parameters[static_cast<std::size_t>(index)].get();
}

AAX_IParameter* AAX_CParameterManager::GetParameterByID(AAX_CParamID identifier) const {
    if (!identifier)
        return nullptr;
    for (const auto& parameter : parameters)
        if (std::strcmp(parameter->Identifier(), identifier) == 0)
            return parameter.get();
    return nullptr;
}
