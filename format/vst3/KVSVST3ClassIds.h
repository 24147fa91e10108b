#pragma once
// The two class ids of the VST 3 plug-in. Hosts store them in projects: never change them.
#include "pluginterfaces/base/funknown.h"

namespace Korvalis {

inline const Steinberg::FUID kVST3ProcessorClassId(0xDA56C4BE, 0x5093468A, 0x8698E6EF, 0x351CBC86);
inline const Steinberg::FUID kVST3ControllerClassId(0x7A8A3C50, 0x4ADA4D39, 0xB75B1E8A, 0xA8B1BC3A);

} // namespace Korvalis
