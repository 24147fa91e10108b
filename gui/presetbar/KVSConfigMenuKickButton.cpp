#include "gui/presetbar/KVSConfigMenuKickButton.h"

#include <cmath>

#include "gui/editor/KVSBarColours.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSRoundedRect.h"
#include "gui/engine/KVSTextCut.h"
#include "gui/presetbar/PresetBarStyle.h"

KVSConfigMenuKickButton::KVSConfigMenuKickButton(const KVSRect& rect, int tag, const char* label,
                                                 const char* buttonText)
    : PresetBarBasicControl(rect, tag) {
    setLabel(label);
    setButtonText(buttonText);
    KVSConfigMenuKickButton::layoutFigures();
}

void KVSConfigMenuKickButton::setLabel(const char* text) {
    copyTextCut(label_, text ? text : "", sizeof label_);
}

void KVSConfigMenuKickButton::setButtonText(const char* text) {
    copyTextCut(buttonText_, text ? text : "", sizeof buttonText_);
}

void KVSConfigMenuKickButton::layoutFigures() {
    PresetBarBasicControl::layoutFigures();
    const double half = std::floor(rect_.width() / 2.0 - 1.0);
    labelRect_ = KVSRect{rect_.left + kLabelInset, rect_.top, rect_.left + half, rect_.bottom};
    buttonRect_ = KVSRect{rect_.right - half, rect_.top, rect_.right, rect_.bottom};
}

KVSMouseResult KVSConfigMenuKickButton::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseHandled;
    pressed_ = true;
    holdCountdown_ = kHoldTicks;
    redrawView();
    if (buttonRect_.contains(point.x, point.y)) {
        value_ = 1.0;
        valueChanged();
    } else {
        value_ = 0.0;
    }
    redrawView();
    return kMouseHandled;
}

KVSMouseResult KVSConfigMenuKickButton::onMouseMoved(KVSPoint& point, KVSButtonState& buttons) {
    PresetBarBasicControl::onMouseMoved(point, buttons);
    hovered_ = buttonRect_.contains(point.x, point.y);
    return kMouseHandled;
}

void KVSConfigMenuKickButton::drawRow(KVSDrawContext* context) {
    context->setLineWidth(1.0);
    context->setFillColour(kRowFill);
    drawRoundedRect(rect_, kDrawFilled, context, kBarCornerRadius);
    context->setFrameColour(kWhite);
    context->setFont(gFontBarLabel);
    context->setFontColour(gColourBarText);
    context->drawString(label_, labelRect_, kAlignLeft);
}

void KVSConfigMenuKickButton::draw(KVSDrawContext* context) {
    if (!context)
        return;
    drawRow(context);
    context->setFillColour(kHighlightBase);
    drawRoundedRect(buttonRect_, kDrawFilled, context, kBarCornerRadius);
    context->drawString(buttonText_, buttonRect_, kAlignCentre);
    if (hovered_) {
        context->setFillColour(kHighlightVeil);
        drawRoundedRect(buttonRect_, kDrawFilled, context, kBarCornerRadius);
        context->setFontColour(kTextHighlighted);
        context->drawString(buttonText_, buttonRect_, kAlignCentre);
    }
}
