/*
 * Keeps a clickable label's text, font and colour and draws them itself over the background
 * colour. Each setter invalidates the view so the next draw shows the change. A left press pulses
 * the value to 1.0 for valueChanged and then sets it back to 0.
 */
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
    : KVSBaseControl(rect, tag, bitmap, kKindCustom), text(new char[kBufferSize]()), alignment(alignment) {
    holdFont(font, gFontArial12);
}

KVSTextLabelKick::~KVSTextLabelKick() {
    delete[] text;
    forgetFonts(font, unscaledFont);
}

void KVSTextLabelKick::setText(const char* newText) {
    // Cut first, so that a long text equal to the shown one in its first 255 bytes is the same
    // text; the incoming text may also be this label's own buffer.
    char incoming[kBufferSize];
    copyTextCut(incoming, newText ? newText : "", kBufferSize);
    // Comparing whole buffers works because copyTextCut zero-fills past the text. For example, two
    // texts that differ only after byte 255 give equal buffers, so nothing is redrawn.
    if (std::memcmp(incoming, text, kBufferSize) == 0)
        return;
    std::memcpy(text, incoming, kBufferSize);
    if (view)
        view->invalidate();
}

void KVSTextLabelKick::setFont(KVSFont* newFont) {
    // A null font leaves the font as it is, but the view is still invalidated.
    holdFont(font, newFont);
    if (view)
        view->invalidate();
}

void KVSTextLabelKick::setColour(KVSColour newColour) {
    colour = newColour;
    if (view)
        view->invalidate();
}

void KVSTextLabelKick::setZoom(double scale) {
    KVSBaseControl::setZoom(scale);
    if (zoomFont(font, unscaledFont, scale) && view)
        view->invalidate();
}

void KVSTextLabelKick::draw(KVSDrawContext* context) {
    if (!context)
        return;
    context->setFillColour(backgroundColour);
    context->drawRect(rect, kDrawFilled);
    context->setFont(font);
    context->setFontColour(colour);
    // The stored alignment integer is cast straight to KVSTextAlign.
    context->drawString(text, rect, static_cast<KVSTextAlign>(alignment));
}

KVSMouseResult KVSTextLabelKick::onMouseDown(KVSPoint&, KVSButtonState& buttons) {
    if (buttons & kButtonLeft) {
        // Listeners see 1.0 during valueChanged, and the value is back to 0 before the method
        // returns.
        value = 1.0;
        valueChanged();
        value = 0.0;
    }
    return kMouseHandled;
}
