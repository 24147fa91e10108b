/*
 * Shared behaviour of the bar's own-drawn widgets. Entry and movement set hover, a left press sets
 * pressed and reports the value, and exit clears both. serveHoldCountdown, served on idle ticks,
 * clears them after kHoldTicks ticks when no further event came. draw paints only the hover
 * background; subclasses call drawBackground first and draw their figure over it.
 */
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
    // The call is qualified because a virtual is not dispatched to a subclass during construction,
    // so each subclass repeats this call for its own figures.
    PresetBarBasicControl::layoutFigures();
}

void PresetBarBasicControl::layoutFigures() {
    backgroundRect = KVSRect{rect.left + kBackgroundInset, rect.top + kBackgroundInset,
                             rect.right - kBackgroundInset, rect.bottom - kBackgroundInset}
                         .normalised();
}

void PresetBarBasicControl::setRect(const KVSRect& newRect) {
    KVSCustomControl::setRect(newRect);
    layoutFigures();
}

void PresetBarBasicControl::redrawView() {
    // There is no view to invalidate before the control is attached.
    if (view)
        view->invalidate();
}

void PresetBarBasicControl::toggleValue() {
    // The value is rounded first: 0.3 counts as 0 and becomes 1, while 0.7 counts as 1 and becomes
    // 0.
    value = int(value + 0.5) == 0 ? 1.0 : 0.0;
}

void PresetBarBasicControl::drawBackground(KVSDrawContext* context) {
    context->setLineWidth(1.0);
    // The colours are set even when not hovered, so a subclass drawing after this starts from the
    // normal text colour.
    context->setFillColour(kHighlightBase);
    context->setFrameColour(kWhite);
    context->setFontColour(gColourBarText);
    if (!hovered)
        return;
    // The background is filled twice, first with the highlight base and then with the veil over
    // it.
    drawRoundedRect(backgroundRect, kDrawFilled, context, kBarCornerRadius);
    context->setFillColour(kHighlightVeil);
    drawRoundedRect(backgroundRect, kDrawFilled, context, kBarCornerRadius);
    context->setFontColour(gColourBarTextHover);
}

void PresetBarBasicControl::draw(KVSDrawContext* context) {
    if (context)
        drawBackground(context);
}

KVSMouseResult PresetBarBasicControl::onMouseDown(KVSPoint&, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseHandled;
    pressed = true;
    // Restarting the countdown means a press with no release or exit still unlights after
    // kHoldTicks ticks.
    holdCountdown = kHoldTicks;
    // The control is redrawn before reporting, to show the press, and again after, since the
    // handler may change the control.
    redrawView();
    valueChanged();
    redrawView();
    return kMouseHandled;
}

KVSMouseResult PresetBarBasicControl::onMouseMoved(KVSPoint&, KVSButtonState&) {
    // A move drops the press look while the hover stays.
    pressed = false;
    hovered = true;
    redrawView();
    return kMouseHandled;
}

KVSMouseResult PresetBarBasicControl::onMouseUp(KVSPoint&, KVSButtonState&) {
    pressed = false;
    redrawView();
    return kMouseHandled;
}

KVSMouseResult PresetBarBasicControl::onMouseEnter(KVSPoint&, KVSButtonState&) {
    hovered = true;
    // Entering stops the countdown, so a control the pointer stays over is not unlit.
    holdCountdown = 0;
    redrawView();
    return kMouseHandled;
}

KVSMouseResult PresetBarBasicControl::onMouseExit(KVSPoint&, KVSButtonState&) {
    pressed = false;
    hovered = false;
    // Exit also starts a countdown, which clears the state once more and redraws when it ends.
    holdCountdown = kHoldTicks;
    redrawView();
    return kMouseHandled;
}

void PresetBarBasicControl::serveHoldCountdown() {
    if (holdCountdown == 0)
        return;
    // With kHoldTicks set to N, the count runs N down to 1, and the tick that finds 1 clears the
    // state and drops the count to 0.
    if (holdCountdown <= 1) {
        pressed = false;
        hovered = false;
        redrawView();
    }
    --holdCountdown;
}
