// KVSPresetBarEditor: the zoom (button, menu, corner) and the stored zoom.
#include <cmath>
#include <initializer_list>

#include "core/KVSPresetManager.h"
#include "core/KVSZoom.h"
#include "gui/engine/KVSMasterGraphicalEngine.h"
#include "gui/presetbar/KVSPresetBarEditor.h"
#include "gui/presetbar/PresetBarScaleCornerControl.h"

namespace {

// Dragging outward enlarges a little faster than the pointer moves, shrinking a little slower.
constexpr double kGrowFactor = 1.02;
constexpr double kShrinkFactor = 0.9;

// A drag ratio that cannot be had (a drag that started on the frame's edge) changes nothing.
double dragRatio(double now, double start) {
    const double ratio = now / start;
    return std::isfinite(ratio) && start != 0.0 ? ratio : 1.0;
}

} // namespace

void KVSPresetBarEditor::applyZoomControl() {
    PresetBarScaleMenuButton* source = nullptr;
    if (zoomButton && zoomButton->isUserChange())
        source = zoomButton;
    else if (zoomCorner && cornerShown)
        source = zoomCorner;
    if (!source)
        return;
    const double zoom = source->clampZoom();
    // Only a change is applied and stored; a drag keeps its zoom in the manager and leaves the
    // settings file to the end of the drag.
    if (zoom != shownZoom) {
        setZoom(zoom);
        const bool dragging = source == zoomCorner && cornerDragging;
        if (manager && dragging)
            manager->keepZoom(shownZoom);
        else if (manager)
            manager->storeZoom(shownZoom);
        dragZoomKept = dragZoomKept || dragging;
    }
    showZoomLabels();
}

void KVSPresetBarEditor::applyStoredZoom() {
    if (!manager)
        return;
    const double target = getZoomFactor(manager);
    if (target == shownZoom)
        return;
    shownZoom = target;
    setZoom(shownZoom);
    showZoomLabels();
}

void KVSPresetBarEditor::showZoomLabels() {
    if (!manager)
        return;
    for (PresetBarScaleMenuButton* control : {static_cast<PresetBarScaleMenuButton*>(zoomButton),
                                              static_cast<PresetBarScaleMenuButton*>(zoomCorner)}) {
        if (!control)
            continue;
        control->setZoomValue(clampZoom(shownZoom));
        control->redraw(true);
    }
}

void KVSPresetBarEditor::endCornerDrag() {
    cornerDragging = false;
    if (manager && dragZoomKept)
        manager->storeZoom(shownZoom);
    dragZoomKept = false;
}

void KVSPresetBarEditor::serveZoomCorner() {
    if (!cornerOverlay || !view)
        return;
    const KVSPoint p = pointerPosition;
    if (cornerDragging) {
        if (!(pointerButtons & kButtonLeft)) {
            endCornerDrag();
            return;
        }
        const double rx = dragRatio(effectiveZoom * p.x, dragStart.x);
        const double ry = dragRatio(effectiveZoom * p.y + kBarHeight, dragStart.y);
        double d = std::fabs(rx - 1.0) > std::fabs(ry - 1.0) ? rx : ry;
        if (d > 1.0)
            d = 1.0 - (1.0 - d) * kGrowFactor;
        else if (d < 1.0)
            d = 1.0 - (1.0 - d) * kShrinkFactor;
        // A pointer held still reports nothing.
        const double zoom = clampZoom(d * dragStartZoom);
        if (zoomCorner && zoom != zoomCorner->getZoom()) {
            zoomCorner->setZoomValue(zoom);
            zoomCorner->valueChanged();
            zoomCorner->redraw(true);
        }
        return;
    }
    if (zoomCornerRect.contains(p.x, p.y) && !presetMenuOpen && !configMenuOpen) {
        if (!cornerShown) {
            view->addViewContainer(cornerOverlay);
            cornerShown = true;
        }
        if (pointerButtons & kButtonLeft) {
            cornerDragging = true;
            dragStartZoom = effectiveZoom;
            dragStart = KVSPoint{effectiveZoom * p.x, effectiveZoom * p.y + kBarHeight};
        }
    } else if (cornerShown) {
        view->removeViewContainer(cornerOverlay);
        cornerShown = false;
    }
}
