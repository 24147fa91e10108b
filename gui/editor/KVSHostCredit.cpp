// Kept in a file of its own: the AAX build compiles it a second time with KVS_AAX_BUILD (target
// ostrel_gui_editor_aax).
#include "gui/editor/KVSHostCredit.h"

const char* getHostCreditText() {
#ifdef KVS_AAX_BUILD
    return "AAX Native by Avid Technology";
#else
    return "VST PlugIn Technology by Steinberg";
#endif
}
