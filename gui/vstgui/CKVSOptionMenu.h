#pragma once
// The toolkit pop-up menu as the binding shows it: only its background bitmap (the one for being
// clicked while its pop-up is open, when it has one), drawn over the view at the control's
// background offset; no text of the current entry.
#include "gui/toolkit/COptionMenu.h"

namespace Korvalis {

class CKVSOptionMenu : public VSTGUI::COptionMenu {
public:
    using COptionMenu::COptionMenu;

    void draw(VSTGUI::CDrawContext* context) override;
};

} // namespace Korvalis
