#include "gui/presetbar/PresetBarLabelButton.h"

#include "gui/editor/KVSBarColours.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSTextCut.h"

PresetBarLabelButton::PresetBarLabelButton(const KVSRect& rect, int tag, const char* label, KVSFont* font)
    : PresetBarBasicControl(rect, tag), font_(font) {
    setLabel(label);
}

void PresetBarLabelButton::setLabel(const char* label) {
    copyTextCut(label_, label ? label : "", sizeof label_);
}

KVSColour PresetBarLabelButton::labelColour(KVSColour normal) const {
    if (pressed_)
        return gColourBarTextActive;
    if (hovered_)
        return gColourBarTextHover;
    return normal;
}

KVSMouseResult PresetBarLabelButton::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseHandled;
    toggleValue();
    return PresetBarBasicControl::onMouseDown(point, buttons);
}

void PresetBarLabelButton::draw(KVSDrawContext* context) {
    if (!context)
        return;
    drawBackground(context);
    context->setFont(font_);
    context->setFontColour(labelColour(gColourBarText));
    // The label sits one unit above the middle.
    const KVSRect r{rect_.left, rect_.top - 1.0, rect_.right, rect_.bottom - 1.0};
    context->drawString(label_, r, kAlignCentre);
}
