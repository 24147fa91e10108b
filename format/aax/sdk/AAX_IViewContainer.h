#pragma once
// The host's window for one instance's editor view.
#include "format/aax/sdk/AAX.h"

class AAX_IViewContainer {
public:
    virtual ~AAX_IViewContainer() {}
    // AAX_EViewContainer_Type.
    virtual std::int32_t GetType() = 0;
    // The native view or window handle.
    virtual void* GetPtr() = 0;
    virtual AAX_Result SetViewSize(const AAX_Point& size) = 0;
    // A click with modifiers (AAX_EModifiers) on a parameter's control, offered to the host first:
    // AAX_SUCCESS when the host took it.
    virtual AAX_Result HandleParameterMouseDown(AAX_CParamID parameter, std::uint32_t modifiers) = 0;
};
