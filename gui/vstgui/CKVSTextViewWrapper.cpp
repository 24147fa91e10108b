/*
 * Holds the text operations the edit and the label share. They pass engine colours, text, fonts
 * and styles to the toolkit field and mark it dirty where a redraw is needed. Both instantiations
 * are made here, so the template bodies can stay out of the header.
 */
#include "gui/vstgui/CKVSTextViewWrapper.h"

#include "gui/vstgui/CKVSFontDesc.h"
#include "gui/vstgui/CKVSFontWrapper.h"
#include "gui/vstgui/CKVSTextEdit2.h"
#include "gui/vstgui/CKVSTextLabel.h"
#include "gui/vstgui/KVSToolkitConversions.h"

using namespace VSTGUI;

namespace Korvalis {

template <class Field>
CKVSTextViewWrapper<Field>::~CKVSTextViewWrapper() = default;

template <class Field>
void CKVSTextViewWrapper<Field>::setBackColour(KVSColour colour) {
    Field::setBackColor(toCColor(colour));
}

template <class Field>
KVSOffscreenContext* CKVSTextViewWrapper<Field>::createOffscreenContext(double, double, double) {
    // Neither field offers an offscreen context.
    return nullptr;
}

template <class Field>
void CKVSTextViewWrapper<Field>::setText(const char* newText) {
    Field::setText(newText);
    Field::setDirty(true);
}

template <class Field>
void CKVSTextViewWrapper<Field>::setFont(KVSFont* newFont) {
    if (!newFont)
        return;
    Field::setFont(toolkitFontOf(newFont));
    // Tells the field that its drawing style changed, so it redraws with the new font.
    Field::drawStyleChanged();
}

template <class Field>
void CKVSTextViewWrapper<Field>::setFontColour(KVSColour colour) {
    Field::setFontColor(toCColor(colour));
}

template <class Field>
void CKVSTextViewWrapper<Field>::setStyle(int newStyle) {
    Field::setStyle(newStyle);
    Field::setDirty(true);
}

template class CKVSTextViewWrapper<CKVSTextEdit2>;
template class CKVSTextViewWrapper<CKVSTextLabel>;

} // namespace Korvalis
