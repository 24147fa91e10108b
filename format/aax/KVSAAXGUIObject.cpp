#include "format/aax/KVSAAXGUIObject.h"

#include "format/aax/KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI.h"
#include "gui/presetbar/KVSPluginVersion.h"

namespace Korvalis {

namespace {
// The configuration menu's version text names this plug-in file.
const bool buildIdentitySet = (setPluginBuildIdentity("12221549", "aax"), true);
} // namespace

AAX_IEffectGUI* AAX_CALLBACK createAAXGUIObject() {
    return KVS_Qz7w_0x010001_KVS_AAXWrapper_GUI::Create();
}

} // namespace Korvalis
