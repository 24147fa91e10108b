#include "gui/presetbar/ABCompPresetBarControl.h"

#include <cmath>

#include "gui/editor/KVSBarColours.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSModuleFonts.h"

KVSRect abFrameRect(const KVSRect& rect) {
    const double cx = std::floor((rect.left + rect.right) / 2.0);
    const double cy = std::floor((rect.top + rect.bottom) / 2.0);
    return KVSRect{cx - 26.0, cy - 9.0, cx + 26.0, cy + 9.0};
}

ABCompPresetBarControl::ABCompPresetBarControl(const KVSRect& rect, int tag)
    : PresetBarBasicControl(rect, tag) {
    ABCompPresetBarControl::layoutFigures();
}

void ABCompPresetBarControl::layoutFigures() {
    frame_ = abFrameRect(rect_);
    const double cx = (frame_.left + frame_.right) / 2.0;
    aRect_ = KVSRect{frame_.left, frame_.top - 1.0, cx, frame_.bottom - 1.0};
    slashRect_ = KVSRect{cx - 1.0, frame_.top, cx + 1.0, frame_.bottom};
    bRect_ = KVSRect{cx + 1.0, frame_.top - 1.0, frame_.right, frame_.bottom - 1.0};
}

KVSMouseResult ABCompPresetBarControl::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;
    toggleValue();
    return PresetBarBasicControl::onMouseDown(point, buttons);
}

void ABCompPresetBarControl::draw(KVSDrawContext* context) {
    if (!context)
        return;
    drawBackground(context);
    context->setLineWidth(1.0);
    context->setFont(gFontBarArial14);
    context->setFontColour(hovered_ ? gColourBarTextHover : gColourBarText);
    context->drawString("A", aRect_, kAlignCentre);
    context->drawString("/", slashRect_, kAlignCentre);
    context->drawString("B", bRect_, kAlignCentre);
    context->setFontColour(gColourBarTextActive);
    if (value_ < 0.5)
        context->drawString("A", aRect_, kAlignCentre);
    else
        context->drawString("B", bRect_, kAlignCentre);
}
