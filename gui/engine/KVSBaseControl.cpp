/*
 * Implements the shared widget behaviour: a value held in 0..1, the begin/change/end edit protocol
 * relayed to the bound view, rectangles and zoom, the tooltip buffer, and mouse handlers that
 * accept every event and do nothing. The editing flag links these parts: beginEdit and endEdit
 * toggle it, reportSingleEdit opens its own gesture only when none is open, and setValue ignores
 * updates while it is set.
 */
#include "gui/engine/KVSBaseControl.h"

#include <cmath>
#include <cstring>

#include "core/KVSParameterTable.h"
#include "gui/engine/KVSBitmap.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSViewContainer.h"

KVSBaseControl::KVSBaseControl(const KVSRect& rect, int controlTag, KVSBitmap* controlBitmap, int kind)
    : bitmap(controlBitmap), rect(rect), mouseableArea(rect), tag(controlTag), kind(kind),
      unscaledRect(rect) {
    // Both values come from the parameter table by tag, so the widget starts at its parameter's
    // start value, not at 0.
    value = getParameterStartValue(controlTag);
    defaultValue = getParameterDefault(controlTag);
    if (bitmap)
        bitmap->remember();
}

KVSBaseControl::~KVSBaseControl() {
    // The view hears of the destruction before the tooltip and the bitmap reference are released.
    if (view)
        view->widgetDestroyed(this);
    delete[] tooltip;
    tooltip = nullptr;
    if (bitmap)
        bitmap->forget();
}

double KVSBaseControl::limitValue(double value) {
    // NaN is tested first because every comparison with NaN is false and would let it through: 1.3
    // gives 1, -0.2 gives 0, NaN gives 0.
    if (std::isnan(value) || value < 0.0)
        return 0.0;
    return value > 1.0 ? 1.0 : value;
}

void KVSBaseControl::resetToDefault() {
    value = limitValue(getDefaultValue());
    reportSingleEdit();
    if (view)
        view->invalidate();
}

void KVSBaseControl::reportSingleEdit() {
    // Inside a drag in progress the change belongs to the drag's gesture, which must not end here.
    const bool ownGesture = !editing;
    if (ownGesture)
        beginEdit();
    valueChanged();
    if (ownGesture)
        endEdit();
}

void KVSBaseControl::wheelStepEdit(float distance, const KVSButtonState& buttons, double wheelStep,
                                   double shiftFactor) {
    // Notches beyond this distance move a whole (halved) wheel step.
    constexpr double kWheelNotch = 0.1000001;
    // Example with step 1/24: distance 3 gives 1/24 and the value moves 1/48; distance 0.05 gives
    // 0.05/24, a move of about 0.00104; Shift with factor 0.25 turns a notch into 1/192.
    double step;
    if (distance > kWheelNotch)
        step = wheelStep;
    else if (distance < -kWheelNotch)
        step = -wheelStep;
    else if (std::isnan(distance))
        step = 0.0;
    else
        step = distance * wheelStep;
    if (buttons & kModShift)
        step *= shiftFactor;

    value = limitValue(value + step * 0.5);
    reportSingleEdit();
    if (view)
        view->invalidate();
}

void KVSBaseControl::setValue(double newValue) {
    // Nothing is stored, so the value reached by the drag remains when the drag ends.
    if (editing)
        return;
    value = limitValue(newValue);
    if (view)
        view->setValue(value);
}

void KVSBaseControl::setTag(int newTag) {
    if (newTag < 0)
        return;
    tag = newTag;
    if (view)
        view->setTag(newTag);
}

void KVSBaseControl::beginEdit() {
    // One gesture per edit: a second begin (a press whose release never came) opens no other.
    if (editing)
        return;
    editing = true;
    if (view)
        view->beginGesture();
}

void KVSBaseControl::valueChanged() {
    if (view)
        view->valueChanged();
}

void KVSBaseControl::endEdit() {
    if (!editing)
        return;
    editing = false;
    if (view)
        view->endGesture();
}

bool KVSBaseControl::isEditing() {
    return editing;
}

void KVSBaseControl::setDefaultValue(double newDefault) {
    defaultValue = newDefault;
}

double KVSBaseControl::getDefaultValue() {
    return defaultValue;
}

void KVSBaseControl::setRect(const KVSRect& newRect) {
    rect = newRect;
    if (view)
        view->setViewSize(newRect);
    setMouseableArea(newRect);
}

void KVSBaseControl::setZoom(double scale) {
    KVSRect zoomed;
    zoomed.left = rect.left;
    zoomed.top = rect.top;
    // Width and height come from unscaledRect, so repeated zooms do not compound: 40x20 at scale
    // 1.5 with left 100 gives right 160.
    zoomed.right = rect.left + unscaledRect.width() * scale;
    zoomed.bottom = rect.top + unscaledRect.height() * scale;
    // setRect also resizes the view and resets the mouseable area to the new rectangle.
    setRect(zoomed);
}

void KVSBaseControl::draw(KVSDrawContext*) {}

void KVSBaseControl::setBitmap(KVSBitmap* newBitmap) {
    if (!newBitmap)
        return;
    bitmap = newBitmap;
    if (view)
        view->invalidate();
}

KVSMouseResult KVSBaseControl::onMouseDown(KVSPoint&, KVSButtonState&) {
    return kMouseHandled;
}

KVSMouseResult KVSBaseControl::onMouseMoved(KVSPoint&, KVSButtonState&) {
    return kMouseHandled;
}

KVSMouseResult KVSBaseControl::onMouseUp(KVSPoint&, KVSButtonState&) {
    return kMouseHandled;
}

KVSMouseResult KVSBaseControl::onMouseEnter(KVSPoint&, KVSButtonState&) {
    hovered = true;
    if (view)
        view->invalidate();
    return kMouseHandled;
}

KVSMouseResult KVSBaseControl::onMouseExit(KVSPoint&, KVSButtonState&) {
    hovered = false;
    if (view)
        view->invalidate();
    return kMouseHandled;
}

bool KVSBaseControl::onMouseWheel(KVSPoint&, float, KVSButtonState&) {
    return true;
}

void KVSBaseControl::setMouseableArea(const KVSRect& area) {
    mouseableArea = area;
    if (view)
        view->setMouseableArea(area);
}

void KVSBaseControl::getMouseableArea(KVSRect* out) {
    if (out)
        *out = mouseableArea;
}

void KVSBaseControl::setValueAndNotify(double newValue) {
    setValue(newValue);
    valueChanged();
}

void KVSBaseControl::setTooltip(const char* text) {
    if (!tooltip) {
        if (!text)
            return;
        // Zero-initialised, so the buffer is terminated before anything is copied into it.
        tooltip = new char[kTooltipSize]();
    }
    if (text) {
        // memmove: the text may be the buffer itself (setTooltip(getTooltip())).
        size_t length = strnlen(text, kTooltipSize - 1);
        std::memmove(tooltip, text, length);
        tooltip[length] = 0;
    } else {
        tooltip[0] = 0;
    }
    tooltip[kTooltipSize - 1] = 0;
    if (view)
        view->setTooltipText(tooltip);
}

void KVSBaseControl::redraw(bool now) {
    if (now && view)
        view->invalidate();
}

void KVSBaseControl::popupMenu() {
    // dynamic_cast yields null for any other kind of view, so the call does nothing for widgets
    // that are not option menus.
    if (auto* menu = dynamic_cast<KVSEngineOptionMenu*>(view))
        menu->popup();
}

KVSMasterGraphicalEngine* KVSBaseControl::getEngine() const {
    return parent ? parent->getEngine() : nullptr;
}
