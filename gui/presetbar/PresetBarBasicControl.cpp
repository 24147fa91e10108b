#include "gui/presetbar/PresetBarBasicControl.h"

#include "gui/editor/KVSBarColours.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSRoundedRect.h"
#include "gui/presetbar/PresetBarStyle.h"

namespace {
constexpr double kBackgroundInset = 4.0;
}

PresetBarBasicControl::PresetBarBasicControl(const KVSRect& rect, int tag)
    : KVSCustomControl(rect, tag, nullptr) {
    PresetBarBasicControl::layoutFigures();
}

void PresetBarBasicControl::layoutFigures() {
    backgroundRect_ = KVSRect{rect_.left + kBackgroundInset, rect_.top + kBackgroundInset,
                              rect_.right - kBackgroundInset, rect_.bottom - kBackgroundInset}
                          .normalised();
}

void PresetBarBasicControl::setRect(const KVSRect& rect) {
    KVSCustomControl::setRect(rect);
    layoutFigures();
}

void PresetBarBasicControl::redrawView() {
    if (view_)
        view_->invalidate();
}

void PresetBarBasicControl::toggleValue() {
    value_ = int(value_ + 0.5) == 0 ? 1.0 : 0.0;
}

void PresetBarBasicControl::drawBackground(KVSDrawContext* context) {
    context->setLineWidth(1.0);
    context->setFillColour(kHighlightBase);
    context->setFrameColour(kWhite);
    context->setFontColour(gColourBarText);
    if (!hovered_)
        return;
    drawRoundedRect(backgroundRect_, kDrawFilled, context, kBarCornerRadius);
    context->setFillColour(kHighlightVeil);
    drawRoundedRect(backgroundRect_, kDrawFilled, context, kBarCornerRadius);
    context->setFontColour(gColourBarTextHover);
}

void PresetBarBasicControl::draw(KVSDrawContext* context) {
    if (context)
        drawBackground(context);
}

KVSMouseResult PresetBarBasicControl::onMouseDown(KVSPoint&, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseHandled;
    pressed_ = true;
    holdCountdown_ = kHoldTicks;
    redrawView();
    valueChanged();
    redrawView();
    return kMouseHandled;
}

KVSMouseResult PresetBarBasicControl::onMouseMoved(KVSPoint&, KVSButtonState&) {
    pressed_ = false;
    hovered_ = true;
    redrawView();
    return kMouseHandled;
}

KVSMouseResult PresetBarBasicControl::onMouseUp(KVSPoint&, KVSButtonState&) {
    pressed_ = false;
    redrawView();
    return kMouseHandled;
}

KVSMouseResult PresetBarBasicControl::onMouseEnter(KVSPoint&, KVSButtonState&) {
    hovered_ = true;
    holdCountdown_ = 0;
    redrawView();
    return kMouseHandled;
}

KVSMouseResult PresetBarBasicControl::onMouseExit(KVSPoint&, KVSButtonState&) {
    pressed_ = false;
    hovered_ = false;
    holdCountdown_ = kHoldTicks;
    redrawView();
    return kMouseHandled;
}

void PresetBarBasicControl::serveHoldCountdown() {
    if (holdCountdown_ == 0)
        return;
    if (holdCountdown_ <= 1) {
        pressed_ = false;
        hovered_ = false;
        redrawView();
    }
    --holdCountdown_;
}
