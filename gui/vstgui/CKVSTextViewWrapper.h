#pragma once
// What the two text views of the binding (the text edit and the text label) do alike: a toolkit
// text view (Field: CKVSTextEdit2 or CKVSTextLabel) bound to its widget and owning it, with the
// KVSEngineTextEdit operations both answer the same way. The views add valueChanged, takeFocus,
// setEditFlag and setMouseEnabled, where they differ.
#include "gui/toolkit/CView.h"
#include "gui/vstgui/KVSEngineViewFace.h"

class KVSBaseControl;

namespace Korvalis {

template <class Field>
class CKVSTextViewWrapper : public Field, public KVSEngineTextEditFace {
public:
    // Clears the widget's view pointer, then destroys the widget, then the toolkit view.
    ~CKVSTextViewWrapper() override;

    using Field::setFont;
    using Field::setMouseableArea;
    using Field::setTextInset;
    using Field::setValue;
    using Field::setViewSize;

    VSTGUI::CView* newCopy() const override { return nullptr; }

    // --- KVSEngineView
    void invalidate() override;
    void setTooltipText(const char* text) override;
    // Stored and redrawn when it differs from the view's back colour.
    void setBackColour(KVSColour colour) override;
    void setValue(double value) override;
    // The view size and mouseable area only: the text view's own size handling (which shortens
    // the text again) is not run.
    void setViewSize(const KVSRect& rect) override;
    bool isAttached() override;
    KVSOffscreenContext* createOffscreenContext(double width, double height, double scale) override;
    // Also the toolkit's setTag: a negative tag is ignored; the listener hears before and after.
    void setTag(int tag) override;
    int getTag() override;
    void setMouseableArea(const KVSRect& rect) override;

    // --- KVSEngineTextEdit
    // Also the toolkit's setText (null is empty); redrawn.
    void setText(const char* text) override;
    // A null font is ignored; a font without a toolkit description leaves the view without a font.
    void setFont(KVSFont* font) override;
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
    void setStyle(int style) override;

protected:
    // Field's arguments; the view is then bound to the widget.
    template <class... FieldArgs>
    explicit CKVSTextViewWrapper(KVSBaseControl* widget, FieldArgs... fieldArgs) : Field(fieldArgs...) {
        bindWidget(widget);
    }
};

} // namespace Korvalis
