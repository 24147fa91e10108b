// Compiled twice: into ostrel_gui_vstgui with the list left empty, and for the AAX build
// (ostrel_gui_vstgui_aax, KVS_AAX_BUILD=1) filling it.
#include "gui/vstgui/KVSEditorViewList.h"

#include "gui/vstgui/KVSVSTGUIEditorWrapperV1.h"

#include <algorithm>

#ifndef KVS_AAX_BUILD
#define KVS_AAX_BUILD 0
#endif

namespace Korvalis {

namespace {
std::vector<KVSVSTGUIEditorWrapperV1*>& list() {
    static std::vector<KVSVSTGUIEditorWrapperV1*> views;
    return views;
}
} // namespace

bool KVSEditorViewList::isFilled() {
    return KVS_AAX_BUILD != 0;
}

void KVSEditorViewList::add(KVSVSTGUIEditorWrapperV1* view) {
    if (isFilled() && view)
        list().push_back(view);
}

void KVSEditorViewList::remove(KVSVSTGUIEditorWrapperV1* view) {
    auto& views = list();
    views.erase(std::remove(views.begin(), views.end(), view), views.end());
}

void KVSEditorViewList::idleAll() {
    auto& views = list();
    for (std::size_t i = 0; i < views.size(); ++i)
        if (views[i])
            views[i]->idle();
}

const std::vector<KVSVSTGUIEditorWrapperV1*>& KVSEditorViewList::views() {
    return list();
}

} // namespace Korvalis
