#include "gui/engine/KVSKickButton.h"

#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSEngineView.h"

KVSKickButton::KVSKickButton(const KVSRect& rect, int tag, KVSBitmap* frames)
    : KVSBaseControl(rect, tag, frames, kKindKickButton), frameHeight_(static_cast<int>(rect.height())) {
    value_ = 0.0;
}

void KVSKickButton::draw(KVSDrawContext* context) {
    if (!context || !bitmap_)
        return;
    const KVSPoint offset{0.0, static_cast<double>(getFrame()) * frameHeight_};
    context->drawBitmap(bitmap_, rect_, offset, highlighted_ ? highlightAlpha_ : 1.0f);
}

KVSMouseResult KVSKickButton::onMouseDown(KVSPoint&, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseHandledNoMoreEvents;
    pressed_ = true;
    value_ = 1.0;
    valueChanged();
    if (view_)
        view_->invalidate();
    return kMouseHandled;
}

KVSMouseResult KVSKickButton::onMouseUp(KVSPoint&, KVSButtonState&) {
    value_ = 0.0;
    pressed_ = false;
    if (view_)
        view_->invalidate();
    return kMouseHandled;
}

KVSMouseResult KVSKickButton::onMouseEnter(KVSPoint&, KVSButtonState&) {
    kickHovered_ = true;
    if (view_)
        view_->invalidate();
    return kMouseHandled;
}

KVSMouseResult KVSKickButton::onMouseExit(KVSPoint&, KVSButtonState&) {
    kickHovered_ = false;
    if (view_)
        view_->invalidate();
    return kMouseHandled;
}
