/*
 * Edits a label's text in place: takeFocus copies the sanitized text into editText with all of it
 * selected, onKeyDown and onEditorMouseDown change editText, caret and anchor, and endEditing
 * closes the session and, on a commit, writes the result back with setText and valueChanged. The
 * selection lies between anchor and caret, both byte offsets into editText that key handling moves
 * along UTF-8 boundaries through TextUtf8. drawEditor and onEditorMouseDown both place the text
 * with textOrigin, so the caret drawn and the caret a press picks share one x for each offset. The
 * editing flag gates every handler, and removed clears it without a commit.
 */
#include "gui/toolkit/CTextEdit.h"

#include "gui/toolkit/CFrame.h"
#include "gui/toolkit/TextUtf8.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

CTextEdit::CTextEdit(const CRect& size, IControlListener* editListener, std::int32_t editTag, const char* t,
                     CBitmap* background, std::int32_t s)
    : CTextLabel(size, t, background, s) {
    setListener(editListener);
    setTag(editTag);
    setWantsFocus(true);
}

CTextEdit::~CTextEdit() = default;

void CTextEdit::setStyle(std::int32_t s) {
    // Keeps kReservedStyle from the current style and takes every other bit from s, so a caller
    // can neither set nor clear the field's own bit; e.g. current 0x80 and s 0x101 give 0x181.
    CTextLabel::setStyle((s & ~kReservedStyle) | (getStyle() & kReservedStyle));
}

void CTextEdit::takeFocus() {
    CFrame* frame = getFrame();
    // Without a frame there is no focus view or keyboard to take, so no editing opens.
    if (!frame || !isAttached())
        return;
    // A second call while editing keeps the text, caret and selection and only makes sure the
    // field is the focus view.
    if (!editing) {
        editing = true;
        // The editing starts with the whole text selected: anchor at 0, caret at the end.
        editText = TextUtf8::sanitize(getText().c_str());
        anchor = 0;
        caret = editText.size();
        if (frame->getPlatformFrame())
            frame->getPlatformFrame()->takeKeyboardFocus();
        setDirty(true);
    }
    if (frame->getFocusView() != this)
        frame->setFocusView(this);
}

void CTextEdit::looseFocus() {
    // Losing the focus passes always as false, so only a changed text is committed.
    endEditing(true, false);
}

bool CTextEdit::removed(CView* parent) {
    // Cleared without endEditing, so no listener is told and the focus and keyboard are not
    // touched.
    editing = false; // the frame cancelled the editing before the field left
    return CTextLabel::removed(parent);
}

void CTextEdit::endEditing(bool commit, bool always) {
    if (!editing)
        return;
    remember(); // a listener may release the field
    // The flag drops before any call out, so a reentrant call into endEditing, for example while
    // the focus view is being cleared, returns at once.
    editing = false;
    // Copied first because editText is emptied before the commit below needs the result.
    const std::string result = editText;
    editText.clear();
    caret = anchor = 0;
    if (CFrame* frame = getFrame()) {
        if (frame->getFocusView() == this)
            frame->setFocusView(nullptr);
        if (frame->getPlatformFrame())
            frame->getPlatformFrame()->releaseKeyboardFocus();
    }
    // Return passes always as true and commits even an unchanged text, a lost focus commits only a
    // change, and Escape and cancelEditing never commit.
    if (commit && (always || result != getText())) {
        setText(result.c_str());
        valueChanged();
    }
    setDirty(true);
    editingEnded();
    forget();
}

void CTextEdit::replaceSelection(const std::string& s) {
    const std::size_t from = getSelectionStart(), to = getSelectionEnd();
    // The whole edit is refused when the result would pass kMaxLength bytes; e.g. 250 bytes with 3
    // selected and a 9-byte insert give 256, so nothing changes.
    if (editText.size() - (to - from) + s.size() > kMaxLength)
        return;
    editText.replace(from, to - from, s);
    // The caret collapses to just after the inserted text, leaving no selection.
    caret = anchor = from + s.size();
}

void CTextEdit::moveCaret(std::size_t to, bool extend) {
    // Clamped to the text's end; with extend the anchor stays, so the selection grows or shrinks
    // from it.
    caret = std::min(to, editText.size());
    if (!extend)
        anchor = caret;
}

std::int32_t CTextEdit::onKeyDown(VstKeyCode& key) {
    if (!editing)
        return -1;
    const bool shift = (key.modifier & MODIFIER_SHIFT) != 0;
    // Command counts as Control, so Command+A also selects all and Command with any other key is
    // left unhandled.
    const bool control = (key.modifier & (MODIFIER_CONTROL | MODIFIER_COMMAND)) != 0;
    switch (key.virt) {
        case VKEY_RETURN:
        case VKEY_ENTER: endEditing(true, true); return 1;
        case VKEY_ESCAPE: endEditing(false, false); return 1;
        case VKEY_BACK:
            // With no selection, Backspace first selects the character before the caret, so one
            // replaceSelection removes either that character or the whole selection.
            if (caret == anchor)
                anchor = TextUtf8::previousBoundary(editText, caret);
            replaceSelection("");
            break;
        case VKEY_DELETE:
            if (caret == anchor)
                anchor = TextUtf8::nextBoundary(editText, caret);
            replaceSelection("");
            break;
        case VKEY_LEFT:
            // With a selection and no Shift, Left collapses it to its start instead of moving one
            // more character.
            if (caret != anchor && !shift)
                moveCaret(getSelectionStart(), false);
            else
                moveCaret(TextUtf8::previousBoundary(editText, caret), shift);
            break;
        case VKEY_RIGHT:
            if (caret != anchor && !shift)
                moveCaret(getSelectionEnd(), false);
            else
                moveCaret(TextUtf8::nextBoundary(editText, caret), shift);
            break;
        case VKEY_HOME: moveCaret(0, shift); break;
        case VKEY_END: moveCaret(editText.size(), shift); break;
        default: {
            std::int32_t c = key.character;
            // Space can arrive with no character, only as its virtual key.
            if (c == 0 && key.virt == VKEY_SPACE)
                c = ' ';
            if (control && (c == 'a' || c == 'A')) {
                anchor = 0;
                caret = editText.size();
                break;
            }
            // Control chords, control characters, DEL and values beyond the Unicode range are
            // answered -1, not handled.
            if (control || c < 0x20 || c == 0x7f || c > 0x10ffff)
                return -1;
            std::string s;
            TextUtf8::append(s, static_cast<std::uint32_t>(c));
            // Nothing is inserted when append produced no bytes.
            if (s.empty())
                return -1;
            replaceSelection(s);
            break;
        }
    }
    // Every key handled by the switch ends here: the editor is redrawn and the key reported as
    // handled.
    setDirty(true);
    return 1;
}

