#include "gui/engine/KVSTextEdit.h"

#include <cstring>

#include "gui/engine/KVSAdditionEditLabelForOtherControls.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSTextCut.h"
#include "gui/engine/KVSWidgetFont.h"

namespace {

constexpr size_t kBufferSize = KVSTextEdit::kMaxTextLength + 1;

} // namespace

KVSTextEdit::KVSTextEdit(const KVSRect& rect, int tag, KVSBitmap* bitmap, int alignment)
    : KVSBaseControl(rect, tag, bitmap, kKindTextEdit), text_(new char[kBufferSize]()), alignment_(alignment),
      previousText_(new char[kBufferSize]()) {
    holdFont(font_, gFontArial12);
}

KVSTextEdit::~KVSTextEdit() {
    if (boxOwner_)
        boxOwner_->boxDestroyed(this);
    delete[] text_;
    delete[] previousText_;
    forgetFonts(font_, unscaledFont_);
}

KVSEngineTextEdit* KVSTextEdit::textView() const {
    return dynamic_cast<KVSEngineTextEdit*>(view_);
}

void KVSTextEdit::setTag(int tag) {
    if (tag < 0)
        return;
    if (view_)
        view_->setTag(tag);
}

void KVSTextEdit::setValue(double value) {
    KVSBaseControl::setValue(value);
}

void KVSTextEdit::endEdit() {}

void KVSTextEdit::setZoom(double scale) {
    KVSBaseControl::setZoom(scale);
    if (!zoomFont(font_, unscaledFont_, scale))
        return;
    if (KVSEngineTextEdit* view = textView())
        view->setFont(font_);
}

void KVSTextEdit::setStyle(int style) {
    if (KVSEngineTextEdit* view = textView())
        view->setStyle(style);
    style_ = style;
}

void KVSTextEdit::setText(const char* text) {
    if (inSetText_)
        return;
    inSetText_ = true;
    // Copied first: the text may be one of this field's own buffers.
    char incoming[kBufferSize];
    copyTextCut(incoming, text ? text : "", kBufferSize);
    if (KVSEngineTextEdit* view = textView())
        view->setText(incoming);
    std::memcpy(previousText_, text_, kBufferSize);
    std::memcpy(text_, incoming, kBufferSize);
    inSetText_ = false;
}

void KVSTextEdit::revertText() {
    char previous[kBufferSize];
    std::memcpy(previous, previousText_, kBufferSize);
    std::memcpy(text_, previous, kBufferSize);
    setText(previous);
}

void KVSTextEdit::setFont(KVSFont* font) {
    if (!font)
        return;
    holdFont(font_, font);
    if (KVSEngineTextEdit* view = textView())
        view->setFont(font_);
}

void KVSTextEdit::setFontColour(KVSColour colour) {
    if (KVSEngineTextEdit* view = textView())
        view->setFontColour(colour);
    fontColour_ = colour;
}

void KVSTextEdit::setTextInset(const KVSPoint& inset) {
    textInset_ = inset;
    if (KVSEngineTextEdit* view = textView())
        view->setTextInset(inset);
}

void KVSTextEdit::ownerMouseDown() {
    if (KVSEngineTextEdit* view = textView())
        view->ownerMouseDown();
}
