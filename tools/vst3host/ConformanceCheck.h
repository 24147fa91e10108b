#pragma once
// The general checks of the official VST 3 validator that apply to an audio effect, for a machine
// without it. Run on an instance of its own (the state checks change its values):
// parameters  every parameter is there, its id is valid and unique, it has a title, its step count
//             and default lie in range, its unit exists, its flags go together, at most one is
//             the bypass; indices outside the list are answered, not thrown;
// values      a fresh instance holds each default; each value's text is the same every time, a
//             text read back gives a value with that text, plain and normalised values convert
//             back and forth;
// buses       at least one, each named, audio buses with channels, the same answer every time,
//             an invalid index answered without touching the caller's record;
// states      the component's and the controller's state are taken back as they were saved, the
//             controller takes the component's, and a saved bypass comes back.
// Each finding is one line saying what is wrong; none means the instance passed.
#include "tools/vst3host/VST3Plugin.h"

#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <string>
#include <vector>

namespace ostrel::vst {

class ConformanceCheck {
public:
    explicit ConformanceCheck(VST3Plugin& plugin) : plugin(plugin) {}

    std::vector<std::string> run();

    // The parts, each on its own (a controller or component without the rest of an instance).
    static std::vector<std::string> checkParameters(Steinberg::Vst::IEditController* controller);
    static std::vector<std::string> checkParameterValues(Steinberg::Vst::IEditController* controller);
    static std::vector<std::string> checkBuses(Steinberg::Vst::IComponent* component);
    std::vector<std::string> checkStates();

private:
    VST3Plugin& plugin;
};

} // namespace ostrel::vst
