/*
 * Paints the option menu as a bitmap only, choosing the clicked background while the pop-up is
 * open, then marks the view clean.
 */
#include "gui/vstgui/CKVSOptionMenu.h"

using namespace VSTGUI;

namespace Korvalis {

void CKVSOptionMenu::draw(CDrawContext* context) {
    if (!context)
        return;
    CBitmap* bitmap =
        isPopupOpen() && getBackgroundWhenClicked() ? getBackgroundWhenClicked() : getBackground();
    if (bitmap)
        bitmap->draw(context, getViewSize(), getBackOffset(), 1.f);
    setDirty(false);
}

} // namespace Korvalis
