/*
 * Keeps a label's text and look, and recomputes the shortened text whenever something changes the
 * width the text needs or has: the text, truncation mode, font, inset or view size. Each setter
 * returns early on an equal value, so repeating a value causes no redraw. draw fills the back
 * colour, draws the background bitmap and then the shown text through drawPlatformText.
 */
#include "gui/toolkit/CTextLabel.h"

#include "gui/toolkit/TextUtf8.h"

namespace VSTGUI {

CTextLabel::CTextLabel(const CRect& size, const char* t, CBitmap* background, std::int32_t s)
    : CControl(size, nullptr, -1, background), font(makeOwned<CFontDesc>("Arial", 12.0)), style(s) {
    setText(t);
}

void CTextLabel::setText(const char* t) {
    std::string newText = t ? t : "";
    if (newText == text)
        return;
    text = std::move(newText);
    calculateTruncatedText();
    setDirty(true);
}

void CTextLabel::setTextTruncateMode(TextTruncateMode mode) {
    if (mode == truncateMode)
        return;
    truncateMode = mode;
    calculateTruncatedText();
    setDirty(true);
}

void CTextLabel::setFont(CFontDesc* f) {
    if (f == font.get())
        return;
    font = shared(f);
    calculateTruncatedText();
    drawStyleChanged();
}

void CTextLabel::setFontColor(const CColor& c) {
    if (c == fontColor)
        return;
    fontColor = c;
    drawStyleChanged();
}

void CTextLabel::setBackColor(const CColor& c) {
    if (c == backColor)
        return;
    backColor = c;
    drawStyleChanged();
}

void CTextLabel::setHoriAlign(CHoriTxtAlign a) {
    if (a == horiAlign)
        return;
    horiAlign = a;
    drawStyleChanged();
}

void CTextLabel::setTextInset(const CPoint& inset) {
    if (inset == textInset)
        return;
    textInset = inset;
    calculateTruncatedText();
    drawStyleChanged();
}

void CTextLabel::setStyle(std::int32_t s) {
    if (s == style)
        return;
    style = s;
    drawStyleChanged();
}

void CTextLabel::setViewSize(const CRect& rect, bool invalid) {
    CControl::setViewSize(rect, invalid);
    calculateTruncatedText();
}

void CTextLabel::calculateTruncatedText() {
    truncatedText.clear();
    // No shortened text when truncation is off, there is no font or the text is empty;
    // getShownText then gives the text whole.
    if (truncateMode == kTruncateNone || !font || text.empty())
        return;
    const std::string full = TextUtf8::sanitize(text.c_str());
    // The room is the width less the inset on both sides; e.g. width 100 and inset 4 leave 92.
    const double room = getViewSize().getWidth() - 2.0 * textInset.x;
    if (font->getStringWidth(full.c_str()) <= room)
        return;
    static const std::string kDots = "..";
    std::string kept = full;
    // Each pass drops one UTF-8 character, from the end for kTruncateTail and from the start
    // otherwise, and keeps the first candidate with the dots that fits.
    while (!kept.empty()) {
        if (truncateMode == kTruncateTail)
            kept.erase(TextUtf8::previousBoundary(kept, kept.size()));
        else
            kept.erase(0, TextUtf8::nextBoundary(kept, 0));
        const std::string candidate = truncateMode == kTruncateTail ? kept + kDots : kDots + kept;
        if (font->getStringWidth(candidate.c_str()) <= room) {
            truncatedText = candidate;
            return;
        }
    }
    // Reached when not even the dots alone fit; they are shown anyway.
    truncatedText = kDots;
}

void CTextLabel::draw(CDrawContext* context) {
    if (!context)
        return;
    // A back colour with zero alpha is not drawn at all.
    if (backColor.alpha > 0) {
        context->setFillColor(backColor);
        context->drawRect(getViewSize(), kDrawFilled);
    }
    if (CBitmap* bg = getBackground())
        bg->draw(context, getViewSize(), getBackOffset());
    drawPlatformText(context, getShownText().c_str(), getViewSize());
    setDirty(false);
}

void CTextLabel::drawPlatformText(CDrawContext* context, const char* t, const CRect& rect) {
    if (!context || !t || !*t || !font)
        return;
    CRect clip;
    context->getClipRect(clip);
    CRect bounded = rect;
    // Drawing is limited to where the context's clip and rect overlap, and skipped when they do
    // not.
    bounded.bound(clip.normalize());
    if (bounded.isEmpty())
        return;
    // The state is saved so the clip, font and colour set here end with this call.
    context->saveGlobalState();
    context->setClipRect(bounded);
    context->setFont(font);
    context->setFontColor(fontColor);
    CRect textRect = rect;
    // The inset narrows the text's box, not the clip.
    textRect.inset(textInset.x, textInset.y);
    context->drawString(t, textRect, horiAlign, antialias);
    context->restoreGlobalState();
}

} // namespace VSTGUI
