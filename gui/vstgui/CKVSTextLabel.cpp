/*
 * Draws the label as its shown text alone over the view's size, with no fill, then clears its
 * dirty mark.
 */
#include "gui/vstgui/CKVSTextLabel.h"

using namespace VSTGUI;

namespace Korvalis {

CKVSTextLabel::CKVSTextLabel(const CRect& size) : CTextLabel(size, nullptr, nullptr, 0) {}

void CKVSTextLabel::draw(CDrawContext* context) {
    if (!context)
        return;
    drawPlatformText(context, getShownText().c_str(), getViewSize());
    setDirty(false);
}

} // namespace Korvalis
