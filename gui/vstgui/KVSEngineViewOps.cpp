/*
 * Casts a control's listener to the editor interface to get the frame, or to the graphical engine
 * to get the engine. Any other listener gives null.
 */
#include "gui/vstgui/KVSEngineViewOps.h"

#include "gui/engine/KVSMasterGraphicalEngine.h"
#include "gui/toolkit/VSTGUIEditorInterface.h"

using namespace VSTGUI;

namespace Korvalis {

CFrame* editorFrameOf(const CControl& control) {
    auto* editor = dynamic_cast<VSTGUIEditorInterface*>(control.getListener());
    return editor ? editor->getFrame() : nullptr;
}

KVSMasterGraphicalEngine* editorEngineOf(const CControl& control) {
    return dynamic_cast<KVSMasterGraphicalEngine*>(control.getListener());
}

} // namespace Korvalis
