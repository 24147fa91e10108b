#include "gui/engine/KVSTextLabelKick.h"

#include <cstring>

#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSTextCut.h"
#include "gui/engine/KVSWidgetFont.h"

namespace {

constexpr size_t kBufferSize = KVSTextLabelKick::kMaxTextLength + 1;

} // namespace

KVSTextLabelKick::KVSTextLabelKick(const KVSRect& rect, int tag, KVSBitmap* bitmap, int alignment)
    : KVSBaseControl(rect, tag, bitmap, kKindCustom), text_(new char[kBufferSize]()), alignment_(alignment) {
    holdFont(font_, gFontArial12);
}

KVSTextLabelKick::~KVSTextLabelKick() {
    delete[] text_;
    forgetFonts(font_, unscaledFont_);
}

void KVSTextLabelKick::setText(const char* text) {
    // Cut first, so that a long text equal to the shown one in its first 255 bytes is the same
    // text; the incoming text may also be this label's own buffer.
    char incoming[kBufferSize];
    copyTextCut(incoming, text ? text : "", kBufferSize);
    if (std::memcmp(incoming, text_, kBufferSize) == 0)
        return;
    std::memcpy(text_, incoming, kBufferSize);
    if (view_)
        view_->invalidate();
}

void KVSTextLabelKick::setFont(KVSFont* font) {
    holdFont(font_, font);
    if (view_)
        view_->invalidate();
}

void KVSTextLabelKick::setColour(KVSColour colour) {
    colour_ = colour;
    if (view_)
        view_->invalidate();
}

void KVSTextLabelKick::setZoom(double scale) {
    KVSBaseControl::setZoom(scale);
    if (zoomFont(font_, unscaledFont_, scale) && view_)
        view_->invalidate();
}

void KVSTextLabelKick::draw(KVSDrawContext* context) {
    if (!context)
        return;
    context->setFillColour(backgroundColour_);
    context->drawRect(rect_, kDrawFilled);
    context->setFont(font_);
    context->setFontColour(colour_);
    context->drawString(text_, rect_, static_cast<KVSTextAlign>(alignment_));
}

KVSMouseResult KVSTextLabelKick::onMouseDown(KVSPoint&, KVSButtonState& buttons) {
    if (buttons & kButtonLeft) {
        value_ = 1.0;
        valueChanged();
        value_ = 0.0;
    }
    return kMouseHandled;
}
