#include "gui/presetbar/ABCopyPresetBarControl.h"

#include "gui/presetbar/ABCompPresetBarControl.h"

#include "gui/editor/KVSBarColours.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/presetbar/PresetBarStyle.h"

namespace {
const KVSColour kCopyArrowHovered{205, 138, 138, 255};
}

ABCopyPresetBarControl::ABCopyPresetBarControl(const KVSRect& rect, int tag)
    : PresetBarBasicControl(rect, tag) {
    ABCopyPresetBarControl::layoutFigures();
}

void ABCopyPresetBarControl::layoutFigures() {
    frame_ = abFrameRect(rect_);
    const double w = frame_.width(), h = frame_.height();
    const double side = 0.16 * w + 12.0;
    const KVSRect box{frame_.left + side, frame_.top + 0.18 * h, frame_.right - side,
                      frame_.bottom - 0.18 * h};
    arrowPolygon(box, true, arrow_);
}

KVSMouseResult ABCopyPresetBarControl::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;
    toggleValue();
    return PresetBarBasicControl::onMouseDown(point, buttons);
}

void ABCopyPresetBarControl::draw(KVSDrawContext* context) {
    if (!context)
        return;
    drawBackground(context);
    context->setLineWidth(1.2);
    context->setFrameColour(pressed_ ? kArrowFramePressed : kArrowBody);
    context->setFillColour(hovered_ ? kCopyArrowHovered : kArrowBody);
    context->drawPolygon(arrow_, kArrowPoints, kDrawFilledAndStroked);
    context->setFont(gFontBarArial14);
    context->setFontColour(hovered_ ? gColourBarTextHover : gColourBarText);
    const KVSRect first{frame_.left + 5.0, frame_.top - 1.0, frame_.left + 15.0, frame_.bottom - 1.0};
    const KVSRect second{frame_.right - 15.0, frame_.top - 1.0, frame_.right - 5.0, frame_.bottom - 1.0};
    context->drawString(fromA_ ? "A" : "B", first, kAlignCentre);
    context->drawString(fromA_ ? "B" : "A", second, kAlignCentre);
}
