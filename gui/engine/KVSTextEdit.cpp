/*
 * Keeps the text edit's own copies of its text, previous text, font, colour, inset and style, and
 * passes each change on to its toolkit view when one exists. textView returns that view only when
 * it is a KVSEngineTextEdit. setText copies the incoming text before touching either buffer, then
 * shifts the shown text into previousText. revertText replays previousText through setText.
 */
#include "gui/engine/KVSTextEdit.h"

#include <cstring>

#include "gui/engine/KVSAdditionEditLabelForOtherControls.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSTextCut.h"
#include "gui/engine/KVSWidgetFont.h"

namespace {

// 256 bytes: 255 text bytes plus the terminator; both buffers and every local copy use this size.
constexpr size_t kBufferSize = KVSTextEdit::kMaxTextLength + 1;

} // namespace

KVSTextEdit::KVSTextEdit(const KVSRect& rect, int tag, KVSBitmap* bitmap, int alignment)
    : KVSBaseControl(rect, tag, bitmap, kKindTextEdit), text(new char[kBufferSize]()), alignment(alignment),
      previousText(new char[kBufferSize]()) {
    holdFont(font, gFontArial12);
}

KVSTextEdit::~KVSTextEdit() {
    // The value box owner drops its pointer before the buffers are freed.
    if (boxOwner)
        boxOwner->boxDestroyed(this);
    delete[] text;
    delete[] previousText;
    forgetFonts(font, unscaledFont);
}

KVSEngineTextEdit* KVSTextEdit::textView() const {
    return dynamic_cast<KVSEngineTextEdit*>(view);
}

void KVSTextEdit::setTag(int newTag) {
    if (newTag < 0)
        return;
    if (view)
        view->setTag(newTag);
}

void KVSTextEdit::endEdit() {}

// When zoomFont returns false, the font is unchanged, so the view keeps the font it has.
void KVSTextEdit::setZoom(double scale) {
    KVSBaseControl::setZoom(scale);
    if (!zoomFont(font, unscaledFont, scale))
        return;
    if (KVSEngineTextEdit* editView = textView())
        editView->setFont(font);
}

void KVSTextEdit::setStyle(int newStyle) {
    if (KVSEngineTextEdit* editView = textView())
        editView->setStyle(newStyle);
    style = newStyle;
}

void KVSTextEdit::setText(const char* newText) {
    if (inSetText)
        return;
    inSetText = true;
    // Copied first: the text may be one of this field's own buffers.
    char incoming[kBufferSize];
    copyTextCut(incoming, newText ? newText : "", kBufferSize);
    if (KVSEngineTextEdit* editView = textView())
        editView->setText(incoming);
    // The old text is saved before it is overwritten; swapping these two copies would make
    // previousText equal the new text.
    std::memcpy(previousText, text, kBufferSize);
    std::memcpy(text, incoming, kBufferSize);
    inSetText = false;
}

void KVSTextEdit::revertText() {
    char previous[kBufferSize];
    std::memcpy(previous, previousText, kBufferSize);
    // text is set to the previous text first, so setText shifts that same text into previousText,
    // and previousText ends up unchanged.
    std::memcpy(text, previous, kBufferSize);
    setText(previous);
}

void KVSTextEdit::setFont(KVSFont* newFont) {
    if (!newFont)
        return;
    holdFont(font, newFont);
    if (KVSEngineTextEdit* editView = textView())
        editView->setFont(font);
}

void KVSTextEdit::setFontColour(KVSColour colour) {
    if (KVSEngineTextEdit* editView = textView())
        editView->setFontColour(colour);
    fontColour = colour;
}

void KVSTextEdit::setTextInset(const KVSPoint& inset) {
    textInset = inset;
    if (KVSEngineTextEdit* editView = textView())
        editView->setTextInset(inset);
}

void KVSTextEdit::ownerMouseDown() {
    if (KVSEngineTextEdit* editView = textView())
        editView->ownerMouseDown();
}
