/*
 * Maps a value in 0..1 to one of the switch's positions and back. getFrame rounds (positions - 1)
 * * value to pick the frame, and positionValue turns a position index into a value. A press either
 * resets to the default on the reset mask, or measures cellHeight, begins editing and then treats
 * the press as the first move. Each move picks the cell under the pointer and reports the change,
 * and release ends the edit. The wheel steps one position per notch as a single complete edit.
 */
#include "gui/engine/KVSVerticalSwitch.h"

#include <cmath>

#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSRoundedRect.h"

KVSVerticalSwitch::KVSVerticalSwitch(const KVSRect& rect, int tag, KVSBitmap* frames, int positions)
    : KVSBaseControl(rect, tag, frames, kKindVerticalSwitch), positions(positions) {}

double KVSVerticalSwitch::positionValue(double index) const {
    if (positions < 2)
        return 0.0;
    return limitValue(index / (positions - 1));
}

int KVSVerticalSwitch::getFrame() const {
    if (positions < 2)
        return 0;
    // Example: with 5 positions and value 0.6, 4 * 0.6 + 0.5 = 2.9, which gives frame 2.
    return static_cast<int>((positions - 1) * value + 0.5);
}

void KVSVerticalSwitch::draw(KVSDrawContext* context) {
    if (!context)
        return;
    if (bitmap) {
        // Frame i starts i widget-heights down in the image; the height is truncated to an
        // integer, as it is for cellHeight.
        const KVSPoint offset{0.0, static_cast<double>(getFrame()) * static_cast<int>(rect.height())};
        context->drawBitmap(bitmap, rect, offset, highlighted ? highlightAlpha : 1.0f);
    }
    if (marked && hovered) {
        context->setFillColour(markColour);
        drawRoundedRectByClipping(rect, kDrawFilled, context, 3.0);
    }
    if (highlighted) {
        context->setFillColour(highlightColour);
        const KVSRect dimmed{rect.left + highlightInset, rect.top + highlightInset,
                             rect.right - highlightInset, rect.bottom - highlightInset};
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
    // Measured once per press, from the integer widget height; zero positions divide by 1 instead.
    cellHeight = static_cast<double>(static_cast<int>(rect.height())) / (positions > 0 ? positions : 1);
    beginEdit();
    return onMouseMoved(point, buttons);
}

KVSMouseResult KVSVerticalSwitch::onMouseMoved(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;
    // Kept within one cell beyond either end before the integer part is taken: the value is
    // limited anyway, and a flat switch (cell height 0) must not turn into a huge index.
    double cell = cellHeight > 0.0 ? (point.y - rect.top) / cellHeight : 0.0;
    // Example: with cellHeight 20, a point 50 below the top gives cell 2.5. Just above the top,
    // -0.3 truncates to 0, the first position.
    if (std::isnan(cell) || cell < -1.0)
        cell = -1.0;
    else if (cell > positions)
        cell = positions;
    // Truncation toward zero picks the cell, and positionValue limits out-of-range indices such as
    // -1 or positions.
    value = positionValue(static_cast<int>(cell));
    valueChanged();
    if (view)
        view->invalidate();
    return kMouseHandled;
}

KVSMouseResult KVSVerticalSwitch::onMouseUp(KVSPoint&, KVSButtonState&) {
    endEdit();
    return kMouseHandled;
}

bool KVSVerticalSwitch::onMouseWheel(KVSPoint&, float distance, KVSButtonState&) {
    if (positions < 2) {
        value = 0.0;
    } else {
        const double step = 1.0 / (positions - 1);
        double newValue = value;
        // A distance within ±0.1 moves nothing, but the value is still snapped and an edit is
        // reported.
        if (distance > 0.1f)
            newValue -= step;
        else if (distance < -0.1f)
            newValue += step;
        // Example: with 3 positions, value 0.5 and one notch down, newValue is 1.0 and 2 * 1.0 +
        // 0.5 = 2.5, so index 2 and value 1.0.
        value = positionValue(static_cast<int>((positions - 1) * newValue + 0.5));
    }
    reportSingleEdit();
    if (view)
        view->invalidate();
    return true;
}
