#pragma once
// The editable text field (kind 11). Typing happens in its toolkit view; when an entry is
// confirmed the view hands the text back through setText and reports the change, and the editor
// that owns the field reads it with getText. The field also remembers the text it showed before
// the last setText, so a refused entry can be taken back.
#include "gui/engine/KVSBaseControl.h"
#include "gui/engine/KVSTextViewSource.h"

class KVSAdditionEditLabelForOtherControls;
class KVSEngineTextEdit;
class KVSFont;

class KVSTextEdit : public KVSBaseControl, public KVSTextViewSource {
public:
    // Longest text kept, in bytes, without the terminator.
    static constexpr int kMaxTextLength = 255;

    // Starts with an empty text, white text colour and the module-wide Arial 12 font.
    KVSTextEdit(const KVSRect& rect, int tag, KVSBitmap* bitmap, int alignment);
    ~KVSTextEdit() override;

    // The stored tag stays the one given to the constructor: only the view gets a new one.
    void setTag(int tag) override;
    // A text field's editing flag is never set, so there is nothing to end.
    void endEdit() override;
    // Besides the rectangle, the font is replaced by one scaled from the font of the first zoom.
    void setZoom(double scale) override;
    // Passed to the view and stored.
    virtual void setStyle(int style);

    const char* getText() override { return text; }
    // The view gets the text first; then the shown text becomes the previous text and the new
    // one is kept (both cut to 255 bytes). Null is an empty text. A call made from inside the
    // view while it takes the text is ignored.
    void setText(const char* text) override;
    KVSColour getFontColour() override { return fontColour; }
    KVSFont* getFont() override { return font; }
    int getAlignment() override { return alignment; }
    KVSPoint getTextInset() override { return textInset; }
    int getStyle() override { return style; }

    // The text shown before the last setText.
    const char* getPreviousText() const { return previousText; }
    // Shows the previous text again (the previous text stays as it is).
    void revertText();
    // A null font is ignored; the field holds one reference on its font.
    void setFont(KVSFont* font);
    void setFontColour(KVSColour colour);
    void setTextInset(const KVSPoint& inset);
    // Tells the view that the field's owner took a press or an editor read the typed entry.
    void ownerMouseDown();

private:
    friend class KVSAdditionEditLabelForOtherControls;

    KVSEngineTextEdit* textView() const;

    int style = 0;
    char* text;
    KVSColour fontColour{255, 255, 255, 255};
    KVSFont* font = nullptr;
    int alignment;
    KVSPoint textInset;
    char* previousText;
    // Holds its own reference, so that replacing the current font cannot destroy it.
    KVSFont* unscaledFont = nullptr;
    bool inSetText = false;
    // The value box part that keeps a pointer to this field; told when the field goes.
    KVSAdditionEditLabelForOtherControls* boxOwner = nullptr;
};
