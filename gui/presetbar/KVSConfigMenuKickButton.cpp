/*
 * Draws and drives a configuration row with a label on the left half and a one-press button on the
 * right half. layoutFigures sets both rectangles from the row. onMouseDown reports value 1 only
 * for a press on the button. onMouseMoved narrows hover to the button alone. drawRow paints the
 * shared row so that subclasses can draw a different right half.
 */
#include "gui/presetbar/KVSConfigMenuKickButton.h"

#include <cmath>

#include "gui/editor/KVSBarColours.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSRoundedRect.h"
#include "gui/engine/KVSTextCut.h"
#include "gui/presetbar/PresetBarStyle.h"

KVSConfigMenuKickButton::KVSConfigMenuKickButton(const KVSRect& rect, int tag, const char* initialLabel,
                                                 const char* initialButtonText)
    : PresetBarBasicControl(rect, tag) {
    setLabel(initialLabel);
    setButtonText(initialButtonText);
    KVSConfigMenuKickButton::layoutFigures();
}

void KVSConfigMenuKickButton::setLabel(const char* text) {
    // A null text becomes an empty string; the text is cut to fit the buffer.
    copyTextCut(label, text ? text : "", sizeof label);
}

void KVSConfigMenuKickButton::setButtonText(const char* text) {
    copyTextCut(buttonText, text ? text : "", sizeof buttonText);
}

void KVSConfigMenuKickButton::layoutFigures() {
    PresetBarBasicControl::layoutFigures();
    // Same split as the two-way switch, e.g. a row width of 300 gives 149-wide halves with a
    // 2-unit gap.
    const double half = std::floor(rect.width() / 2.0 - 1.0);
    labelRect = KVSRect{rect.left + kLabelInset, rect.top, rect.left + half, rect.bottom};
    buttonRect = KVSRect{rect.right - half, rect.top, rect.right, rect.bottom};
}

KVSMouseResult KVSConfigMenuKickButton::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    // Other buttons are still reported as handled.
    if (!(buttons & kButtonLeft))
        return kMouseHandled;
    pressed = true;
    holdCountdown = kHoldTicks;
    redrawView();
    if (buttonRect.contains(point.x, point.y)) {
        value = 1.0;
        valueChanged();
    } else {
        // A press outside the button resets the value to 0 without reporting it, so only button
        // presses reach the listener.
        value = 0.0;
    }
    redrawView();
    return kMouseHandled;
}

KVSMouseResult KVSConfigMenuKickButton::onMouseMoved(KVSPoint& point, KVSButtonState& buttons) {
    PresetBarBasicControl::onMouseMoved(point, buttons);
    // Overrides the hover flag the base handler set, so only the button half lights, never the
    // label.
    hovered = buttonRect.contains(point.x, point.y);
    return kMouseHandled;
}

void KVSConfigMenuKickButton::drawRow(KVSDrawContext* context) {
    context->setLineWidth(1.0);
    context->setFillColour(kRowFill);
    drawRoundedRect(rect, kDrawFilled, context, kBarCornerRadius);
    context->setFrameColour(kWhite);
    context->setFont(gFontBarLabel);
    context->setFontColour(gColourBarText);
    context->drawString(label, labelRect, kAlignLeft);
}

void KVSConfigMenuKickButton::draw(KVSDrawContext* context) {
    if (!context)
        return;
    drawRow(context);
    context->setFillColour(kHighlightBase);
    drawRoundedRect(buttonRect, kDrawFilled, context, kBarCornerRadius);
    // The text keeps the normal font colour set by drawRow.
    context->drawString(buttonText, buttonRect, kAlignCentre);
    // The veil and highlighted text are drawn over the plain face, so the text is drawn twice
    // while hovered.
    if (hovered) {
        context->setFillColour(kHighlightVeil);
        drawRoundedRect(buttonRect, kDrawFilled, context, kBarCornerRadius);
        context->setFontColour(kTextHighlighted);
        context->drawString(buttonText, buttonRect, kAlignCentre);
    }
}
