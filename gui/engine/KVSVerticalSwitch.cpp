#include "gui/engine/KVSVerticalSwitch.h"

#include <cmath>

#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSRoundedRect.h"

KVSVerticalSwitch::KVSVerticalSwitch(const KVSRect& rect, int tag, KVSBitmap* frames, int positions)
    : KVSBaseControl(rect, tag, frames, kKindVerticalSwitch), positions_(positions) {}

double KVSVerticalSwitch::positionValue(double index) const {
    if (positions_ < 2)
        return 0.0;
    return limitValue(index / (positions_ - 1));
}

int KVSVerticalSwitch::getFrame() const {
    if (positions_ < 2)
        return 0;
    return static_cast<int>((positions_ - 1) * value_ + 0.5);
}

void KVSVerticalSwitch::draw(KVSDrawContext* context) {
    if (!context)
        return;
    if (bitmap_) {
        const KVSPoint offset{0.0, static_cast<double>(getFrame()) * static_cast<int>(rect_.height())};
        context->drawBitmap(bitmap_, rect_, offset, highlighted_ ? highlightAlpha_ : 1.0f);
    }
    if (marked_ && hovered_) {
        context->setFillColour(markColour_);
        drawRoundedRectByClipping(rect_, kDrawFilled, context, 3.0);
    }
    if (highlighted_) {
        context->setFillColour(highlightColour_);
        const KVSRect dimmed{rect_.left + highlightInset_, rect_.top + highlightInset_,
                             rect_.right - highlightInset_, rect_.bottom - highlightInset_};
        context->drawRect(dimmed, kDrawFilled);
    }
}

KVSMouseResult KVSVerticalSwitch::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;
    if (buttons & kDefaultResetMask) {
        resetToDefault();
        return kMouseHandledNoMoreEvents;
    }
    cellHeight_ = static_cast<double>(static_cast<int>(rect_.height())) / (positions_ > 0 ? positions_ : 1);
    beginEdit();
    return onMouseMoved(point, buttons);
}

KVSMouseResult KVSVerticalSwitch::onMouseMoved(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;
    // Kept within one cell beyond either end before the integer part is taken: the value is
    // limited anyway, and a flat switch (cell height 0) must not turn into a huge index.
    double cell = cellHeight_ > 0.0 ? (point.y - rect_.top) / cellHeight_ : 0.0;
    if (std::isnan(cell) || cell < -1.0)
        cell = -1.0;
    else if (cell > positions_)
        cell = positions_;
    value_ = positionValue(static_cast<int>(cell));
    valueChanged();
    if (view_)
        view_->invalidate();
    return kMouseHandled;
}

KVSMouseResult KVSVerticalSwitch::onMouseUp(KVSPoint&, KVSButtonState&) {
    endEdit();
    return kMouseHandled;
}

bool KVSVerticalSwitch::onMouseWheel(KVSPoint&, float distance, KVSButtonState&) {
    beginEdit();
    if (positions_ < 2) {
        value_ = 0.0;
    } else {
        const double step = 1.0 / (positions_ - 1);
        double value = value_;
        if (distance > 0.1f)
            value -= step;
        else if (distance < -0.1f)
            value += step;
        value_ = positionValue(static_cast<int>((positions_ - 1) * value + 0.5));
    }
    valueChanged();
    endEdit();
    if (view_)
        view_->invalidate();
    return true;
}
