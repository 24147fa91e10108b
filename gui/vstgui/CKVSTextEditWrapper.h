#pragma once
// The toolkit view of a text edit widget (kind 11, KVSTextEdit): the binding's text field, bound to
// its widget and owning it. Typing happens in the field; a confirmed entry goes back to the widget
// (KVSTextViewSource::setText), then to the listener (the editor view), the field's other listeners
// and the widget's endEdit, and the editor redraws its frame.
//
// takeFocus (the widget's) opens editing with an edit gesture towards the listener (begin edit),
// making the field the focus view of the editor's frame; the gesture ends (end edit) when the
// editing ends, however it ends.
#include "gui/vstgui/CKVSTextEdit2.h"
#include "gui/vstgui/CKVSTextViewWrapper.h"

namespace Korvalis {

class CKVSTextEditWrapper : public CKVSTextViewWrapper<CKVSTextEdit2> {
public:
    // Over the widget's rectangle with its tag and the listener, bound to the widget (which the
    // view owns from now on).
    CKVSTextEditWrapper(KVSBaseControl* widget, VSTGUI::IControlListener* listener);

    // Editing opens on a left press (with the double-click style: a double click) unless the field
    // has the focus already; the editor redraws its frame on every press.
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;

    void setEditFlag(bool editFlag) override { setEditable(editFlag); }

protected:
    void commitText() override;
    void editingEnded() override;
    void engineValueChanged() override;
    void engineTakeFocus() override;
    void engineSetMouseEnabled(bool enabled) override;

private:
    // Edit gestures begun by takeFocus and not yet ended.
    int openGestures = 0;
};

} // namespace Korvalis
