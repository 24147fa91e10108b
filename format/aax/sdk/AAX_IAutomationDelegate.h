#pragma once
// The host's automation of one instance's parameters. A set value is a request: the host answers
// it with UpdateParameterNormalizedValue, at once or later, in the order of the requests.
#include "format/aax/sdk/AAX.h"

class AAX_IAutomationDelegate {
public:
    virtual ~AAX_IAutomationDelegate() {}
    virtual AAX_Result PostTouchRequest(AAX_CParamID parameter) = 0;
    virtual AAX_Result PostSetValueRequest(AAX_CParamID parameter, double normalizedValue) = 0;
    virtual AAX_Result PostReleaseRequest(AAX_CParamID parameter) = 0;
    // Whether the parameter is touched at this moment (between a touch and its release).
    virtual AAX_Result GetTouchState(AAX_CParamID parameter, bool* touched) = 0;
};
