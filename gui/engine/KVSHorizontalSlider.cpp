#include "gui/engine/KVSHorizontalSlider.h"

#include <cmath>

#include "core/KVSParameterTable.h"
#include "gui/engine/KVSBitmap.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSRoundedRect.h"

namespace {

int stepCountOr(int tag, int fallback) {
    const int steps = getParameterStepCount(tag);
    return steps > 0 ? steps : fallback;
}

} // namespace

KVSHorizontalSlider::KVSHorizontalSlider(const KVSRect& rect, int tag, KVSBitmap* handle,
                                         KVSBitmap* background)
    : KVSBaseControl(rect, tag, background, kKindHorizontalSlider), handle_(handle), trackRect_(rect) {
    const int n = stepCountOr(tag, 1000);
    const int m = stepCountOr(tag, 2500);
    wheelStep_ = 1.0 / n;
    wheelShiftFactor_ = static_cast<double>(n) / m;
    if (handle_) {
        handle_->remember();
        handleWidth_ = handle_->getWidth();
        travel_ = std::fabs(trackRect_.width() - handleWidth_);
    } else {
        travel_ = std::fabs(trackRect_.width());
    }
}

KVSHorizontalSlider::~KVSHorizontalSlider() {
    if (handle_)
        handle_->forget();
    if (alternateHandle_)
        alternateHandle_->forget();
}

void KVSHorizontalSlider::setAlternateHandle(KVSBitmap* handle) {
    if (handle)
        handle->remember();
    if (alternateHandle_)
        alternateHandle_->forget();
    alternateHandle_ = handle;
    if (view_)
        view_->invalidate();
}

KVSRect KVSHorizontalSlider::getHandleRect() const {
    const double handleHeight = handle_ ? handle_->getHeight() : 0.0;
    const double travel = std::fabs(trackRect_.width() - handleWidth_);
    const double left = trackRect_.left + travel * value_;
    return KVSRect{left, trackRect_.top, left + handleWidth_, trackRect_.top + handleHeight};
}

void KVSHorizontalSlider::draw(KVSDrawContext* context) {
    if (!context)
        return;
    if (bitmap_)
        context->drawBitmap(bitmap_, rect_, KVSPoint{0.0, 0.0}, 1.0f);
    if (handle_) {
        const KVSRect handleRect = getHandleRect();
        if (highlighted_ && alternateHandle_) {
            context->drawBitmap(alternateHandle_, handleRect, KVSPoint{0.0, 0.0}, 1.0f);
        } else if (highlighted_) {
            context->drawBitmap(handle_, handleRect, KVSPoint{0.0, 0.0}, highlightAlpha_);
            context->setFillColour(highlightColour_);
            const KVSRect dimmed{handleRect.left + highlightInset_, handleRect.top + highlightInset_,
                                 handleRect.right - highlightInset_, handleRect.bottom - highlightInset_};
            drawRoundedRectByClipping(dimmed, kDrawFilled, context, 3.0);
        } else {
            context->drawBitmap(handle_, handleRect, KVSPoint{0.0, 0.0}, 1.0f);
        }
    }
    if (marked_ && hovered_) {
        context->setFillColour(markColour_);
        drawRoundedRectByClipping(rect_, kDrawFilled, context, 3.0);
    }
}

KVSMouseResult KVSHorizontalSlider::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;
    if (buttons & kDefaultResetMask) {
        resetToDefault();
        return kMouseHandledNoMoreEvents;
    }

    lastPointerX_ = static_cast<float>(point.x);
    dragButtons_ = buttons;

    if (buttons & kModControl) {
        // The handle's centre jumps under the pointer. Measured on the track: the widget's own
        // rectangle may also cover a value box.
        const double h = handleWidth_ / 2.0;
        const double lo = trackRect_.left + h;
        const double hi = trackRect_.right - h;
        double value;
        if (point.x <= lo)
            value = 0.0;
        else if (point.x >= hi)
            value = 1.0;
        else
            value = std::fabs((point.x - lo) / (hi - lo));
        beginEdit();
        dragging_ = true;
        value_ = limitValue(value);
        if (view_)
            view_->invalidate();
        return onMouseMoved(point, buttons);
    }

    const double handleLeft = trackRect_.left + travel_ * value_;
    if (handleLeft <= point.x && point.x <= handleLeft + handleWidth_) {
        beginEdit();
        dragging_ = true;
        return onMouseMoved(point, buttons);
    }
    dragging_ = false;
    dragButtons_ = kButtonRight;
    return kMouseHandledNoMoreEvents;
}

KVSMouseResult KVSHorizontalSlider::onMouseMoved(KVSPoint& point, KVSButtonState& buttons) {
    if (!(dragButtons_ & kButtonLeft) || !(buttons & kButtonLeft))
        return kMouseHandled;
    if (dragging_) {
        // Without travel the handle cannot move (and 0 / 0 must not reach the value).
        double delta = travel_ > 0.0 ? (static_cast<double>(lastPointerX_) - point.x) / travel_ : 0.0;
        if (!std::isfinite(delta))
            delta = 0.0;
        if (buttons & kModShift)
            delta *= wheelShiftFactor_;
        const double v = value_ - delta;
        const double left = trackRect_.left;
        if (v <= 0.0) {
            value_ = 0.0;
            if (point.x < left)
                lastPointerX_ = static_cast<float>(left + handleWidth_ / 2.0);
        } else if (v >= 1.0) {
            value_ = 1.0;
            if (point.x > left + travel_ + handleWidth_)
                lastPointerX_ = static_cast<float>(left + travel_ + handleWidth_ / 2.0);
        } else {
            value_ = v;
            lastPointerX_ = static_cast<float>(point.x);
        }
    }
    valueChanged();
    if (view_)
        view_->invalidate();
    return kMouseHandled;
}

KVSMouseResult KVSHorizontalSlider::onMouseUp(KVSPoint&, KVSButtonState&) {
    dragging_ = false;
    dragButtons_ = kButtonRight;
    endEdit();
    return kMouseHandled;
}

bool KVSHorizontalSlider::onMouseWheel(KVSPoint&, float distance, KVSButtonState& buttons) {
    wheelStepEdit(distance, buttons, wheelStep_, wheelShiftFactor_);
    return true;
}
