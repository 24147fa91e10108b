#include "gui/presetbar/KVSPresetMenuGroupSwitch.h"

#include <algorithm>

#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSPresetBarLayout.h"
#include "gui/engine/KVSRoundedRect.h"
#include "gui/presetbar/KVSPresetMenuColours.h"

namespace {

const char* const kLabels[KVSPresetMenuGroupSwitch::kSegments] = {"Application", "Designer", "My presets"};
// Height of the list-mode colour under the selected segment.
constexpr double kColourStripe = 3.0;

} // namespace

KVSPresetMenuGroupSwitch::KVSPresetMenuGroupSwitch(const KVSRect& rect, int tag)
    : KVSHorizontalSwitch(rect, tag, nullptr) {
    layoutSegments();
}

void KVSPresetMenuGroupSwitch::setRect(const KVSRect& rect) {
    KVSHorizontalSwitch::setRect(rect);
    layoutSegments();
}

void KVSPresetMenuGroupSwitch::layoutSegments() {
    layoutGroupSegments(getRect(), kSegments, segments);
}

int KVSPresetMenuGroupSwitch::selectedSegment() const {
    const int segment = static_cast<int>(2.0 * getValue() + 0.5);
    return segment < 0 ? 0 : (segment >= kSegments ? kSegments - 1 : segment);
}

int KVSPresetMenuGroupSwitch::segmentAt(const KVSPoint& point) const {
    for (int i = 0; i < kSegments; ++i)
        if (segments[i].contains(point.x, point.y))
            return i;
    return -1;
}

KVSMouseResult KVSPresetMenuGroupSwitch::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;
    const int segment = segmentAt(point);
    if (segment >= 0) {
        setValue(segment * 0.5);
        valueChanged();
    }
    redraw(true);
    return kMouseHandled;
}

KVSMouseResult KVSPresetMenuGroupSwitch::hover(const KVSPoint& point) {
    hoveredPosition_ = segmentAt(point);
    redraw(true);
    return kMouseHandled;
}

KVSMouseResult KVSPresetMenuGroupSwitch::onMouseMoved(KVSPoint& point, KVSButtonState&) {
    return hover(point);
}

KVSMouseResult KVSPresetMenuGroupSwitch::onMouseEnter(KVSPoint& point, KVSButtonState&) {
    return hover(point);
}

void KVSPresetMenuGroupSwitch::draw(KVSDrawContext* context) {
    if (!context)
        return;
    const KVSRect& r = getRect();
    context->setFrameColour(gColourMenuSwitchFrame);
    context->setFillColour(gColourMenuPanel);
    drawRoundedRect(r, kDrawFilledAndStroked, context, 4.0);

    context->setFont(gFontBarArial14);
    context->setFontColour(gColourMenuLabel);
    for (int i = 0; i < kSegments; ++i)
        context->drawString(kLabels[i], segments[i], kAlignCentre);

    const int hovered = getHoveredPosition();
    const int selected = selectedSegment();
    if (hovered >= 0 && hovered < kSegments) {
        context->setFillColour(gColourMenuHover);
        drawRoundedRect(segments[hovered], kDrawFilled, context, 4.0);
        context->setFontColour(gColourMenuLabelLit);
        context->drawString(kLabels[hovered], segments[hovered], kAlignCentre);
    }

    const KVSRect& s = segments[selected];
    context->setFillColour(gColourMenuSelected);
    drawRoundedRect(s, kDrawFilled, context, 4.0);
    KVSRect saved;
    context->getClipRect(&saved);
    // The stripe inside the clip the context already has; an empty overlap clips everything.
    KVSRect stripe{std::max(s.left, saved.left), std::max(s.bottom - kColourStripe, saved.top),
                   std::min(s.right, saved.right), std::min(s.bottom, saved.bottom)};
    stripe.right = std::max(stripe.right, stripe.left);
    stripe.bottom = std::max(stripe.bottom, stripe.top);
    context->setClipRect(stripe);
    context->setFillColour(listModeColour(selected));
    drawRoundedRect(s, kDrawFilled, context, 4.0);
    context->setClipRect(saved);
    context->setFontColour(gColourMenuLabelLit);
    context->drawString(kLabels[selected], s, kAlignCentre);

    // One line between the two segments that are not selected (none when they are 0 and 2).
    if ((hovered < 0 || hovered == selected) && selected != 1) {
        const double x = selected == 0 ? segments[1].right : segments[0].right;
        context->setFrameColour(gColourMenuSelected);
        context->drawLine(x, r.top + 3.0, x, r.bottom - 3.0);
    }
}
