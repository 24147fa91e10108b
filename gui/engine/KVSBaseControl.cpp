#include "gui/engine/KVSBaseControl.h"

#include <cmath>
#include <cstring>

#include "gui/engine/KVSBitmap.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSWidgetDefaults.h"

KVSBaseControl::KVSBaseControl(const KVSRect& rect, int tag, KVSBitmap* bitmap, int kind)
    : bitmap_(bitmap), rect_(rect), mouseableArea_(rect), tag_(tag), kind_(kind), unscaledRect_(rect) {
    value_ = widgetInitialValue(tag);
    defaultValue_ = widgetDefaultValue(tag);
    if (bitmap_)
        bitmap_->remember();
}

KVSBaseControl::~KVSBaseControl() {
    if (view_)
        view_->widgetDestroyed(this);
    delete[] tooltip_;
    tooltip_ = nullptr;
    if (bitmap_)
        bitmap_->forget();
}

double KVSBaseControl::limitValue(double value) {
    if (std::isnan(value) || value < 0.0)
        return 0.0;
    return value > 1.0 ? 1.0 : value;
}

void KVSBaseControl::resetToDefault() {
    value_ = limitValue(getDefaultValue());
    beginEdit();
    valueChanged();
    endEdit();
    if (view_)
        view_->invalidate();
}

void KVSBaseControl::wheelStepEdit(float distance, const KVSButtonState& buttons, double wheelStep,
                                   double shiftFactor) {
    // Notches beyond this distance move a whole (halved) wheel step.
    constexpr double kWheelNotch = 0.1000001;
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

    beginEdit();
    value_ = limitValue(value_ + step * 0.5);
    valueChanged();
    endEdit();
    if (view_)
        view_->invalidate();
}

void KVSBaseControl::setValue(double value) {
    if (editing_)
        return;
    value_ = limitValue(value);
    if (view_)
        view_->setValue(value_);
}

void KVSBaseControl::setTag(int tag) {
    if (tag < 0)
        return;
    tag_ = tag;
    if (view_)
        view_->setTag(tag);
}

void KVSBaseControl::beginEdit() {
    editing_ = true;
}

void KVSBaseControl::valueChanged() {
    if (view_)
        view_->valueChanged();
}

void KVSBaseControl::endEdit() {
    editing_ = false;
}

bool KVSBaseControl::isEditing() {
    return editing_;
}

void KVSBaseControl::setDefaultValue(double value) {
    defaultValue_ = value;
}

double KVSBaseControl::getDefaultValue() {
    return defaultValue_;
}

void KVSBaseControl::setRect(const KVSRect& rect) {
    rect_ = rect;
    if (view_)
        view_->setViewSize(rect);
    setMouseableArea(rect);
}

void KVSBaseControl::setZoom(double scale) {
    KVSRect zoomed;
    zoomed.left = rect_.left;
    zoomed.top = rect_.top;
    zoomed.right = rect_.left + unscaledRect_.width() * scale;
    zoomed.bottom = rect_.top + unscaledRect_.height() * scale;
    setRect(zoomed);
}

void KVSBaseControl::draw(KVSDrawContext*) {}

void KVSBaseControl::setBitmap(KVSBitmap* bitmap) {
    if (!bitmap)
        return;
    bitmap_ = bitmap;
    if (view_)
        view_->invalidate();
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
    hovered_ = true;
    if (view_)
        view_->invalidate();
    return kMouseHandled;
}

KVSMouseResult KVSBaseControl::onMouseExit(KVSPoint&, KVSButtonState&) {
    hovered_ = false;
    if (view_)
        view_->invalidate();
    return kMouseHandled;
}

bool KVSBaseControl::onMouseWheel(KVSPoint&, float, KVSButtonState&) {
    return true;
}

void KVSBaseControl::setMouseableArea(const KVSRect& rect) {
    mouseableArea_ = rect;
    if (view_)
        view_->setMouseableArea(rect);
}

void KVSBaseControl::getMouseableArea(KVSRect* out) {
    if (out)
        *out = mouseableArea_;
}

void KVSBaseControl::setValueAndNotify(double value) {
    setValue(value);
    valueChanged();
}

void KVSBaseControl::setTooltip(const char* text) {
    if (!tooltip_) {
        if (!text)
            return;
        tooltip_ = new char[kTooltipSize]();
    }
    if (text) {
        // memmove: the text may be the buffer itself (setTooltip(getTooltip())).
        size_t length = strnlen(text, kTooltipSize - 1);
        std::memmove(tooltip_, text, length);
        tooltip_[length] = 0;
    } else {
        tooltip_[0] = 0;
    }
    tooltip_[kTooltipSize - 1] = 0;
    if (view_)
        view_->setTooltipText(tooltip_);
}

void KVSBaseControl::redraw(bool now) {
    if (now && view_)
        view_->invalidate();
}

void KVSBaseControl::popupMenu() {
    if (auto* menu = dynamic_cast<KVSEngineOptionMenu*>(view_))
        menu->popup();
}
