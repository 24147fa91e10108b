#pragma once
// The toolkit view of a text label widget (kind 10): the binding's label, bound to its widget and
// owning it. The widget's edits reach no one (it has no listener), and the label is never edited:
// valueChanged, takeFocus, setEditFlag and setMouseEnabled do nothing.
#include "gui/vstgui/CKVSTextLabel.h"
#include "gui/vstgui/CKVSTextViewWrapper.h"

namespace Korvalis {

class CKVSTextLabelWrapper : public CKVSTextViewWrapper<CKVSTextLabel> {
public:
    // Over the widget's rectangle, bound to the widget (which the view owns from now on).
    explicit CKVSTextLabelWrapper(KVSBaseControl* widget);

    void setEditFlag(bool) override {}

protected:
    void engineValueChanged() override {}
    void engineTakeFocus() override {}
    void engineSetMouseEnabled(bool) override {}
};

} // namespace Korvalis
