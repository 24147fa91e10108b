/*
 * Draws the preset name field and turns left presses into open and close toggles for the preset
 * menu. layoutFigures keeps the text area and both triangles in step with the rectangle. draw
 * fills the field, fits the name to the text width and picks the triangle from the value.
 */
#include "gui/presetbar/PresetBarNameControl.h"

#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSPresetBarText.h"
#include "gui/engine/KVSRoundedRect.h"
#include "gui/engine/KVSTextCut.h"
#include "gui/presetbar/PresetBarStyle.h"

namespace {

const KVSColour kField{223, 223, 223, 255};
const KVSColour kModifiedText{100, 60, 60, 255};
constexpr double kFieldRadius = 3.0;
constexpr double kTextInset = 15.0;

} // namespace

PresetBarNameControl::PresetBarNameControl(const KVSRect& rect, int tag) : PresetBarBasicControl(rect, tag) {
    // The field shows "Default" until the bar sets a name.
    setText("Default");
    // The call is qualified for the same reason as in the base constructor: construction does not
    // dispatch to this override.
    PresetBarNameControl::layoutFigures();
}

void PresetBarNameControl::layoutFigures() {
    // An inset of 15 on each side keeps the text clear of the triangle at the right.
    textRect = KVSRect{rect.left + kTextInset, rect.top, rect.right - kTextInset, rect.bottom};
    // Both triangles sit in a 9-wide column starting 14 from the right edge. The down one spans
    // y+8 to +14 with its point at the bottom, the up one spans +6 to +12 with its point at the
    // top, and each repeats its first point to close.
    const double x0 = rect.right - 14.0;
    const double t = rect.top;
    down[0] = KVSPoint{x0, t + 8.0};
    down[1] = KVSPoint{x0 + 9.0, t + 8.0};
    down[2] = KVSPoint{x0 + 5.0, t + 14.0};
    down[3] = down[0];
    up[0] = KVSPoint{x0, t + 12.0};
    up[1] = KVSPoint{x0 + 9.0, t + 12.0};
    up[2] = KVSPoint{x0 + 5.0, t + 6.0};
    up[3] = up[0];
}

void PresetBarNameControl::setText(const char* newText) {
    copyTextCut(text, newText ? newText : "", sizeof text);
}

KVSMouseResult PresetBarNameControl::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    // A right click is left to others: nothing in the bar edits the name.
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;
    toggleValue();
    return PresetBarBasicControl::onMouseDown(point, buttons);
}

void PresetBarNameControl::draw(KVSDrawContext* context) {
    if (!context)
        return;
    context->setFrameColour(kField);
    context->setFillColour(kField);
    context->setLineWidth(1.0);
    drawRoundedRect(rect, kDrawFilledAndStroked, context, kFieldRadius);

    // The name is fitted to the current text width at every draw, so a resize needs no extra step.
    fitTextToWidth(text, textRect.width());
    context->setFontColour(modified ? kModifiedText : kBlack);
    context->setFont(gFontBarArial14);
    context->drawString(text, textRect, kAlignCentre);

    // A value below 0.5 means the menu is closed, which shows the down triangle.
    const KVSPoint* triangle = value < 0.5 ? down : up;
    context->setFrameColour(kBlack);
    context->setFillColour(kBlack);
    context->drawPolygon(triangle, 4, kDrawFilledAndStroked);
    // While hovered, the triangle is drawn again with a white fill, keeping its black frame.
    if (hovered) {
        context->setFillColour(kWhite);
        context->drawPolygon(triangle, 4, kDrawFilledAndStroked);
    }
}
