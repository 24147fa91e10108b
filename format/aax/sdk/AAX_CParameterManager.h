#pragma once
// The host parameters of one effect, in the order they were added; owns them.
#include "format/aax/sdk/AAX.h"

#include <memory>
#include <vector>

class AAX_IAutomationDelegate;
class AAX_IParameter;

class AAX_CParameterManager {
public:
    AAX_CParameterManager();
    ~AAX_CParameterManager();
    AAX_CParameterManager(const AAX_CParameterManager&) = delete;
    AAX_CParameterManager& operator=(const AAX_CParameterManager&) = delete;

    // The delegate every parameter added from here on is given.
    void Initialize(AAX_IAutomationDelegate* automation);
    // Takes the parameter. AAX_ERROR_NULL_OBJECT for none; AAX_ERROR_INVALID_PARAMETER_ID, and the
    // parameter deleted, when one with its identifier is already there.
    AAX_Result AddParameter(AAX_IParameter* parameter);
    void RemoveAllParameters();

    std::int32_t NumParameters() const { return static_cast<std::int32_t>(parameters.size()); }
    // Null outside 0..NumParameters() - 1.
    AAX_IParameter* GetParameter(std::int32_t index) const;
    // Null for a null identifier or one that is not there.
    AAX_IParameter* GetParameterByID(AAX_CParamID identifier) const;

private:
    AAX_IAutomationDelegate* automation = nullptr;
    std::vector<std::unique_ptr<AAX_IParameter>> parameters;
};
