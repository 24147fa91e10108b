#pragma once
// Engine view operations that every toolkit view of the binding performs alike.
#include "gui/toolkit/CControl.h"
#include "gui/toolkit/IControlListener.h"

class KVSMasterGraphicalEngine;

namespace VSTGUI {
class CFrame;
}

namespace Korvalis {

// A non-null text becomes the view's tooltip attribute (with its terminating zero); null is ignored.
void setTooltipAttribute(VSTGUI::CView& view, const char* text);

// A negative tag is ignored; otherwise the control's listener hears before and after setTag runs.
template <class SetTag>
void changeTag(VSTGUI::CControl& control, int tag, SetTag setTag) {
    if (tag < 0)
        return;
    VSTGUI::IControlListener* listener = control.getListener();
    if (listener)
        listener->controlTagWillChange(&control);
    setTag(tag);
    if (listener)
        listener->controlTagDidChange(&control);
}

// The editor view behind a control's listener: its frame and its engine; null when the listener
// is no editor view.
VSTGUI::CFrame* editorFrameOf(const VSTGUI::CControl& control);
KVSMasterGraphicalEngine* editorEngineOf(const VSTGUI::CControl& control);

} // namespace Korvalis
