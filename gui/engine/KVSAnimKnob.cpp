#include "gui/engine/KVSAnimKnob.h"

#include <cmath>

#include "core/KVSParameterTable.h"
#include "gui/engine/KVSBitmap.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSKnobMode.h"
#include "gui/engine/KVSRoundedRect.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

KVSAnimKnob::KVSAnimKnob(const KVSRect& rect, int tag, KVSBitmap* strip, int frames, int columns)
    : KVSBaseControl(rect, tag, strip, kKindKnob), frames_(frames) {
    int steps = getParameterStepCount(tag);
    if (steps <= 0)
        steps = 1000;
    wheelStep_ = 1.0 / steps;

    // In floating point: 301 frames in 17 columns need 18 rows, not 17.
    const int usedColumns = columns < 1 ? 1 : columns;
    if (frames_ >= 1)
        framesPerColumn_ = static_cast<int>(std::ceil(static_cast<double>(frames_) / usedColumns) + 0.5);

    if (bitmap_ && frames_ >= 1) {
        frameHeight_ = static_cast<int>(bitmap_->getHeight() / framesPerColumn_ + 0.5);
        frameWidth_ = static_cast<int>(bitmap_->getWidth() / usedColumns + 0.5);
    } else {
        frameHeight_ = static_cast<int>(rect.height());
        frameWidth_ = static_cast<int>(rect.width());
    }
}

int KVSAnimKnob::getFrameIndex() const {
    if (frames_ < 1)
        return 0;
    const int frame = static_cast<int>((frames_ - 1) * value_ + 0.5);
    return frame < 0 ? 0 : (frame > frames_ - 1 ? frames_ - 1 : frame);
}

KVSPoint KVSAnimKnob::getFrameOffset() const {
    KVSPoint offset;
    if (value_ >= 0.0 && frameHeight_ > 0 && framesPerColumn_ > 0) {
        const int frame = getFrameIndex();
        offset.x = static_cast<double>(frame / framesPerColumn_) * frameWidth_;
        offset.y = static_cast<double>(frame % framesPerColumn_) * frameHeight_;
    }
    return offset;
}

void KVSAnimKnob::draw(KVSDrawContext* context) {
    if (!context || !bitmap_)
        return;
    const KVSRect knob = knobRect();
    context->drawBitmap(bitmap_, knob, getFrameOffset(), highlighted_ ? highlightAlpha_ : 1.0f);
    if (highlighted_) {
        context->setFillColour(highlightColour_);
        const KVSRect dimmed{knob.left + highlightInset_, knob.top + highlightInset_,
                             knob.right - highlightInset_, knob.bottom - highlightInset_};
        context->drawEllipse(dimmed, kDrawFilled);
    }
    if (marked_ && hovered_) {
        context->setFillColour(markColour_);
        drawRoundedRectByClipping(rect_, kDrawFilled, context, 3.0);
    }
}

double KVSAnimKnob::angleValue(const KVSPoint& point) const {
    const KVSRect knob = knobRect();
    const double w = knob.width();
    const double h = knob.height();
    // A margin of 3 units inside the rectangle; y grows downwards.
    const double nx = (point.x - knob.left - w / 2.0) / (w / 2.0 - 3.0);
    const double ny = (point.y - knob.top - h / 2.0) / (h / 2.0 - 3.0);
    double t = std::atan2(ny, nx) - 3.0 * kPi / 2.0;
    while (t < -kPi)
        t += 2.0 * kPi;
    while (t >= kPi)
        t -= 2.0 * kPi;
    if (t > 3.0 * kPi / 4.0)
        return 1.0;
    if (t < -3.0 * kPi / 4.0)
        return 0.0;
    return t / (3.0 * kPi / 2.0) + 0.5;
}

KVSMouseResult KVSAnimKnob::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;
    if (buttons & kDefaultResetMask) {
        resetToDefault();
        return kMouseHandledNoMoreEvents;
    }

    dragStartValue_ = value_;
    dragRangeInUse_ = dragRange_;
    dragButtons_ = buttons;
    halfRange_ = (maximum_ - minimum_) * 0.5;
    valuePerUnit_ = (maximum_ - minimum_) / dragRangeInUse_;
    beginEdit();
    if (getModuleKnobMode() == 0) {
        if (buttons & kModShift)
            dragRangeInUse_ = shiftDragRange_;
        dragStartPoint_ = point;
        valuePerUnit_ = (maximum_ - minimum_) / dragRangeInUse_;
    } else {
        previousAngleValue_ = angleValue(point);
    }
    return onMouseMoved(point, buttons);
}

KVSMouseResult KVSAnimKnob::onMouseMoved(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;

    double value;
    if (getModuleKnobMode() == 0) {
        const double d = (point.x - dragStartPoint_.x) + (dragStartPoint_.y - point.y);
        if (buttons != dragButtons_) {
            // Re-base so that the value stays where it is under the new speed.
            dragRangeInUse_ = (buttons & kModShift) ? shiftDragRange_ : dragRange_;
            const double newValuePerUnit = (maximum_ - minimum_) / dragRangeInUse_;
            dragStartValue_ += (valuePerUnit_ - newValuePerUnit) * d;
            valuePerUnit_ = newValuePerUnit;
            dragButtons_ = buttons;
        }
        value = dragStartValue_ + d * valuePerUnit_;
    } else {
        const double a = angleValue(point);
        if (previousAngleValue_ - a > halfRange_) {
            value = maximum_;
        } else if (a - previousAngleValue_ > halfRange_) {
            value = minimum_;
        } else {
            value = a;
            previousAngleValue_ = a;
        }
    }

    value_ = limitValue(value);
    valueChanged();
    if (view_)
        view_->invalidate();
    return kMouseHandled;
}

KVSMouseResult KVSAnimKnob::onMouseUp(KVSPoint&, KVSButtonState&) {
    endEdit();
    return kMouseHandled;
}

bool KVSAnimKnob::onMouseWheel(KVSPoint&, float distance, KVSButtonState& buttons) {
    wheelStepEdit(distance, buttons, wheelStep_, wheelShiftFactor_);
    return true;
}
