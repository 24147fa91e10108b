#pragma once
// The creation procedure of an instance's GUI object (procedure 1 of the description).
#include "format/aax/sdk/AAX.h"

class AAX_IEffectGUI;

namespace Korvalis {

// Null while the build has no editor view: the host then shows its own controls for the
// parameters. The GUI object, once there, opens the editor view, links it with the instance's
// controller wrapper (KVS_AAX_ControllerWrapper::setEditor, through KVSAAXEditorLink) and sends
// the view's edits to KVS_AAX_ControllerWrapper::editFromEditor.
AAX_IEffectGUI* AAX_CALLBACK createAAXGUIObject();

} // namespace Korvalis
