#include "gui/presetbar/KVSConfigMenu2waySwitch.h"

#include <cmath>

#include "gui/editor/KVSBarColours.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSRoundedRect.h"
#include "gui/engine/KVSTextCut.h"
#include "gui/presetbar/PresetBarStyle.h"

KVSConfigMenu2waySwitch::KVSConfigMenu2waySwitch(const KVSRect& rect, int tag, const char* label,
                                                 const char* leftText, const char* rightText)
    : PresetBarBasicControl(rect, tag) {
    copyTextCut(label_, label ? label : "", sizeof label_);
    copyTextCut(leftText_, leftText ? leftText : "", sizeof leftText_);
    copyTextCut(rightText_, rightText ? rightText : "", sizeof rightText_);
    KVSConfigMenu2waySwitch::layoutFigures();
}

void KVSConfigMenu2waySwitch::layoutFigures() {
    PresetBarBasicControl::layoutFigures();
    const double half = std::floor(rect_.width() / 2.0 - 1.0);
    labelRect_ = KVSRect{rect_.left + kLabelInset, rect_.top, rect_.left + half, rect_.bottom};
    switchRect_ = KVSRect{rect_.right - half, rect_.top, rect_.right, rect_.bottom};
    const double middle = (switchRect_.left + switchRect_.right) / 2.0;
    leftRect_ = KVSRect{switchRect_.left, switchRect_.top, middle, switchRect_.bottom};
    rightRect_ = KVSRect{middle, switchRect_.top, switchRect_.right, switchRect_.bottom};
}

KVSMouseResult KVSConfigMenu2waySwitch::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseHandled;
    pressed_ = true;
    holdCountdown_ = kHoldTicks;
    redrawView();
    if (rightRect_.contains(point.x, point.y)) {
        value_ = 1.0;
        valueChanged();
    } else if (leftRect_.contains(point.x, point.y)) {
        value_ = 0.0;
        valueChanged();
    }
    return kMouseHandled;
}

KVSMouseResult KVSConfigMenu2waySwitch::onMouseMoved(KVSPoint& point, KVSButtonState& buttons) {
    if (leftRect_.contains(point.x, point.y))
        hoveredPart_ = kHoverLeft;
    else if (rightRect_.contains(point.x, point.y))
        hoveredPart_ = kHoverRight;
    else
        hoveredPart_ = kHoverNone;
    return PresetBarBasicControl::onMouseMoved(point, buttons);
}

void KVSConfigMenu2waySwitch::draw(KVSDrawContext* context) {
    if (!context)
        return;
    context->setLineWidth(1.0);
    context->setFillColour(kRowFill);
    drawRoundedRect(rect_, kDrawFilled, context, kBarCornerRadius);
    context->setFillColour(kHighlightBase);
    drawRoundedRect(switchRect_, kDrawFilled, context, kBarCornerRadius);
    context->setFrameColour(kWhite);
    context->setFont(gFontBarLabel);
    context->setFontColour(gColourBarText);
    context->drawString(label_, labelRect_, kAlignLeft);
    context->drawString(leftText_, leftRect_, kAlignCentre);
    context->drawString(rightText_, rightRect_, kAlignCentre);

    auto lit = [&](const KVSRect& r, const char* text, KVSColour fill) {
        context->setFillColour(fill);
        drawRoundedRect(r, kDrawFilled, context, kBarCornerRadius);
        context->setFontColour(kTextHighlighted);
        context->drawString(text, r, kAlignCentre);
    };
    if (hovered_ && hoveredPart_ == kHoverLeft)
        lit(leftRect_, leftText_, kHighlightVeil);
    else if (hovered_ && hoveredPart_ == kHoverRight)
        lit(rightRect_, rightText_, kHighlightVeil);
    if (value_ <= 0.5)
        lit(leftRect_, leftText_, kSelectedSegment);
    else
        lit(rightRect_, rightText_, kSelectedSegment);
}
