// Compiled twice: into ostrel_gui_vstgui with the list left empty, and into
// ostrel_gui_vstgui_listed with OSTREL_LIST_EDITOR_VIEWS=1.
#include "gui/vstgui/KVSEditorViewList.h"

#include "gui/vstgui/KVSVSTGUIEditorWrapperV1.h"

#include <algorithm>

#ifndef OSTREL_LIST_EDITOR_VIEWS
#define OSTREL_LIST_EDITOR_VIEWS 0
#endif

namespace Korvalis {

namespace {
std::vector<KVSVSTGUIEditorWrapperV1*>& list() {
    static std::vector<KVSVSTGUIEditorWrapperV1*> views;
    return views;
}
} // namespace

bool KVSEditorViewList::isFilled() {
    return OSTREL_LIST_EDITOR_VIEWS != 0;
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
