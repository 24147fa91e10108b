#pragma once
// What the two text views of the binding (the text edit and the text label) do alike: a toolkit
// text view (Field: CKVSTextEdit2 or CKVSTextLabel) bound to its widget and owning it, with the
// KVSEngineTextEdit operations both answer the same way. The views add valueChanged, takeFocus,
// setEditFlag and setMouseEnabled, where they differ.
#include "gui/vstgui/CKVSEngineViewWrapper.h"
#include "gui/vstgui/KVSEngineViewFace.h"

namespace Korvalis {

template <class Field>
class CKVSTextViewWrapper : public CKVSEngineViewWrapper<Field, KVSEngineTextEditFace> {
public:
    // Clears the widget's view pointer, then destroys the widget, then the toolkit view.
    ~CKVSTextViewWrapper() override;

    using Field::setFont;
    using Field::setTextInset;

    // --- KVSEngineView (setViewSize leaves the text as the toolkit shortened it)
    // Stored and redrawn when it differs from the view's back colour.
    void setBackColour(KVSColour colour) override;
    KVSOffscreenContext* createOffscreenContext(double width, double height, double scale) override;
    void setMouseableArea(const KVSRect&) override {}

    // --- KVSEngineTextEdit
    // Also the toolkit's setText (null is empty); redrawn.
    void setText(const char* newText) override;
    // A null font is ignored; a font without a toolkit description leaves the view without a font.
    void setFont(KVSFont* newFont) override;
    void setFontColour(KVSColour colour) override;
    void ownerMouseDown() override {}
    // Answers false, as the widgets expect of their value boxes.
    bool isEditing() override { return false; }
    void setAuxColour1(KVSColour) override {}
    void setAuxColour2(KVSColour) override {}
    void setAuxColour3(KVSColour) override {}
    void setAuxColour4(KVSColour) override {}
    void setAuxValue(float) override {}
    void setTextInset(const KVSPoint&) override {}
    void reservedTextEdit() override {}
    // Also the toolkit's setStyle; redrawn.
    void setStyle(int newStyle) override;

protected:
    using CKVSEngineViewWrapper<Field, KVSEngineTextEditFace>::CKVSEngineViewWrapper;
};

} // namespace Korvalis
