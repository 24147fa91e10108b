/*
 * Implements the film-strip knob. The constructor derives the wheel step from the parameter table
 * and the frame grid from the strip's size. getFrameIndex and getFrameOffset map the value to a
 * frame position, which draw hands to drawBitmap. A drag runs as beginEdit on press, a value
 * update on each move, and endEdit on release. onMouseDown sets the drag state (start value and
 * point, buttons, value per unit, previous angle) that onMouseMoved reads, so moves depend on a
 * preceding press. The module knob mode is read again on every call.
 */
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

KVSAnimKnob::KVSAnimKnob(const KVSRect& knobRect, int knobTag, KVSBitmap* strip, int frameCount, int columns)
    : KVSBaseControl(knobRect, knobTag, strip, kKindKnob), frames(frameCount) {
    // A step count of zero or less falls back to 1000; 100 steps give a wheel step of 0.01.
    int steps = getParameterStepCount(knobTag);
    if (steps <= 0)
        steps = 1000;
    wheelStep = 1.0 / steps;

    // In floating point: 301 frames in 17 columns need 18 rows, not 17.
    const int usedColumns = columns < 1 ? 1 : columns;
    if (frames >= 1)
        framesPerColumn = static_cast<int>(std::ceil(static_cast<double>(frames) / usedColumns) + 0.5);

    if (bitmap && frames >= 1) {
        // Frame size is the strip size divided by rows and columns, rounded: a strip 1800 high
        // with 18 rows gives 100.
        frameHeight = static_cast<int>(bitmap->getHeight() / framesPerColumn + 0.5);
        frameWidth = static_cast<int>(bitmap->getWidth() / usedColumns + 0.5);
    } else {
        frameHeight = static_cast<int>(knobRect.height());
        frameWidth = static_cast<int>(knobRect.width());
    }
}

int KVSAnimKnob::getFrameIndex() const {
    if (frames < 1)
        return 0;
    // Rounds to the nearest frame and clamps it: with 301 frames, a value of 0.5 gives 300 * 0.5 +
    // 0.5 = 150.5, which truncates to 150.
    const int frame = static_cast<int>((frames - 1) * value + 0.5);
    return frame < 0 ? 0 : (frame > frames - 1 ? frames - 1 : frame);
}

KVSPoint KVSAnimKnob::getFrameOffset() const {
    KVSPoint offset;
    // A negative value leaves the offset at {0, 0}, the first frame's place.
    if (value >= 0.0 && frameHeight > 0 && framesPerColumn > 0) {
        const int frame = getFrameIndex();
        // Frames run down each column first: frame 150 with 18 per column sits in column 8, row 6.
        offset.x = static_cast<double>(frame / framesPerColumn) * frameWidth;
        offset.y = static_cast<double>(frame % framesPerColumn) * frameHeight;
    }
    return offset;
}

void KVSAnimKnob::draw(KVSDrawContext* context) {
    if (!context || !bitmap)
        return;
    const KVSRect knob = knobRect();
    // A highlighted knob is drawn at highlightAlpha, then a filled ellipse, inset by
    // highlightInset, is drawn over it.
    context->drawBitmap(bitmap, knob, getFrameOffset(), highlighted ? highlightAlpha : 1.0f);
    if (highlighted) {
        context->setFillColour(highlightColour);
        const KVSRect dimmed{knob.left + highlightInset, knob.top + highlightInset,
                             knob.right - highlightInset, knob.bottom - highlightInset};
        context->drawEllipse(dimmed, kDrawFilled);
    }
    if (marked && hovered) {
        context->setFillColour(markColour);
        // The mark covers the whole control rectangle, not just knobRect, with corners of radius
        // 3, and only while hovered.
        drawRoundedRectByClipping(rect, kDrawFilled, context, 3.0);
    }
}

