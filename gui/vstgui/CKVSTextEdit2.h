#pragma once
// The toolkit text field as the binding shows it: the back colour filled over the whole field,
// then the text (shortened when the toolkit shortened it); no frame and no bitmap, and the text is
// drawn also while the field is being edited (the open editor is drawn over it). A field whose
// edit flag is cleared is never edited; with the double-click style (0x100) it takes the focus
// only while it is being edited, so a single press starts nothing.
#include "gui/toolkit/CTextEdit.h"

namespace Korvalis {

class CKVSTextEdit2 : public VSTGUI::CTextEdit {
public:
    // No text, no background bitmap, style 0; wants the focus; the back colour starts transparent.
    CKVSTextEdit2(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, std::int32_t tag);

    void draw(VSTGUI::CDrawContext* context) override;
    bool wantsFocus() const override;
    void takeFocus() override;
    // The toolkit's report of a confirmed entry; passed to commitText.
    void valueChanged() override { commitText(); }

    void setEditable(bool state) { editable = state; }
    bool isEditable() const { return editable; }

protected:
    virtual void commitText() { CTextEdit::valueChanged(); }

private:
    bool editable = true;
};

} // namespace Korvalis
