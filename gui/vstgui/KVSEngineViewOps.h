#pragma once
// What a toolkit view of the binding finds through its control's listener, the editor view.
#include "gui/toolkit/CControl.h"

class KVSMasterGraphicalEngine;

namespace VSTGUI {
class CFrame;
}

namespace Korvalis {

// The editor view behind a control's listener: its frame and its engine; null when the listener
// is no editor view.
VSTGUI::CFrame* editorFrameOf(const VSTGUI::CControl& control);
KVSMasterGraphicalEngine* editorEngineOf(const VSTGUI::CControl& control);

} // namespace Korvalis
