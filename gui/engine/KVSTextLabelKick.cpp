#include "gui/engine/KVSTextLabelKick.h"

#include <cstring>

#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSFont.h"
#include "gui/engine/KVSModuleFonts.h"

namespace {

constexpr size_t kBufferSize = KVSTextLabelKick::kMaxTextLength + 1;

// Copies at most 255 bytes and the terminator; a cut never leaves half a UTF-8 character.
void copyCut(char* out, const char* text)
{
    size_t length = strnlen(text, kBufferSize);
    if (length > kBufferSize - 1) {
        length = kBufferSize - 1;
        size_t steps = 0;
        while (length > 0 && steps < 3 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            --length;
            ++steps;
        }
        if ((static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            length = kBufferSize - 1;  // not UTF-8 at all: a plain byte cut
    }
    std::memmove(out, text, length);
    std::memset(out + length, 0, kBufferSize - length);
}

} // namespace

KVSTextLabelKick::KVSTextLabelKick(const KVSRect& rect, int tag, KVSBitmap* bitmap, int alignment)
    : KVSBaseControl(rect, tag, bitmap, kKindCustom),
      text_(new char[kBufferSize]()),
      font_(gFontArial12),
      alignment_(alignment)
{
    if (font_)
        font_->remember();
}

KVSTextLabelKick::~KVSTextLabelKick()
{
    delete[] text_;
    if (font_)
        font_->forget();
    if (unscaledFont_)
        unscaledFont_->forget();
}

void KVSTextLabelKick::setText(const char* text)
{
    // Cut first, so that a long text equal to the shown one in its first 255 bytes is the same
    // text; the incoming text may also be this label's own buffer.
    char incoming[kBufferSize];
    copyCut(incoming, text ? text : "");
    if (std::memcmp(incoming, text_, kBufferSize) == 0)
        return;
    std::memcpy(text_, incoming, kBufferSize);
    if (view_)
        view_->invalidate();
}

void KVSTextLabelKick::setFont(KVSFont* font)
{
    if (font) {
        // Taken before the old one is given back: the new font may be the current one.
        font->remember();
        if (font_)
            font_->forget();
        font_ = font;
    }
    if (view_)
        view_->invalidate();
}

void KVSTextLabelKick::setColour(KVSColour colour)
{
    colour_ = colour;
    if (view_)
        view_->invalidate();
}

void KVSTextLabelKick::setZoom(double scale)
{
    KVSBaseControl::setZoom(scale);
    if (!unscaledFont_) {
        if (!font_)
            return;
        unscaledFont_ = font_;
        unscaledFont_->remember();
    }
    const char* name = unscaledFont_->getName();
    if (!name)
        return;
    KVSFont* scaled = createFont(name, unscaledFont_->getSize() * scale, 0);
    if (!scaled)
        return;
    if (font_)
        font_->forget();
    font_ = scaled;
    if (view_)
        view_->invalidate();
}

void KVSTextLabelKick::draw(KVSDrawContext* context)
{
    if (!context)
        return;
    context->setFillColour(backgroundColour_);
    context->drawRect(rect_, kDrawFilled);
    context->setFont(font_);
    context->setFontColour(colour_);
    context->drawString(text_, rect_, static_cast<KVSTextAlign>(alignment_));
}

KVSMouseResult KVSTextLabelKick::onMouseDown(KVSPoint&, KVSButtonState& buttons)
{
    if (buttons & kButtonLeft) {
        value_ = 1.0;
        valueChanged();
        value_ = 0.0;
    }
    return kMouseHandled;
}
