#include "gui/presetbar/PresetBarScaleOptionMenu.h"

#include "gui/engine/KVSDrawContext.h"
#include "gui/presetbar/PresetBarStyle.h"

namespace {

const KVSColour kMenuFill{22, 23, 26, 200};
const KVSColour kSeparator{184, 184, 184, 200};
// "Increase 5%" and "Close" begin a new group.
const int kSeparatedItems[] = {8, 10};

} // namespace

void PresetBarScaleOptionMenu::draw(KVSDrawContext* context) {
    if (!context)
        return;
    context->setLineWidth(2.0);
    context->setFrameColour(kPanelFrame);
    context->setFillColour(kMenuFill);
    context->drawRect(rect, kDrawFilledAndStroked);
    drawItems(context);
    context->setLineWidth(1.0);
    context->setFrameColour(kSeparator);
    for (int index : kSeparatedItems)
        if (const KVSMenuItem* item = getItem(index))
            context->drawLine(rect.left, item->rect.top, rect.right, item->rect.top);
}
