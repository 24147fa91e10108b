#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// A control that shows a text: font, font and back colours, horizontal alignment, inset, style bits,
// and a shortened text (with "..") when a truncation mode is set and the text does not fit.
#include "gui/toolkit/CColor.h"
#include "gui/toolkit/CControl.h"
#include "gui/toolkit/CDrawContext.h"
#include "gui/toolkit/CFontDesc.h"

#include <string>

namespace VSTGUI {

class CTextLabel : public CControl {
public:
    enum TextTruncateMode {
        kTruncateNone = 0,
        kTruncateHead,
        kTruncateTail
    };

    CTextLabel(const CRect& size, const char* text = nullptr, CBitmap* background = nullptr,
               std::int32_t style = 0);

    // Null gives an empty text.
    virtual void setText(const char* text);
    const std::string& getText() const { return text; }
    // The shortened text; empty when the text is shown whole.
    const std::string& getTruncatedText() const { return truncatedText; }
    // The text as drawn: the shortened one when there is one.
    const std::string& getShownText() const { return truncatedText.empty() ? text : truncatedText; }
    void setTextTruncateMode(TextTruncateMode mode);
    TextTruncateMode getTextTruncateMode() const { return truncateMode; }

    // The label takes its own reference on the font (and gives back the one on the previous font);
    // null leaves it without a font, and it draws no text.
    virtual void setFont(CFontDesc* font);
    CFontDesc* getFont() const { return font.get(); }
    virtual void setFontColor(const CColor& color);
    const CColor& getFontColor() const { return fontColor; }
    virtual void setBackColor(const CColor& color);
    const CColor& getBackColor() const { return backColor; }
    virtual void setHoriAlign(CHoriTxtAlign align);
    CHoriTxtAlign getHoriAlign() const { return horiAlign; }
    virtual void setTextInset(const CPoint& inset);
    const CPoint& getTextInset() const { return textInset; }
    virtual void setStyle(std::int32_t style);
    std::int32_t getStyle() const { return style; }
    void setAntialias(bool state) { antialias = state; }

    // Something that changes the look changed: redraw.
    virtual void drawStyleChanged() { setDirty(true); }

    void setViewSize(const CRect& rect, bool invalid = true) override;
    // Back colour (when not transparent), background bitmap, then the (truncated) text.
    void draw(CDrawContext* context) override;
    // The text in rect with the label's font, colour, alignment and inset, clipped to rect.
    void drawPlatformText(CDrawContext* context, const char* text, const CRect& rect);

protected:
    void calculateTruncatedText();

    std::string text;
    std::string truncatedText;
    SharedPointer<CFontDesc> font;
    CColor fontColor = kWhiteCColor;
    CColor backColor = kBlackCColor;
    CHoriTxtAlign horiAlign = kCenterText;
    CPoint textInset;
    std::int32_t style;
    bool antialias = true;
    TextTruncateMode truncateMode = kTruncateNone;
};

} // namespace VSTGUI
