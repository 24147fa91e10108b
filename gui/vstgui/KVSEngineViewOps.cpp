#include "gui/vstgui/KVSEngineViewOps.h"

#include "gui/engine/KVSMasterGraphicalEngine.h"
#include "gui/toolkit/VSTGUIEditorInterface.h"

#include <cstring>

using namespace VSTGUI;

namespace Korvalis {

void setTooltipAttribute(CView& view, const char* text) {
    if (text)
        view.setAttribute(kCViewTooltipAttribute, static_cast<std::uint32_t>(std::strlen(text) + 1), text);
}

CFrame* editorFrameOf(const CControl& control) {
    auto* editor = dynamic_cast<VSTGUIEditorInterface*>(control.getListener());
    return editor ? editor->getFrame() : nullptr;
}

KVSMasterGraphicalEngine* editorEngineOf(const CControl& control) {
    return dynamic_cast<KVSMasterGraphicalEngine*>(control.getListener());
}

} // namespace Korvalis
