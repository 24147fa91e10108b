/*
 * A text button of the bar. The label is stored cut to its buffer, a left press toggles the value
 * before the base press reports it, and draw centres the label over the hover background.
 */
#include "gui/presetbar/PresetBarLabelButton.h"

#include "gui/editor/KVSBarColours.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSTextCut.h"

PresetBarLabelButton::PresetBarLabelButton(const KVSRect& rect, int tag, const char* initialLabel,
                                           KVSFont* font)
    : PresetBarBasicControl(rect, tag), font(font) {
    setLabel(initialLabel);
}

void PresetBarLabelButton::setLabel(const char* newLabel) {
    // A null label is stored as an empty one.
    copyTextCut(label, newLabel ? newLabel : "", sizeof label);
}

KVSColour PresetBarLabelButton::labelColour(KVSColour normal) const {
    if (pressed)
        return gColourBarTextActive;
    if (hovered)
        return gColourBarTextHover;
    return normal;
}

KVSMouseResult PresetBarLabelButton::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseHandled;
    // The value is toggled first so that the base's valueChanged reports the new value; any other
    // button returns before either step.
    toggleValue();
    return PresetBarBasicControl::onMouseDown(point, buttons);
}

void PresetBarLabelButton::draw(KVSDrawContext* context) {
    if (!context)
        return;
    drawBackground(context);
    context->setFont(font);
    // This replaces the text colour drawBackground set, with a press taking priority over hover.
    context->setFontColour(labelColour(gColourBarText));
    // The label sits one unit above the middle.
    const KVSRect r{rect.left, rect.top - 1.0, rect.right, rect.bottom - 1.0};
    context->drawString(label, r, kAlignCentre);
}
