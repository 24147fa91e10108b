/*
 * Draws the preset menu's list-mode switch on top of the shared group switch. The three labels go
 * to the base, each segment's stripe takes its list mode's colour, and a divider line is added
 * between the two unselected segments.
 */
#include "gui/presetbar/KVSPresetMenuGroupSwitch.h"

#include "gui/engine/KVSDrawContext.h"
#include "gui/presetbar/PresetBarStyle.h"

namespace {

const char* const kLabels[] = {"Application", "Designer", "My presets"};

} // namespace

KVSPresetMenuGroupSwitch::KVSPresetMenuGroupSwitch(const KVSRect& rect, int tag)
    : KVSGroupSwitch(rect, tag, kLabels, 3) {}

KVSColour KVSPresetMenuGroupSwitch::stripeColour(int segment) const {
    return listModeColour(segment);
}

void KVSPresetMenuGroupSwitch::drawOver(KVSDrawContext* context) {
    const int hoveredIndex = getHoveredPosition();
    const int selected = selectedSegment();
    // Nothing is drawn while the pointer lights a segment other than the selected one. Nothing is
    // drawn either when segment 1 is selected, since the unselected ones are then 0 and 2, which
    // do not touch.
    if ((hoveredIndex >= 0 && hoveredIndex != selected) || selected == 1)
        return;
    const KVSRect& r = getRect();
    // With 0 selected, segments 1 and 2 remain and are split at segment 1's right edge. With 2
    // selected, segments 0 and 1 remain and are split at segment 0's right edge.
    const double x = selected == 0 ? getSegment(1).right : getSegment(0).right;
    context->setFrameColour(kSelectedSegment);
    context->drawLine(x, r.top + 3.0, x, r.bottom - 3.0);
}
