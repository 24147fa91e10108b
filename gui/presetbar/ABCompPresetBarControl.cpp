/*
 * Draws an A/B comparison toggle in the preset bar: a 52 by 18 frame centred on whole units in the
 * widget, with A, / and B laid out inside it. The active letter is drawn again in the active
 * colour over the normal or hover text. A left press toggles the value before the base class
 * handles the press.
 */
#include "gui/presetbar/ABCompPresetBarControl.h"

#include <cmath>

#include "gui/editor/KVSBarColours.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSModuleFonts.h"

KVSRect abFrameRect(const KVSRect& rect) {
    // Example: left 10 and right 75 give the centre floor(42.5) = 42, so the frame runs from 16 to
    // 68.
    const double cx = std::floor((rect.left + rect.right) / 2.0);
    const double cy = std::floor((rect.top + rect.bottom) / 2.0);
    return KVSRect{cx - 26.0, cy - 9.0, cx + 26.0, cy + 9.0};
}

ABCompPresetBarControl::ABCompPresetBarControl(const KVSRect& rect, int tag)
    : PresetBarBasicControl(rect, tag) {
    // The qualified call makes this class's layout run in the constructor.
    ABCompPresetBarControl::layoutFigures();
}

void ABCompPresetBarControl::layoutFigures() {
    frame = abFrameRect(rect);
    const double cx = (frame.left + frame.right) / 2.0;
    // A and B sit one unit above the frame, and the slash is 2 units wide at the centre.
    aRect = KVSRect{frame.left, frame.top - 1.0, cx, frame.bottom - 1.0};
    slashRect = KVSRect{cx - 1.0, frame.top, cx + 1.0, frame.bottom};
    bRect = KVSRect{cx + 1.0, frame.top - 1.0, frame.right, frame.bottom - 1.0};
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
    context->setFontColour(hovered ? gColourBarTextHover : gColourBarText);
    context->drawString("A", aRect, kAlignCentre);
    context->drawString("/", slashRect, kAlignCentre);
    context->drawString("B", bRect, kAlignCentre);
    context->setFontColour(gColourBarTextActive);
    // A value below 0.5 shows A as active; otherwise B is active.
    if (value < 0.5)
        context->drawString("A", aRect, kAlignCentre);
    else
        context->drawString("B", bRect, kAlignCentre);
}
