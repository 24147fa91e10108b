/*
 * A horizontal slider whose handle bitmap moves along a track; the handle's left edge is track
 * left + travel × value, with value in 0..1. Control-press jumps the handle to the pointer. A
 * press on the handle starts a drag in which relative pointer motion changes the value. Alt or
 * double-click resets the value. Shift scales drags by wheelShiftFactor. onMouseDown sets dragging
 * and dragButtons, onMouseMoved acts only while both allow it, and onMouseUp clears them.
 */
#include "gui/engine/KVSHorizontalSlider.h"

#include <cmath>

#include "core/KVSParameterTable.h"
#include "gui/engine/KVSBitmap.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSRoundedRect.h"

namespace {

// A parameter with no positive step count uses the fallback.
int stepCountOr(int tag, int fallback) {
    const int steps = getParameterStepCount(tag);
    return steps > 0 ? steps : fallback;
}

} // namespace

KVSHorizontalSlider::KVSHorizontalSlider(const KVSRect& rect, int sliderTag, KVSBitmap* handleBitmap,
                                         KVSBitmap* background)
    : KVSBaseControl(rect, sliderTag, background, kKindHorizontalSlider), handle(handleBitmap),
      trackRect(rect) {
    const int n = stepCountOr(sliderTag, 1000);
    const int m = stepCountOr(sliderTag, 2500);
    // Example: without step counts, wheelStep = 1/1000 and the shift factor = 1000/2500 = 0.4.
    // With a step count of 10, n = m = 10, so the factor is 1 and shift gives no finer control.
    wheelStep = 1.0 / n;
    wheelShiftFactor = static_cast<double>(n) / m;
    if (handle) {
        handle->remember();
        handleWidth = handle->getWidth();
        // Example: a 150-unit track with a 20-unit handle gives a travel of 130.
        travel = std::fabs(trackRect.width() - handleWidth);
    } else {
        travel = std::fabs(trackRect.width());
    }
}

KVSHorizontalSlider::~KVSHorizontalSlider() {
    if (handle)
        handle->forget();
    if (alternateHandle)
        alternateHandle->forget();
}

void KVSHorizontalSlider::setAlternateHandle(KVSBitmap* newHandle) {
    // The new bitmap is remembered before the old one is forgotten, so passing the current bitmap
    // again keeps it alive.
    if (newHandle)
        newHandle->remember();
    if (alternateHandle)
        alternateHandle->forget();
    alternateHandle = newHandle;
    if (view)
        view->invalidate();
}

KVSRect KVSHorizontalSlider::getHandleRect() const {
    const double handleHeight = handle ? handle->getHeight() : 0.0;
    const double handleTravel = std::fabs(trackRect.width() - handleWidth);
    const double left = trackRect.left + handleTravel * value;
    return KVSRect{left, trackRect.top, left + handleWidth, trackRect.top + handleHeight};
}

void KVSHorizontalSlider::draw(KVSDrawContext* context) {
    if (!context)
        return;
    if (bitmap)
        context->drawBitmap(bitmap, rect, KVSPoint{0.0, 0.0}, 1.0f);
    if (handle) {
        const KVSRect handleRect = getHandleRect();
        // When highlighted, an alternate handle replaces the normal one. Without one, the handle
        // is drawn at highlightAlpha under an inset rounded fill.
        if (highlighted && alternateHandle) {
            context->drawBitmap(alternateHandle, handleRect, KVSPoint{0.0, 0.0}, 1.0f);
        } else if (highlighted) {
            context->drawBitmap(handle, handleRect, KVSPoint{0.0, 0.0}, highlightAlpha);
            context->setFillColour(highlightColour);
            const KVSRect dimmed{handleRect.left + highlightInset, handleRect.top + highlightInset,
                                 handleRect.right - highlightInset, handleRect.bottom - highlightInset};
            drawRoundedRectByClipping(dimmed, kDrawFilled, context, 3.0);
        } else {
            context->drawBitmap(handle, handleRect, KVSPoint{0.0, 0.0}, 1.0f);
        }
    }
    if (marked && hovered) {
        context->setFillColour(markColour);
        drawRoundedRectByClipping(rect, kDrawFilled, context, 3.0);
    }
}