double KVSAnimKnob::angleValue(const KVSPoint& point) const {
    const KVSRect knob = knobRect();
    const double w = knob.width();
    const double h = knob.height();
    // A margin of 3 units inside the rectangle; y grows downwards.
    const double nx = (point.x - knob.left - w / 2.0) / (w / 2.0 - 3.0);
    const double ny = (point.y - knob.top - h / 2.0) / (h / 2.0 - 3.0);
    // Rotating by 3π/2 puts the top of the knob at t = 0. Straight up gives 0.5, right gives π/2 /
    // (3π/2) + 0.5 ≈ 0.833, left ≈ 0.167, and straight down wraps to -π, which gives 0.
    double t = std::atan2(ny, nx) - 3.0 * kPi / 2.0;
    while (t < -kPi)
        t += 2.0 * kPi;
    while (t >= kPi)
        t -= 2.0 * kPi;
    // Angles beyond 135 degrees from the top on either side fall in the bottom dead zone and pin
    // to that side's end.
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

    dragStartValue = value;
    dragRangeInUse = dragRange;
    dragButtons = buttons;
    // Half the range is the largest jump between moves that a circular drag still follows.
    halfRange = (maximum - minimum) * 0.5;
    valuePerUnit = (maximum - minimum) / dragRangeInUse;
    beginEdit();
    if (getModuleKnobMode() == 0) {
        // Shift at the press makes the whole range take 1500 units instead of 300.
        if (buttons & kModShift)
            dragRangeInUse = shiftDragRange;
        dragStartPoint = point;
        valuePerUnit = (maximum - minimum) / dragRangeInUse;
    } else {
        previousAngleValue = angleValue(point);
    }
    // The press also runs as the first move. A linear drag starts with d = 0, so the value stays
    // put; a circular drag jumps to the pointer's angle.
    return onMouseMoved(point, buttons);
}

KVSMouseResult KVSAnimKnob::onMouseMoved(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;

    double newValue;
    if (getModuleKnobMode() == 0) {
        // Moving right or up counts positive: 30 units right with the default range adds 30 / 300
        // = 0.1.
        const double d = (point.x - dragStartPoint.x) + (dragStartPoint.y - point.y);
        if (buttons != dragButtons) {
            // Re-base so that the value stays where it is under the new speed.
            dragRangeInUse = (buttons & kModShift) ? shiftDragRange : dragRange;
            const double newValuePerUnit = (maximum - minimum) / dragRangeInUse;
            // At d = 150 and 1/300 per unit the drag has added 0.5. Pressing Shift adds (1/300 -
            // 1/1500) * 150 = 0.4 to the start, and 150 / 1500 = 0.1 more keeps the total at 0.5.
            dragStartValue += (valuePerUnit - newValuePerUnit) * d;
            valuePerUnit = newValuePerUnit;
            dragButtons = buttons;
        }
        newValue = dragStartValue + d * valuePerUnit;
    } else {
        const double a = angleValue(point);
        // A jump of more than half the range crosses the dead zone, so the end it came from is
        // held. previousAngleValue is not updated, so tracking resumes only once the pointer
        // returns near its last angle.
        if (previousAngleValue - a > halfRange) {
            newValue = maximum;
        } else if (a - previousAngleValue > halfRange) {
            newValue = minimum;
        } else {
            newValue = a;
            previousAngleValue = a;
        }
    }

    // Every move reports the change and repaints the view.
    value = limitValue(newValue);
    valueChanged();
    if (view)
        view->invalidate();
    return kMouseHandled;
}

KVSMouseResult KVSAnimKnob::onMouseUp(KVSPoint&, KVSButtonState&) {
    // Closes the edit the press opened.
    endEdit();
    return kMouseHandled;
}

bool KVSAnimKnob::onMouseWheel(KVSPoint&, float distance, KVSButtonState& buttons) {
    // With the default factor of 1.0, Shift gives the same step as without it.
    wheelStepEdit(distance, buttons, wheelStep, wheelShiftFactor);
    return true;
}
