/*
 * Draws the container as the toolkit does. Then, while the shared redraw-always switch is on, it
 * marks the container dirty again so that it is drawn once more on the next pass.
 */
#include "gui/vstgui/CKVSViewContainer.h"

#include "gui/toolkit/CFrame.h"

using namespace VSTGUI;

namespace Korvalis {

namespace {
bool gRedrawAlways = false;
}

CKVSViewContainer::CKVSViewContainer(const CRect& size) : CViewContainer(size) {}

void CKVSViewContainer::drawRect(CDrawContext* context, const CRect& updateRect) {
    CViewContainer::drawRect(context, updateRect);
    if (!gRedrawAlways)
        return;
    CFrame* frame = getFrame();
    if (frame && frame->isInPaint())
        setDirtyFlag(true);
    else
        setDirty(true);
}

void CKVSViewContainer::setRedrawAlways(bool on) {
    gRedrawAlways = on;
}

bool CKVSViewContainer::getRedrawAlways() {
    return gRedrawAlways;
}

} // namespace Korvalis
