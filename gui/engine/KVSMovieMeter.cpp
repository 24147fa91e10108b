/*
 * Film-strip meter: setValue limits the value and picks a frame, draw offsets the strip by that
 * frame, and a left press reports the value.
 */
#include "gui/engine/KVSMovieMeter.h"

#include "gui/engine/KVSDrawContext.h"

KVSMovieMeter::KVSMovieMeter(const KVSRect& rect, int tag, KVSBitmap* strip, int frames)
    : KVSCustomControl(rect, tag, strip), frames(frames) {
    value = 0.0;
}

void KVSMovieMeter::setValue(double newValue) {
    value = limitValue(newValue);
    // The cast truncates: with 10 frames, 9 x 0.55 = 4.95 gives frame 4; a negative index is held
    // at 0.
    int frameIndex = static_cast<int>((frames - 1) * value);
    frame = frameIndex < 0 ? 0 : frameIndex;
}

void KVSMovieMeter::draw(KVSDrawContext* context) {
    if (!context || !bitmap)
        return;
    KVSPoint offset;
    // Each frame is as tall as the widget, so frame 3 of a 20-high meter starts at y = 60.
    offset.y = static_cast<int>(rect.height() * frame);
    context->drawBitmap(bitmap, rect, offset, 1.0f);
}

KVSMouseResult KVSMovieMeter::onMouseDown(KVSPoint&, KVSButtonState& buttons) {
    if (buttons & kButtonLeft)
        valueChanged();
    return kMouseHandled;
}
