/*
 * Draws the configuration button as three lines, each 14 wide and 4 apart, around the control's
 * centre over the hover background.
 */
#include "gui/presetbar/PresetBarConfigMenuButton.h"

#include <cmath>
#include <initializer_list>

#include "gui/editor/KVSBarColours.h"
#include "gui/engine/KVSDrawContext.h"

void PresetBarConfigMenuButton::draw(KVSDrawContext* context) {
    if (!context)
        return;
    drawBackground(context);
    // The centre is floored to whole units, so for a control spanning 0 to 25 the middle line is
    // at 12.
    const double cx = std::floor((rect.left + rect.right) / 2.0);
    const double cy = std::floor((rect.top + rect.bottom) / 2.0);
    // Pressed wins over hovered, which wins over the open colour shown while the value is above
    // 0.5.
    KVSColour colour = value > 0.5 ? gColourBarTextActive : gColourBarText;
    if (hovered)
        colour = gColourBarTextHover;
    if (pressed)
        colour = gColourBarTextActive;
    context->setFrameColour(colour);
    context->setLineWidth(1.0);
    for (double dy : {0.0, -4.0, 4.0})
        context->drawLine(cx - 7.0, cy + dy, cx + 7.0, cy + dy);
}
