/*
 * Draws the field as a rectangle filled in its back colour with the shown text on top. Focus
 * depends on the edit flag and, under the double-click style, on editing already being open.
 */
#include "gui/vstgui/CKVSTextEdit2.h"

#include "gui/toolkit/CDrawContext.h"

using namespace VSTGUI;

namespace Korvalis {

CKVSTextEdit2::CKVSTextEdit2(const CRect& size, IControlListener* listener, std::int32_t tag)
    : CTextEdit(size, listener, tag, nullptr, nullptr, 0) {
    setWantsFocus(true);
    setBackColor(kTransparentCColor);
}

void CKVSTextEdit2::draw(CDrawContext* context) {
    if (!context)
        return;
    context->setLineWidth(1.0);
    context->setFillColor(getBackColor());
    context->setFrameColor(getBackColor());
    context->drawRect(getViewSize(), kDrawFilled);
    drawPlatformText(context, getShownText().c_str(), getViewSize());
    // Clears the dirty mark so that the field is not drawn again until something changes it.
    setDirty(false);
}

bool CKVSTextEdit2::wantsFocus() const {
    if (!editable)
        return false;
    // A double-click field that is not yet editing refuses the frame's focus, so a plain click or
    // a focus change cannot open its editor.
    if ((getStyle() & kDoubleClickStyle) && !isEditing())
        return false;
    return CTextEdit::wantsFocus();
}

void CKVSTextEdit2::takeFocus() {
    if (editable)
        CTextEdit::takeFocus();
}

} // namespace Korvalis
