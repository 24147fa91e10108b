#include "gui/engine/KVSTextEdit.h"

#include <cstring>

#include "gui/engine/KVSAdditionEditLabelForOtherControls.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSFont.h"
#include "gui/engine/KVSModuleFonts.h"

namespace {

constexpr size_t kBufferSize = KVSTextEdit::kMaxTextLength + 1;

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
    std::memcpy(out, text, length);
    std::memset(out + length, 0, kBufferSize - length);
}

} // namespace

KVSTextEdit::KVSTextEdit(const KVSRect& rect, int tag, KVSBitmap* bitmap, int alignment)
    : KVSBaseControl(rect, tag, bitmap, kKindTextEdit),
      text_(new char[kBufferSize]()),
      font_(gFontArial12),
      alignment_(alignment),
      previousText_(new char[kBufferSize]())
{
    if (font_)
        font_->remember();
}

KVSTextEdit::~KVSTextEdit()
{
    if (boxOwner_)
        boxOwner_->boxDestroyed(this);
    delete[] text_;
    delete[] previousText_;
    if (font_)
        font_->forget();
    if (unscaledFont_)
        unscaledFont_->forget();
}

KVSEngineTextEdit* KVSTextEdit::textView() const { return dynamic_cast<KVSEngineTextEdit*>(view_); }

void KVSTextEdit::setTag(int tag)
{
    if (tag < 0)
        return;
    if (view_)
        view_->setTag(tag);
}

void KVSTextEdit::setValue(double value) { KVSBaseControl::setValue(value); }

void KVSTextEdit::endEdit() {}

void KVSTextEdit::setZoom(double scale)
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
    if (KVSEngineTextEdit* view = textView())
        view->setFont(font_);
}

void KVSTextEdit::setStyle(int style)
{
    if (KVSEngineTextEdit* view = textView())
        view->setStyle(style);
    style_ = style;
}

void KVSTextEdit::setText(const char* text)
{
    if (inSetText_)
        return;
    inSetText_ = true;
    // Copied first: the text may be one of this field's own buffers.
    char incoming[kBufferSize];
    copyCut(incoming, text ? text : "");
    if (KVSEngineTextEdit* view = textView())
        view->setText(incoming);
    std::memcpy(previousText_, text_, kBufferSize);
    std::memcpy(text_, incoming, kBufferSize);
    inSetText_ = false;
}

void KVSTextEdit::revertText()
{
    char previous[kBufferSize];
    std::memcpy(previous, previousText_, kBufferSize);
    std::memcpy(text_, previous, kBufferSize);
    setText(previous);
}

void KVSTextEdit::setFont(KVSFont* font)
{
    if (!font)
        return;
    // Taken before the old one is given back: the new font may be the current one.
    font->remember();
    if (font_)
        font_->forget();
    font_ = font;
    if (KVSEngineTextEdit* view = textView())
        view->setFont(font_);
}

void KVSTextEdit::setFontColour(KVSColour colour)
{
    if (KVSEngineTextEdit* view = textView())
        view->setFontColour(colour);
    fontColour_ = colour;
}

void KVSTextEdit::setTextInset(const KVSPoint& inset)
{
    textInset_ = inset;
    if (KVSEngineTextEdit* view = textView())
        view->setTextInset(inset);
}

void KVSTextEdit::ownerMouseDown()
{
    if (KVSEngineTextEdit* view = textView())
        view->ownerMouseDown();
}
