#pragma once
// The creation procedure of an instance's GUI object (procedure 1 of the description).
#include "format/aax/sdk/AAX.h"

class AAX_IEffectGUI;

namespace Korvalis {

// A KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI; null when it cannot be made (the host then shows its own
// controls for the parameters).
AAX_IEffectGUI* AAX_CALLBACK createAAXGUIObject();

} // namespace Korvalis
