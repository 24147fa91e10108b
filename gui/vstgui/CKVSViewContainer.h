#pragma once
// The toolkit container behind every engine container. While the module-wide redraw-always switch
// is on, a container keeps itself marked dirty after each draw. The mark made during a paint is
// the flag alone: an invalidation there would make the frame paint again, and again, for ever.
#include "gui/toolkit/CViewContainer.h"

namespace Korvalis {

class CKVSViewContainer : public VSTGUI::CViewContainer {
public:
    explicit CKVSViewContainer(const VSTGUI::CRect& size);

    void drawRect(VSTGUI::CDrawContext* context, const VSTGUI::CRect& updateRect) override;

    // Shared by every container of the module; off at load.
    static void setRedrawAlways(bool on);
    static bool getRedrawAlways();
};

} // namespace Korvalis