std::int32_t CTextEdit::onKeyUp(VstKeyCode&) {
    return editing ? 1 : -1;
}

CRect CTextEdit::innerRect() const {
    CRect r = getViewSize();
    // At least 2 units stay free on each side, even with a smaller inset.
    r.inset(std::max(2.0, getTextInset().x), 0);
    return r;
}

double CTextEdit::widthOf(const std::string& s) const {
    return getFont() ? getFont()->getStringWidth(s.c_str()) : 0.0;
}

// Gives the x of the text's start; caretWidth is the width of the text before the caret.
double CTextEdit::textOrigin(double caretWidth, double textWidth) const {
    const CRect inner = innerRect();
    double x;
    if (textWidth > inner.getWidth()) {
        // Longer than the field: scroll so that the caret stays in view.
        x = inner.left;
        // E.g. inner 10..110, text 300 wide, caret 150 in: 10 + 150 passes 109, so x = 109 - 150 =
        // -41 and the caret sits one unit inside the right edge.
        if (x + caretWidth > inner.right - 1.0)
            x = inner.right - 1.0 - caretWidth;
        return x;
    }
    switch (getHoriAlign()) {
        case kLeftText: x = inner.left; break;
        case kRightText: x = inner.right - textWidth; break;
        // Centred for every alignment other than left and right.
        default: x = inner.left + (inner.getWidth() - textWidth) / 2.0; break;
    }
    return x;
}

void CTextEdit::onEditorMouseDown(const CPoint& where, const CButtonState& buttons) {
    if (!editing)
        return;
    if (buttons.isDoubleClick()) {
        anchor = 0;
        caret = editText.size();
    } else {
        // The same origin drawEditor uses, so the press is measured against the text as it is
        // shown.
        const double x0 = textOrigin(widthOf(editText.substr(0, caret)), widthOf(editText));
        // The boundary nearest to the press.
        std::size_t best = 0;
        double bestDistance = 1e300;
        // Visits each boundary from 0 up to and including the end, so a press right of the text
        // puts the caret after it; an empty text gives 0.
        for (std::size_t i = 0;; i = TextUtf8::nextBoundary(editText, i)) {
            const double d = std::abs(x0 + widthOf(editText.substr(0, i)) - where.x);
            // The strict comparison keeps the earlier boundary on a tie.
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
            if (i >= editText.size())
                break;
        }
        moveCaret(best, (buttons & kShift) != 0);
    }
    setDirty(true);
}

void CTextEdit::drawEditor(CDrawContext* context) {
    if (!editing || !context)
        return;
    const CRect r = getViewSize();
    context->setClipRect(r);
    // An opaque box, like a window of its own: the back colour over black for light text, over
    // white for dark text.
    const CColor fc = getFontColor();
    // Weighted brightness of the font colour on 0..255; white gives 255 and counts as light, black
    // gives 0.
    const bool lightText = (fc.red * 299 + fc.green * 587 + fc.blue * 114) / 1000 > 127;
    const CColor base = lightText ? CColor(0, 0, 0) : CColor(255, 255, 255);
    const CColor bc = getBackColor();
    // Rounded alpha blend of the back colour over base; e.g. alpha 128 and back 200 over black
    // give (200*128 + 127) / 255 = 100.
    auto mix = [&](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>((a * bc.alpha + b * (255 - bc.alpha) + 127) / 255);
    };
    context->setFillColor(CColor(mix(bc.red, base.red), mix(bc.green, base.green), mix(bc.blue, base.blue)));
    context->drawRect(r, kDrawFilled);
    // Without a font only the box is drawn.
    if (!getFont())
        return;
    context->setFont(getFont());
    const double caretWidth = widthOf(editText.substr(0, caret));
    const double x0 = textOrigin(caretWidth, widthOf(editText));
    // The selection box is filled before the text so the text stays on top of it.
    if (caret != anchor) {
        const double a = x0 + widthOf(editText.substr(0, getSelectionStart()));
        const double b = x0 + widthOf(editText.substr(0, getSelectionEnd()));
        context->setFillColor(CColor(51, 102, 204));
        context->drawRect(CRect(a, r.top + 1, b, r.bottom - 1), kDrawFilled);
    }
    context->setFontColor(fc);
    context->drawString(editText.c_str(), CRect(x0, r.top, x0 + widthOf(editText), r.bottom), kLeftText,
                        true);
    context->setFrameColor(fc);
    context->setLineWidth(1.0);
    const double cx = std::floor(x0 + caretWidth);
    context->drawLine(CPoint(cx, r.top + 1), CPoint(cx, r.bottom - 1));
}

} // namespace VSTGUI
