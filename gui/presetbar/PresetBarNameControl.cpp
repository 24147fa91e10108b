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
    setText("Default");
    PresetBarNameControl::layoutFigures();
}

void PresetBarNameControl::layoutFigures() {
    textRect_ = KVSRect{rect_.left + kTextInset, rect_.top, rect_.right - kTextInset, rect_.bottom};
    const double x0 = rect_.right - 14.0;
    const double t = rect_.top;
    down_[0] = KVSPoint{x0, t + 8.0};
    down_[1] = KVSPoint{x0 + 9.0, t + 8.0};
    down_[2] = KVSPoint{x0 + 5.0, t + 14.0};
    down_[3] = down_[0];
    up_[0] = KVSPoint{x0, t + 12.0};
    up_[1] = KVSPoint{x0 + 9.0, t + 12.0};
    up_[2] = KVSPoint{x0 + 5.0, t + 6.0};
    up_[3] = up_[0];
}

void PresetBarNameControl::setText(const char* text) {
    copyTextCut(text_, text ? text : "", sizeof text_);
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
    drawRoundedRect(rect_, kDrawFilledAndStroked, context, kFieldRadius);

    fitTextToWidth(text_, textRect_.width());
    context->setFontColour(modified_ ? kModifiedText : kBlack);
    context->setFont(gFontBarArial14);
    context->drawString(text_, textRect_, kAlignCentre);

    const KVSPoint* triangle = value_ < 0.5 ? down_ : up_;
    context->setFrameColour(kBlack);
    context->setFillColour(kBlack);
    context->drawPolygon(triangle, 4, kDrawFilledAndStroked);
    if (hovered_) {
        context->setFillColour(kWhite);
        context->drawPolygon(triangle, 4, kDrawFilledAndStroked);
    }
}
