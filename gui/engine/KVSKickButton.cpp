/*
 * Momentary button: a left press sets the value to 1 and reports it, the release sets it back to
 * 0, and enter and exit track hovering. The draw picks one frame of the vertical strip from the
 * pressed and hovered flags.
 */
#include "gui/engine/KVSKickButton.h"

#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSEngineView.h"

KVSKickButton::KVSKickButton(const KVSRect& rect, int tag, KVSBitmap* frames)
    : KVSBaseControl(rect, tag, frames, kKindKickButton), frameHeight(static_cast<int>(rect.height())) {
    // The value starts at 0, the released state.
    value = 0.0;
}

void KVSKickButton::draw(KVSDrawContext* context) {
    if (!context || !bitmap)
        return;
    // The frame index times the frame height gives the strip offset: pressed is frame 2, so a
    // 30-high rectangle draws the image from y = 60.
    const KVSPoint offset{0.0, static_cast<double>(getFrame()) * frameHeight};
    context->drawBitmap(bitmap, rect, offset, highlighted ? highlightAlpha : 1.0f);
}

KVSMouseResult KVSKickButton::onMouseDown(KVSPoint&, KVSButtonState& buttons) {
    // Any press without the left button changes nothing and ends the sequence.
    if (!(buttons & kButtonLeft))
        return kMouseHandledNoMoreEvents;
    pressed = true;
    value = 1.0;
    valueChanged();
    if (view)
        view->invalidate();
    return kMouseHandled;
}

KVSMouseResult KVSKickButton::onMouseUp(KVSPoint&, KVSButtonState&) {
    // Pressed is cleared before the redraw, so the next draw shows frame 1 or 0.
    value = 0.0;
    pressed = false;
    if (view)
        view->invalidate();
    return kMouseHandled;
}

KVSMouseResult KVSKickButton::onMouseEnter(KVSPoint&, KVSButtonState&) {
    kickHovered = true;
    if (view)
        view->invalidate();
    return kMouseHandled;
}

KVSMouseResult KVSKickButton::onMouseExit(KVSPoint&, KVSButtonState&) {
    kickHovered = false;
    if (view)
        view->invalidate();
    return kMouseHandled;
}
