#pragma once
// A clickable text label (kind 13) drawn by the widget itself: its text in its font, colour and
// alignment over the widget's background colour. A press reports 1.0 once and the value drops
// back to 0 at once.
#include "gui/engine/KVSBaseControl.h"

class KVSFont;

class KVSTextLabelKick : public KVSBaseControl {
public:
    // Longest text kept, in bytes, without the terminator.
    static constexpr int kMaxTextLength = 255;

    // Empty text, white, the module-wide Arial 12 font.
    KVSTextLabelKick(const KVSRect& rect, int tag, KVSBitmap* bitmap, int alignment);
    ~KVSTextLabelKick() override;

    // A new text (cut to 255 bytes, never in the middle of a character) is kept and redrawn; the
    // text already shown changes nothing. Null is an empty text.
    void setText(const char* text);
    // The label holds one reference on its font; a null font is ignored (the view is redrawn
    // in both cases).
    void setFont(KVSFont* font);
    void setColour(KVSColour colour);
    // Besides the rectangle, the font is replaced by one scaled from the font of the first zoom.
    void setZoom(double scale) override;
    void draw(KVSDrawContext* context) override;
    // Every press answers 1; one with the left button reports 1.0, then the value is 0 again.
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;

    const char* getText() const { return text; }
    KVSFont* getFont() const { return font; }
    KVSColour getColour() const { return colour; }
    int getAlignment() const { return alignment; }

private:
    char* text;
    KVSColour colour{255, 255, 255, 255};
    KVSFont* font = nullptr;
    int alignment;
    // Holds its own reference, so that replacing the current font cannot destroy it.
    KVSFont* unscaledFont = nullptr;
};
