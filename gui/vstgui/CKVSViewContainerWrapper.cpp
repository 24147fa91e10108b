/*
 * Maps engine container calls onto a toolkit container held by a shared pointer and converts
 * rectangles, colours and bitmaps on the way. addControl makes a toolkit view the first time a
 * widget is shown and adds the existing view again after that. removeControl parks views in the
 * removed list so their widgets survive until they are shown again. Each call checks the container
 * first, so a wrapper made with null does nothing.
 */
#include "gui/vstgui/CKVSViewContainerWrapper.h"

#include "gui/engine/KVSBaseControl.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/toolkit/CControl.h"
#include "gui/vstgui/CKVSBitmap.h"
#include "gui/vstgui/CKVSBitmapWrapper.h"
#include "gui/vstgui/CKVSViewContainer.h"
#include "gui/vstgui/KVSToolkitConversions.h"
#include "gui/vstgui/KVSViewFactory.h"

using namespace VSTGUI;

namespace Korvalis {

namespace {

// removeControl and hasControl know only the widgets of these kinds.
bool isRemovableKind(int kind) {
    return kind >= 2 && kind <= 13;
}

} // namespace

CKVSViewContainerWrapper::CKVSViewContainerWrapper(CKVSViewContainer* container, IControlListener* listener,
                                                   KVSMasterGraphicalEngine* engine)
    : container(owned(container)), listener(listener), engine(engine) {}

CKVSViewContainerWrapper::~CKVSViewContainerWrapper() {
    if (container) {
        // Clears only widgets whose parent is still this wrapper, so a widget moved to another
        // container keeps its new parent.
        for (std::size_t i = 0; i < container->getNbViews(); ++i) {
            auto* view = dynamic_cast<KVSEngineView*>(container->getView(i));
            KVSBaseControl* widget = view ? view->getWidget() : nullptr;
            if (widget && widget->getParentContainer() == this)
                widget->setParentContainer(nullptr);
        }
    }
    // Releasing the parked views drops the last reference of any view never shown again, which
    // destroys it together with the widget it owns.
    removed.clear();
    container = nullptr;
}

void CKVSViewContainerWrapper::setViewSize(const KVSRect& rect) {
    if (!container)
        return;
    // Resizes and invalidates, then sets the mouseable area to the same rectangle so the container
    // answers presses over its whole new size.
    container->setViewSize(toCRect(rect), true);
    container->setMouseableArea(toCRect(rect));
    container->setDirty(true);
}

void CKVSViewContainerWrapper::getViewSize(KVSRect* out) {
    if (container && out)
        *out = toKVSRect(container->getViewSize());
}

void CKVSViewContainerWrapper::setBackground(KVSBitmap* bitmap) {
    if (container && bitmap)
        container->setBackground(toolkitBitmapOf(bitmap));
}

void CKVSViewContainerWrapper::setBackgroundImage(KVSImageId id) {
    if (!container)
        return;
    // The bitmap starts with one reference, held by image. setBackground adds the container's
    // reference, and leaving the function drops image's, so the count ends at one.
    auto image = owned(new CKVSBitmap(id));
    container->setBackground(image.get());
}

void CKVSViewContainerWrapper::setBackgroundColour(KVSColour colour) {
    if (container)
        container->setBackgroundColor(toCColor(colour));
}

void CKVSViewContainerWrapper::setAlphaValue(float alpha) {
    if (container)
        container->setAlphaValue(alpha);
}

void CKVSViewContainerWrapper::setMouseEnabled(bool enabled) {
    if (container)
        container->setMouseEnabled(enabled);
}

void CKVSViewContainerWrapper::setMouseableArea(const KVSRect& rect) {
    if (container)
        container->setMouseableArea(toCRect(rect));
}

bool CKVSViewContainerWrapper::isAttached() {
    return container && container->isAttached();
}

void CKVSViewContainerWrapper::setRedrawAlways(bool on) {
    // The switch is module-wide, so this changes it for every container; a wrapper without a
    // container leaves it alone.
    if (container)
        CKVSViewContainer::setRedrawAlways(on);
}

bool CKVSViewContainerWrapper::addViewContainer(KVSViewContainer* child) {
    CKVSViewContainer* view = toolkitContainerOf(child);
    if (!container || !view)
        return false;
    // The tree takes a reference of its own; the child's wrapper keeps its one.
    view->remember();
    if (container->addView(view))
        return true;
    // If addView refuses the child, the reference taken for the tree is given back, and the count
    // returns to the wrapper's single one.
    view->forget();
    return false;
}

bool CKVSViewContainerWrapper::addControl(KVSBaseControl* widget) {
    if (!container || !widget)
        return false;
    if (widget->getView()) {
        // Shown again: the view it had keeps its widget. The tree takes a reference of its own.
        if (CView* view = toolkitViewOf(widget)) {
            view->remember();
            if (!container->addView(view))
                view->forget();
            // Once the tree holds the view again, the erase drops the list's reference and leaves
            // the tree's.
            for (auto it = removed.begin(); it != removed.end(); ++it) {
                if (it->get() == view) {
                    removed.erase(it);
                    break;
                }
            }
        }
    } else {
        createControl(this, widget);
    }
    widget->setParentContainer(this);
    container->setDirty(true);
    return true;
}

bool CKVSViewContainerWrapper::removeViewContainer(KVSViewContainer* child) {
    CKVSViewContainer* view = toolkitContainerOf(child);
    if (!container || !view)
        return false;
    // The tree's reference goes; the child's wrapper keeps the container alive.
    return container->removeView(view, true);
}

bool CKVSViewContainerWrapper::removeControl(KVSBaseControl* widget) {
    if (!container || !widget)
        return false;
    // Cuts the parent link before the kind check, so even a widget of a refused kind no longer
    // names this wrapper.
    widget->setParentContainer(nullptr);
    if (!isRemovableKind(widget->getKind()))
        return false;
    CView* view = toolkitViewOf(widget);
    if (!view)
        return false;
    // Taken out but kept: the view still owns its widget, and adding the widget again shows it.
    if (container->isChild(view)) {
        // The list takes its reference before removeView drops the tree's. In the other order the
        // view and its widget could be destroyed in between.
        removed.push_back(shared(view));
        container->removeView(view, true);
    }
    return true;
}

int CKVSViewContainerWrapper::getTagAt(const KVSPoint& point, bool deep) {
    if (!container)
        return -1;
    // With deep the search goes into nested containers; without it only direct children are
    // tested. A hit that is not a control, or no hit, gives -1.
    const GetViewOptions options(deep ? GetViewOptions::kDeep : GetViewOptions::kNone);
    auto* control = dynamic_cast<CControl*>(container->getViewAt(toCPoint(point), options));
    return control ? control->getTag() : -1;
}

bool CKVSViewContainerWrapper::hasViewContainer(KVSViewContainer* child, bool deep) {
    CKVSViewContainer* view = toolkitContainerOf(child);
    return container && view && container->isChild(view, deep);
}

bool CKVSViewContainerWrapper::hasControl(KVSBaseControl* widget, bool deep) {
    if (!container || !widget || !isRemovableKind(widget->getKind()))
        return false;
    CView* view = toolkitViewOf(widget);
    return view && container->isChild(view, deep);
}

CKVSViewContainer* toolkitContainerOf(KVSViewContainer* container) {
    auto* wrapper = dynamic_cast<CKVSViewContainerWrapper*>(container);
    return wrapper ? wrapper->getContainer() : nullptr;
}

} // namespace Korvalis
