/*
 * Draws and drives a configuration row with a label on the left half and a two-option switch on
 * the right half. layoutFigures splits the switch into a left part (value 0) and a right part
 * (value 1). onMouseDown sets the value from the part that was hit. onMouseMoved records which
 * part the pointer is over, and draw lights the hovered part first and then the selected one over
 * it.
 */
#include "gui/presetbar/KVSConfigMenu2waySwitch.h"

#include <cmath>

#include "gui/editor/KVSBarColours.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSRoundedRect.h"
#include "gui/engine/KVSTextCut.h"
#include "gui/presetbar/PresetBarStyle.h"

KVSConfigMenu2waySwitch::KVSConfigMenu2waySwitch(const KVSRect& rect, int tag, const char* initialLabel,
                                                 const char* initialLeftText, const char* initialRightText)
    : PresetBarBasicControl(rect, tag) {
    // Null texts become empty strings; each text is cut to fit its 64-byte buffer.
    copyTextCut(label, initialLabel ? initialLabel : "", sizeof label);
    copyTextCut(leftText, initialLeftText ? initialLeftText : "", sizeof leftText);
    copyTextCut(rightText, initialRightText ? initialRightText : "", sizeof rightText);
    KVSConfigMenu2waySwitch::layoutFigures();
}

void KVSConfigMenu2waySwitch::layoutFigures() {
    PresetBarBasicControl::layoutFigures();
    // Each half is one unit short of half the width, rounded down. For example, a row from 0 to
    // 300 gives half = 149, the label spans 0 + inset to 149, and the switch spans 151 to 300,
    // split at 225.5.
    const double half = std::floor(rect.width() / 2.0 - 1.0);
    labelRect = KVSRect{rect.left + kLabelInset, rect.top, rect.left + half, rect.bottom};
    switchRect = KVSRect{rect.right - half, rect.top, rect.right, rect.bottom};
    const double middle = (switchRect.left + switchRect.right) / 2.0;
    leftRect = KVSRect{switchRect.left, switchRect.top, middle, switchRect.bottom};
    rightRect = KVSRect{middle, switchRect.top, switchRect.right, switchRect.bottom};
}

KVSMouseResult KVSConfigMenu2waySwitch::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    // Other buttons are still reported as handled, so the press is not passed on.
    if (!(buttons & kButtonLeft))
        return kMouseHandled;
    pressed = true;
    // Pressed look and hold countdown are set before the hit test, so any press inside the row
    // shows feedback even when it misses both options.
    holdCountdown = kHoldTicks;
    redrawView();
    if (rightRect.contains(point.x, point.y)) {
        value = 1.0;
        valueChanged();
    } else if (leftRect.contains(point.x, point.y)) {
        value = 0.0;
        valueChanged();
    }
    return kMouseHandled;
}

KVSMouseResult KVSConfigMenu2waySwitch::onMouseMoved(KVSPoint& point, KVSButtonState& buttons) {
    if (leftRect.contains(point.x, point.y))
        hoveredPart = kHoverLeft;
    else if (rightRect.contains(point.x, point.y))
        hoveredPart = kHoverRight;
    else
        hoveredPart = kHoverNone;
    // The base handler runs after the part is recorded and supplies the return value.
    return PresetBarBasicControl::onMouseMoved(point, buttons);
}

void KVSConfigMenu2waySwitch::draw(KVSDrawContext* context) {
    if (!context)
        return;
    context->setLineWidth(1.0);
    context->setFillColour(kRowFill);
    drawRoundedRect(rect, kDrawFilled, context, kBarCornerRadius);
    context->setFillColour(kHighlightBase);
    drawRoundedRect(switchRect, kDrawFilled, context, kBarCornerRadius);
    context->setFrameColour(kWhite);
    context->setFont(gFontBarLabel);
    context->setFontColour(gColourBarText);
    context->drawString(label, labelRect, kAlignLeft);
    context->drawString(leftText, leftRect, kAlignCentre);
    context->drawString(rightText, rightRect, kAlignCentre);

    // Lights one option: a filled rounded face in the given colour with the text redrawn
    // highlighted on top.
    auto lit = [&](const KVSRect& r, const char* text, KVSColour fill) {
        context->setFillColour(fill);
        drawRoundedRect(r, kDrawFilled, context, kBarCornerRadius);
        context->setFontColour(kTextHighlighted);
        context->drawString(text, r, kAlignCentre);
    };
    if (hovered && hoveredPart == kHoverLeft)
        lit(leftRect, leftText, kHighlightVeil);
    else if (hovered && hoveredPart == kHoverRight)
        lit(rightRect, rightText, kHighlightVeil);
    // Drawn last, so the selected option keeps its look even when the pointer is over it; a value
    // of 0.5 or less counts as left.
    if (value <= 0.5)
        lit(leftRect, leftText, kSelectedSegment);
    else
        lit(rightRect, rightText, kSelectedSegment);
}
