#include "gui/engine/KVSEngineView.h"

#include "gui/engine/KVSBaseControl.h"

KVSEngineView::~KVSEngineView() {
    KVSBaseControl* widget = widget_;
    widget_ = nullptr;
    if (widget) {
        widget->setView(nullptr);
        delete widget;
    }
}

void KVSEngineView::bindWidget(KVSBaseControl* widget) {
    widget_ = widget;
    if (widget)
        widget->setView(this);
}
