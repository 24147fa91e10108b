#include "gui/engine/KVSMovieMeter.h"

#include "gui/engine/KVSDrawContext.h"

KVSMovieMeter::KVSMovieMeter(const KVSRect& rect, int tag, KVSBitmap* strip, int frames)
    : KVSCustomControl(rect, tag, strip), frames_(frames) {
    value_ = 0.0;
}

void KVSMovieMeter::setValue(double value) {
    value_ = limitValue(value);
    int frame = static_cast<int>((frames_ - 1) * value_);
    frame_ = frame < 0 ? 0 : frame;
}

void KVSMovieMeter::draw(KVSDrawContext* context) {
    if (!context || !bitmap_)
        return;
    KVSPoint offset;
    offset.y = static_cast<int>(rect_.height() * frame_);
    context->drawBitmap(bitmap_, rect_, offset, 1.0f);
}

KVSMouseResult KVSMovieMeter::onMouseDown(KVSPoint&, KVSButtonState& buttons) {
    if (buttons & kButtonLeft)
        valueChanged();
    return kMouseHandled;
}
