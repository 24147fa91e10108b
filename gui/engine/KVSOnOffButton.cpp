#include "gui/engine/KVSOnOffButton.h"

#include "gui/engine/KVSBitmap.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSEngineView.h"

KVSOnOffButton::KVSOnOffButton(const KVSRect& rect, int tag, KVSBitmap* frames)
    : KVSBaseControl(rect, tag, frames, kKindOnOffButton) {}

void KVSOnOffButton::draw(KVSDrawContext* context) {
    if (!context || !bitmap_)
        return;
    const double offsetY =
        value_ >= 0.5 ? static_cast<double>(static_cast<int>(bitmap_->getHeight() * 0.5)) : 0.0;
    context->drawBitmap(bitmap_, rect_, KVSPoint{0.0, offsetY}, highlighted_ ? highlightAlpha_ : 1.0f);
    if (highlighted_) {
        context->setFillColour(highlightColour_);
        const KVSRect dimmed{rect_.left + highlightInset_, rect_.top + highlightInset_,
                             rect_.right - highlightInset_, rect_.bottom - highlightInset_};
        context->drawEllipse(dimmed, kDrawFilled);
    }
}

KVSMouseResult KVSOnOffButton::onMouseDown(KVSPoint&, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;
    if (buttons & kDefaultResetMask) {
        resetToDefault();
        return kMouseHandledNoMoreEvents;
    }
    value_ = static_cast<int>(value_ + 0.5) != 0 ? 0.0 : 1.0;
    valueChanged();
    if (view_)
        view_->invalidate();
    return kMouseHandledNoMoreEvents;
}

bool KVSOnOffButton::onMouseWheel(KVSPoint&, float distance, KVSButtonState&) {
    if (value_ >= 0.5) {
        if (distance > 0.1f)
            value_ = 0.0;
    } else if (distance < -0.1f) {
        value_ = 1.0;
    }
    valueChanged();
    if (view_)
        view_->invalidate();
    return true;
}
