#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// A text label the user can edit in place. takeFocus() opens the editor (the field becomes the
// frame's focus view; the text is selected whole) and keys go to it: characters are inserted (at
// most kMaxLength bytes of UTF-8), Backspace and Delete remove, Left, Right, Home and End move the
// caret (with Shift they select), Control+A selects all, a press in the field places the caret
// (a double click selects all). Return commits the text: it becomes the field's text and
// valueChanged() runs, also when it did not change. Losing the focus (a press elsewhere, another
// focus view, the window losing the keyboard) commits it only when it changed. Escape cancels: the
// text stays as it was and nothing is told. The field leaving the frame (taken out of the tree,
// the frame closing) cancels too: a commit then would reach an editor that is closing. The frame
// draws the open editor over the field.
#include "gui/toolkit/CTextLabel.h"

#include <cstddef>
#include <string>

namespace VSTGUI {

class CTextEdit : public CTextLabel {
public:
    static constexpr std::size_t kMaxLength = 255;
    enum : std::int32_t {
        kReservedStyle = 1 << 7,    // the field's own bit: setStyle keeps it as it is
        kDoubleClickStyle = 1 << 8, // editing opens on a double click only (the owner's choice)
    };

    CTextEdit(const CRect& size, IControlListener* listener, std::int32_t tag, const char* text = nullptr,
              CBitmap* background = nullptr, std::int32_t style = 0);
    ~CTextEdit() override;

    void setStyle(std::int32_t style) override;

    void takeFocus() override;
    void looseFocus() override;
    std::int32_t onKeyDown(VstKeyCode& keyCode) override;
    std::int32_t onKeyUp(VstKeyCode& keyCode) override;
    bool removed(CView* parent) override;

    bool isEditing() const { return editing; }
    // Ends an open editing without a commit, as Escape does.
    void cancelEditing() { endEditing(false, false); }
    const std::string& getEditText() const { return editText; }
    std::size_t getCaret() const { return caret; }
    std::size_t getSelectionStart() const { return anchor < caret ? anchor : caret; }
    std::size_t getSelectionEnd() const { return anchor < caret ? caret : anchor; }

    // Used by the frame while the editor is open: a press inside the field (point in the field's
    // parent coordinates), and drawing the editor over the field.
    void onEditorMouseDown(const CPoint& where, const CButtonState& buttons);
    void drawEditor(CDrawContext* context);

protected:
    // Editing has ended (after the commit, when there was one).
    virtual void editingEnded() {}

private:
    void endEditing(bool commit, bool always);
    void replaceSelection(const std::string& s);
    void moveCaret(std::size_t to, bool extend);
    double textOrigin(double caretWidth, double textWidth) const;
    CRect innerRect() const;
    double widthOf(const std::string& s) const;

    bool editing = false;
    std::string editText;
    std::size_t caret = 0;
    std::size_t anchor = 0;
};

} // namespace VSTGUI
