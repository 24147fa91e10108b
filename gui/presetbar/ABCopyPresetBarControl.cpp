/*
 * Draws and drives the A/B copy button, an arrow between two letters whose order follows the
 * direction flag. layoutFigures fits the arrow polygon into a box inside the shared A/B frame.
 * draw paints the background, then the arrow, then the two letters on either side of it. A left
 * press toggles the value before the base class reports it.
 */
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
    // Qualified call, so this class's own layout runs and frame and arrow are set before the first
    // draw.
    ABCopyPresetBarControl::layoutFigures();
}

void ABCopyPresetBarControl::layoutFigures() {
    frame = abFrameRect(rect);
    const double w = frame.width(), h = frame.height();
    // Side inset grows with the frame, e.g. for the 52 x 18 frame 0.16 * 52 + 12 = 20.32 from each
    // side, leaving an arrow box about 11.4 wide and, with 18% off top and bottom, 11.5 high.
    const double side = 0.16 * w + 12.0;
    const KVSRect box{frame.left + side, frame.top + 0.18 * h, frame.right - side, frame.bottom - 0.18 * h};
    arrowPolygon(box, true, arrow);
}

KVSMouseResult ABCopyPresetBarControl::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;
    // Toggled before the base handler so that the reported value is already the new one.
    toggleValue();
    return PresetBarBasicControl::onMouseDown(point, buttons);
}

void ABCopyPresetBarControl::draw(KVSDrawContext* context) {
    if (!context)
        return;
    drawBackground(context);
    context->setLineWidth(1.2);
    // The outline darkens while pressed and the fill changes on hover, so both states show at
    // once.
    context->setFrameColour(pressed ? kArrowFramePressed : kArrowBody);
    context->setFillColour(hovered ? kCopyArrowHovered : kArrowBody);
    context->drawPolygon(arrow, kArrowPoints, kDrawFilledAndStroked);
    context->setFont(gFontBarArial14);
    context->setFontColour(hovered ? gColourBarTextHover : gColourBarText);
    // Each letter sits in a 10-wide box 5 units in from its end of the frame, raised by 1.
    const KVSRect first{frame.left + 5.0, frame.top - 1.0, frame.left + 15.0, frame.bottom - 1.0};
    const KVSRect second{frame.right - 15.0, frame.top - 1.0, frame.right - 5.0, frame.bottom - 1.0};
    context->drawString(fromA ? "A" : "B", first, kAlignCentre);
    context->drawString(fromA ? "B" : "A", second, kAlignCentre);
}
