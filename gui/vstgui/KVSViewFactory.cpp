/*
 * Builds the toolkit view for a widget from the widget's kind and appends it to the container's
 * toolkit container. createControl picks one of four creators by kind. Each creator makes a
 * wrapper around the widget, copies the widget's look onto it and adds it last. The generic
 * control, text edit and option menu wrappers also get the container's listener; the text label
 * does not. toolkitViewOf finds a view again through the widget's own getView, gated by
 * kindHasView.
 */
#include "gui/vstgui/KVSViewFactory.h"

#include "gui/engine/KVSBaseControl.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSTextViewSource.h"
#include "gui/vstgui/CKVSBaseControlWrapper.h"
#include "gui/vstgui/CKVSBitmapWrapper.h"
#include "gui/vstgui/CKVSOptionMenuWrapper.h"
#include "gui/vstgui/CKVSTextEditWrapper.h"
#include "gui/vstgui/CKVSTextLabelWrapper.h"
#include "gui/vstgui/CKVSViewContainer.h"
#include "gui/vstgui/CKVSViewContainerWrapper.h"
#include "gui/vstgui/KVSToolkitConversions.h"

using namespace VSTGUI;

namespace Korvalis {

namespace {

CView* createControlView(CKVSViewContainerWrapper* container, KVSBaseControl* widget) {
    // The wrapper carries the container's listener, so the control's value changes are reported
    // through the container.
    auto* view = new CKVSBaseControlWrapper(widget, container->getListener());
    KVSRect area;
    // The mouseable area is read from the widget once, here at creation, and copied onto the view.
    widget->getMouseableArea(&area);
    view->setMouseableArea(area);
    container->getContainer()->addView(view);
    // A widget without a tooltip leaves the view's tooltip as the toolkit sets it.
    if (const char* tooltip = widget->getTooltip())
        view->setTooltipText(tooltip);
    return view;
}

// What both text views take from their widget: tooltip, back colour, text, text colour, font and
// alignment (left, centre or right; any other value keeps the toolkit's).
template <class TextView>
void takeTextLook(TextView* view, KVSBaseControl* widget) {
    view->setTooltipText(widget->getTooltip());
    view->setBackColour(widget->getBackgroundColour());
    // A widget that is no KVSTextViewSource keeps only the tooltip and back colour set above;
    // text, font and alignment stay the toolkit's.
    auto* source = dynamic_cast<KVSTextViewSource*>(widget);
    if (!source)
        return;
    // Qualified so that CTextLabel's own setText runs, whatever the wrapper class does with that
    // name.
    view->VSTGUI::CTextLabel::setText(source->getText());
    view->setFontColour(source->getFontColour());
    view->setFont(source->getFont());
    const int alignment = source->getAlignment();
    if (alignment >= kAlignLeft && alignment <= kAlignRight)
        view->setHoriAlign(toCHoriTxtAlign(alignment));
}

CView* createTextEditView(CKVSViewContainerWrapper* container, KVSBaseControl* widget) {
    auto* view = new CKVSTextEditWrapper(widget, container->getListener());
    takeTextLook(view, widget);
    // Only the text edit takes the inset and style, and again only from a KVSTextViewSource.
    if (auto* source = dynamic_cast<KVSTextViewSource*>(widget)) {
        view->setTextInset(source->getTextInset());
        view->setStyle(source->getStyle());
    }
    container->getContainer()->addView(view);
    return view;
}

CView* createTextLabelView(CKVSViewContainerWrapper* container, KVSBaseControl* widget) {
    // The label is built without a listener, so it has no path to report value changes to the
    // container.
    auto* view = new CKVSTextLabelWrapper(widget);
    takeTextLook(view, widget);
    container->getContainer()->addView(view);
    return view;
}

// The menu's style bits and column length of the toolkit's pop-up menus.
constexpr std::int32_t kOptionMenuStyle = 0x318;
constexpr std::int32_t kOptionMenuItemsPerColumn = 32;

CView* createOptionMenuView(CKVSViewContainerWrapper* container, KVSBaseControl* widget) {
    auto* view =
        new CKVSOptionMenuWrapper(widget, container->getListener(), toolkitBitmapOf(widget->getBitmap()));
    view->setTooltipText(widget->getTooltip());
    view->setNbItemsPerColumn(kOptionMenuItemsPerColumn);
    view->setStyle(kOptionMenuStyle);
    container->getContainer()->addView(view);
    return view;
}

} // namespace

// Checks the number range 1..13 on its own, without the switch in createControl; toolkitViewOf
// uses it as its gate.
bool kindHasView(int kind) {
    return kind >= 1 && kind <= 13;
}

CView* createControl(CKVSViewContainerWrapper* container, KVSBaseControl* widget) {
    // Nothing is made for a null container, a container without a toolkit container or a null
    // widget; the widget is then left unbound.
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
        case kKindTextLabel: return createTextLabelView(container, widget);
        case kKindTextEdit: return createTextEditView(container, widget);
        case kKindOptionMenu: return createOptionMenuView(container, widget);
        default: return nullptr;
    }
}

CView* toolkitViewOf(KVSBaseControl* widget) {
    if (!widget || !kindHasView(widget->getKind()))
        return nullptr;
    // Null when the widget's stored view is not a CView.
    return dynamic_cast<CView*>(widget->getView());
}

} // namespace Korvalis