KVSMouseResult KVSHorizontalSlider::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;
    // The reset takes no drag, so no further events are requested.
    if (buttons & kDefaultResetMask) {
        resetToDefault();
        return kMouseHandledNoMoreEvents;
    }

    lastPointerX = static_cast<float>(point.x);
    // onMouseMoved ignores motion unless these stored buttons include the left one.
    dragButtons = buttons;

    if (buttons & kModControl) {
        // The handle's centre jumps under the pointer. Measured on the track: the widget's own
        // rectangle may also cover a value box.
        const double h = handleWidth / 2.0;
        const double lo = trackRect.left + h;
        const double hi = trackRect.right - h;
        double newValue;
        // Example: track 100..250 and handle 20 give lo = 110 and hi = 240; a press at x = 175
        // gives (175 − 110) / 130 = 0.5.
        if (point.x <= lo)
            newValue = 0.0;
        else if (point.x >= hi)
            newValue = 1.0;
        else
            newValue = std::fabs((point.x - lo) / (hi - lo));
        beginEdit();
        dragging = true;
        value = limitValue(newValue);
        if (view)
            view->invalidate();
        // lastPointerX equals point.x here, so this call adds no delta; it only reports the jumped
        // value.
        return onMouseMoved(point, buttons);
    }

    const double handleLeft = trackRect.left + travel * value;
    if (handleLeft <= point.x && point.x <= handleLeft + handleWidth) {
        beginEdit();
        dragging = true;
        return onMouseMoved(point, buttons);
    }
    // A press beside the handle records right-button state, so motion does nothing until the next
    // press.
    dragging = false;
    dragButtons = kButtonRight;
    return kMouseHandledNoMoreEvents;
}

KVSMouseResult KVSHorizontalSlider::onMouseMoved(KVSPoint& point, KVSButtonState& buttons) {
    if (!(dragButtons & kButtonLeft) || !(buttons & kButtonLeft))
        return kMouseHandled;
    if (dragging) {
        // Without travel the handle cannot move (and 0 / 0 must not reach the value).
        double delta = travel > 0.0 ? (static_cast<double>(lastPointerX) - point.x) / travel : 0.0;
        if (!std::isfinite(delta))
            delta = 0.0;
        if (buttons & kModShift)
            delta *= wheelShiftFactor;
        const double v = value - delta;
        const double left = trackRect.left;
        // Past either end, the value clamps. If the pointer has also left the track, lastPointerX
        // is pinned to the handle centre at that end, so moving back changes the value once the
        // pointer passes that centre. Inside the track, lastPointerX keeps its old place.
        if (v <= 0.0) {
            value = 0.0;
            if (point.x < left)
                lastPointerX = static_cast<float>(left + handleWidth / 2.0);
        } else if (v >= 1.0) {
            value = 1.0;
            if (point.x > left + travel + handleWidth)
                lastPointerX = static_cast<float>(left + travel + handleWidth / 2.0);
        } else {
            value = v;
            lastPointerX = static_cast<float>(point.x);
        }
    }
    valueChanged();
    if (view)
        view->invalidate();
    return kMouseHandled;
}

KVSMouseResult KVSHorizontalSlider::onMouseUp(KVSPoint&, KVSButtonState&) {
    dragging = false;
    dragButtons = kButtonRight;
    endEdit();
    return kMouseHandled;
}

bool KVSHorizontalSlider::onMouseWheel(KVSPoint&, float distance, KVSButtonState& buttons) {
    // One wheel event is always reported as used.
    wheelStepEdit(distance, buttons, wheelStep, wheelShiftFactor);
    return true;
}
