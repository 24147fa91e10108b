/*
 * Keeps the zoom factor of the bar's zoom button separate from its value, which only tells whether
 * the zoom menu is open, and turns wheel turns and modified presses into zoom changes reported
 * through valueChanged. setZoomValue is the only path that rewrites the label, from the clamped
 * factor; the wheel and the reset change zoom without touching the label. A plain left press
 * toggles value and then passes the event to the menu handler.
 */
#include "gui/presetbar/PresetBarScaleMenuButton.h"

#include <cstdio>

#include "core/KVSZoom.h"
#include "gui/editor/KVSBarColours.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/presetbar/PresetBarScaleOptionMenuHandler.h"
#include "gui/presetbar/PresetBarStyle.h"

namespace {

constexpr double kWheelStep = 0.05;
// The Shift step, as the product has always computed it (0.05 x 0.2).
constexpr double kFineWheelStep = 0.010000000000000002;
constexpr double kWheelNotch = 0.1;
const KVSColour kHalo{208, 224, 238, 30};

} // namespace

PresetBarScaleMenuButton::PresetBarScaleMenuButton(const KVSRect& rect, int tag, const char* label)
    : PresetBarMenuButton(rect, tag, label, gFontBarArial14) {
    value = 0.0;
    // The label is set from 1.0 at once, so a new button reads 100 %.
    setZoomValue(1.0);
}

PresetBarScaleMenuButton::~PresetBarScaleMenuButton() {
    if (menuHandler && menuHandler->getZoomButton() == this)
        menuHandler->setZoomButton(nullptr);
}

double PresetBarScaleMenuButton::clampZoom() {
    // The free ::clampZoom does the clamping; this member stores its result.
    zoom = ::clampZoom(zoom);
    return zoom;
}

void PresetBarScaleMenuButton::setZoomValue(double factor) {
    zoom = factor;
    char text[kLabelSize];
    // Rounded to the nearest percent of the clamped factor, e.g. 1.254 gives 125.4 + 0.5 = 125.9,
    // which truncates to "125%". zoom itself keeps the unclamped factor.
    std::snprintf(text, sizeof text, "%d%%", int(::clampZoom(factor) * 100.0 + 0.5));
    setLabel(text);
    userChange = false;
}

KVSMouseResult PresetBarScaleMenuButton::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    // The reset sets value 0, marking the menu closed, closes the menu, and asks for no further
    // events from this press.
    if (buttons & (kModControl | kModAlt | kDoubleClick)) {
        userChange = true;
        zoom = 1.0;
        value = 0.0;
        valueChanged();
        redrawView();
        if (menuHandler)
            menuHandler->closeMenu();
        return kMouseMoveHandledNoMoreEvents;
    }
    userChange = false;
    // holdCountdown keeps the pressed highlight for kHoldTicks idle ticks.
    if (buttons & kButtonLeft) {
        toggleValue();
        pressed = true;
        holdCountdown = kHoldTicks;
        redrawView();
        valueChanged();
        redrawView();
    }
    if (menuHandler)
        menuHandler->onMouseDown(point, buttons);
    return kMouseHandled;
}

bool PresetBarScaleMenuButton::onMouseWheel(KVSPoint&, float distance, KVSButtonState& buttons) {
    userChange = true;
    // Distances beyond ±0.1 become one full step each way, and a NaN (the only value unequal to
    // itself) becomes 0. Smaller distances count as they are, so a 0.05 turn moves the zoom by
    // 0.0025, and a zero distance only sets the flag and reports.
    double d = distance;
    if (d > kWheelNotch)
        d = 1.0;
    else if (d < -kWheelNotch)
        d = -1.0;
    else if (d != d)
        d = 0.0;
    zoom += d * ((buttons & kModShift) ? kFineWheelStep : kWheelStep);
    clampZoom();
    valueChanged();
    redrawView();
    return true;
}

void PresetBarScaleMenuButton::draw(KVSDrawContext* context) {
    if (!context)
        return;
    drawBackground(context);
    context->setFont(font);
    // A value above 0.5 means the menu is open: the label is first drawn 16 times, offset by 1 and
    // 2 units in every direction, in the faint halo colour, then once on top in the active colour.
    const bool menuOpen = value > 0.5;
    if (menuOpen) {
        static const double kHaloOffsets[16][2] = {{2, 0},  {2, 2},   {0, 2},  {-2, 2}, {-2, 0}, {-2, -2},
                                                   {0, -2}, {2, -2},  {1, 0},  {1, 1},  {0, 1},  {-1, 1},
                                                   {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
        context->setFontColour(kHalo);
        for (const auto& o : kHaloOffsets) {
            const KVSRect r{rect.left + o[0], rect.top + o[1], rect.right + o[0], rect.bottom + o[1]};
            context->drawString(label, r, kAlignCentre);
        }
    }
    context->setFontColour(labelColour(menuOpen ? gColourBarTextActive : gColourBarText));
    context->drawString(label, rect, kAlignCentre);
}
