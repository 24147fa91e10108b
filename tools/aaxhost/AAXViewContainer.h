#pragma once
// The host's view container of one instance's GUI: its type and native window (an X11 window id on
// Linux), every size the plug-in reports for its view, and every parameter click the plug-in
// offers the host first, answered as the test says. Main thread only.
#include "format/aax/sdk/AAX_IViewContainer.h"

#include <string>
#include <vector>

namespace ostrel::vst {

struct ParameterMouseDown {
    std::string parameter;
    std::uint32_t modifiers;
};

class AAXViewContainer : public AAX_IViewContainer {
public:
    AAXViewContainer(std::int32_t type, void* nativeView) : type(type), nativeView(nativeView) {}

    std::int32_t GetType() override { return type; }
    void* GetPtr() override { return nativeView; }
    AAX_Result SetViewSize(const AAX_Point& size) override {
        sizes.push_back(size);
        return AAX_SUCCESS;
    }
    AAX_Result HandleParameterMouseDown(AAX_CParamID parameter, std::uint32_t modifiers) override {
        mouseDowns.push_back({parameter ? parameter : "", modifiers});
        return mouseDownAnswer;
    }

    // Every size the plug-in reported, in order.
    std::vector<AAX_Point> sizes;
    std::vector<ParameterMouseDown> mouseDowns;
    // What HandleParameterMouseDown answers: by default the host leaves the click to the plug-in.
    AAX_Result mouseDownAnswer = AAX_ERROR_UNIMPLEMENTED;

private:
    std::int32_t type;
    void* nativeView;
};

} // namespace ostrel::vst
