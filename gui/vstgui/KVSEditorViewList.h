#pragma once
// The module-wide list of open editor views, in the order they opened. Only the AAX build fills
// it (it links ostrel_gui_vstgui_aax), whose views the module's idle handler idles too; in every
// other build it stays empty and idleAll() does nothing. UI thread only.
#include <vector>

namespace Korvalis {

class KVSVSTGUIEditorWrapperV1;

class KVSEditorViewList {
public:
    // Whether this build fills the list.
    static bool isFilled();
    // An opened view goes to the end of the list.
    static void add(KVSVSTGUIEditorWrapperV1* view);
    // Every entry of a closing view goes; later entries move down.
    static void remove(KVSVSTGUIEditorWrapperV1* view);
    // One idle tick for each listed view, in list order (a view may close another during its tick).
    static void idleAll();
    static const std::vector<KVSVSTGUIEditorWrapperV1*>& views();
};

} // namespace Korvalis
