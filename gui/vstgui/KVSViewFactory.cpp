#include "gui/vstgui/KVSViewFactory.h"

#include "gui/engine/KVSBaseControl.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/vstgui/CKVSBaseControlWrapper.h"
#include "gui/vstgui/CKVSViewContainer.h"
#include "gui/vstgui/CKVSViewContainerWrapper.h"
#include "gui/vstgui/KVSToolkitConversions.h"

using namespace VSTGUI;

namespace Korvalis {

namespace {

CView* createControlView(CKVSViewContainerWrapper* container, KVSBaseControl* widget) {
    auto* view = new CKVSBaseControlWrapper(widget, container->getListener());
    KVSRect area;
    widget->getMouseableArea(&area);
    view->setMouseableArea(area);
    container->getContainer()->addView(view);
    if (const char* tooltip = widget->getTooltip())
        view->setTooltipText(tooltip);
    return view;
}

} // namespace

bool kindHasView(int kind) {
    return kind >= 1 && kind <= 13;
}

CView* createControl(CKVSViewContainerWrapper* container, KVSBaseControl* widget) {
    if (!container || !container->getContainer() || !widget)
        return nullptr;
    switch (widget->getKind()) {
        case 1:
        case kKindOnOffButton:
        case kKindVerticalSwitch:
        case kKindHorizontalSwitch:
        case kKindKnob:
        case 6:
        case kKindHorizontalSlider:
        case kKindKickButton:
        case 9:
        case kKindCustom: return createControlView(container, widget);
        default:
            // Text labels, text edits and option menus need views of their own classes (not made
            // here); every other kind has no view at all.
            return nullptr;
    }
}

CView* toolkitViewOf(KVSBaseControl* widget) {
    if (!widget || !kindHasView(widget->getKind()))
        return nullptr;
    return dynamic_cast<CView*>(widget->getView());
}

} // namespace Korvalis
