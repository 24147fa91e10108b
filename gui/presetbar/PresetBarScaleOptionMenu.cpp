/*
 * Draws the zoom menu as its base class does, then a line across the menu at the top of items 8
 * and 10, skipping any index the menu lacks.
 */
#include "gui/presetbar/PresetBarScaleOptionMenu.h"

#include "gui/engine/KVSDrawContext.h"

namespace {

const KVSColour kSeparator{184, 184, 184, 200};
// "Increase 5%" and "Close" begin a new group.
const int kSeparatedItems[] = {8, 10};

} // namespace

void PresetBarScaleOptionMenu::draw(KVSDrawContext* context) {
    if (!context)
        return;
    KVSCustomizableOptionMenu::draw(context);
    context->setLineWidth(1.0);
    context->setFrameColour(kSeparator);
    for (int index : kSeparatedItems)
        if (const KVSMenuItem* item = getItem(index))
            context->drawLine(rect.left, item->rect.top, rect.right, item->rect.top);
}
