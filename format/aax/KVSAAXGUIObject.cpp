#include "format/aax/KVSAAXGUIObject.h"

namespace Korvalis {

AAX_IEffectGUI* AAX_CALLBACK createAAXGUIObject() {
    return nullptr;
}

} // namespace Korvalis
