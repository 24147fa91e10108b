/*
 * Destroying a view clears the widget's link back first, then deletes the widget, so the widget
 * never refers back to this view while it is being deleted.
 */
#include "gui/engine/KVSEngineView.h"

#include "gui/engine/KVSBaseControl.h"

KVSEngineView::~KVSEngineView() {
    KVSBaseControl* widget = boundWidget;
    boundWidget = nullptr;
    if (widget) {
        widget->setView(nullptr);
        delete widget;
    }
}

void KVSEngineView::bindWidget(KVSBaseControl* widget) {
    boundWidget = widget;
    if (widget)
        widget->setView(this);
}
