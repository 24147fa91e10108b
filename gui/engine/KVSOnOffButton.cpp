/*
 * Two-state button: draw picks the upper or lower half of the image from the value, a left press
 * resets the value or toggles it, and the wheel can switch it in one direction only, depending on
 * its state.
 */
#include "gui/engine/KVSOnOffButton.h"

#include "gui/engine/KVSBitmap.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSEngineView.h"

KVSOnOffButton::KVSOnOffButton(const KVSRect& rect, int tag, KVSBitmap* frames)
    : KVSBaseControl(rect, tag, frames, kKindOnOffButton) {}

void KVSOnOffButton::draw(KVSDrawContext* context) {
    if (!context || !bitmap)
        return;
    // A 41-high image gives an offset of 20.
    const double offsetY =
        value >= 0.5 ? static_cast<double>(static_cast<int>(bitmap->getHeight() * 0.5)) : 0.0;
    context->drawBitmap(bitmap, rect, KVSPoint{0.0, offsetY}, highlighted ? highlightAlpha : 1.0f);
    if (highlighted) {
        context->setFillColour(highlightColour);
        // The highlight adds a filled ellipse inset by highlightInset on each side, over the
        // bitmap already drawn at highlightAlpha.
        const KVSRect dimmed{rect.left + highlightInset, rect.top + highlightInset,
                             rect.right - highlightInset, rect.bottom - highlightInset};
        context->drawEllipse(dimmed, kDrawFilled);
    }
}

KVSMouseResult KVSOnOffButton::onMouseDown(KVSPoint&, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;
    // The reset mask is tested only after the left-button check, so a reset also needs the left
    // button.
    if (buttons & kDefaultResetMask) {
        resetToDefault();
        return kMouseHandledNoMoreEvents;
    }
    // The value is rounded to the nearest integer first: 0.4 counts as off and becomes 1.0, while
    // 0.6 counts as on and becomes 0.0.
    value = static_cast<int>(value + 0.5) != 0 ? 0.0 : 1.0;
    valueChanged();
    if (view)
        view->invalidate();
    return kMouseHandledNoMoreEvents;
}

bool KVSOnOffButton::onMouseWheel(KVSPoint&, float distance, KVSButtonState&) {
    // A distance within ±0.1, or one in the wrong direction, leaves the value alone, but
    // valueChanged still reports it below.
    if (value >= 0.5) {
        if (distance > 0.1f)
            value = 0.0;
    } else if (distance < -0.1f) {
        value = 1.0;
    }
    valueChanged();
    if (view)
        view->invalidate();
    return true;
}
