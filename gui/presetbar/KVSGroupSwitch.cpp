/*
 * Draws and drives a row of two or three labelled segments that map to values 0 to 1 in equal
 * steps. layoutSegments recomputes the segment rectangles whenever the rectangle is set. Presses
 * select a segment through setValue, and moves set the hovered position. draw paints the face,
 * then the labels, the hover veil, and finally the selected segment with its stripe. Subclasses
 * can change the stripe colour and add drawing on top through the two virtual hooks.
 */
#include "gui/presetbar/KVSGroupSwitch.h"

#include <algorithm>

#include "gui/editor/KVSBarColours.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSPresetBarLayout.h"
#include "gui/engine/KVSRoundedRect.h"
#include "gui/presetbar/PresetBarStyle.h"

namespace {

// Height of the colour stripe along the selected segment's bottom.
constexpr double kStripeHeight = 3.0;

} // namespace

KVSGroupSwitch::KVSGroupSwitch(const KVSRect& rect, int tag, const char* const* segmentLabels,
                               int segmentCount)
    : KVSHorizontalSwitch(rect, tag, nullptr), labels(segmentLabels),
      count(std::min(std::max(segmentCount, 2), kMaxSegments)) {
    layoutSegments();
}

void KVSGroupSwitch::setRect(const KVSRect& newRect) {
    KVSHorizontalSwitch::setRect(newRect);
    layoutSegments();
}

void KVSGroupSwitch::layoutSegments() {
    layoutGroupSegments(getRect(), count, segments);
}

int KVSGroupSwitch::selectedSegment() const {
    // Rounds to the nearest step, e.g. with 3 segments a value of 0.5 gives 0.5 * 2 + 0.5 = 1.5,
    // so segment 1. The result is clamped, so out-of-range values still pick an end segment.
    const int segment = static_cast<int>(getValue() * (count - 1) + 0.5);
    return std::min(std::max(segment, 0), count - 1);
}

int KVSGroupSwitch::segmentAt(const KVSPoint& point) const {
    for (int i = 0; i < count; ++i)
        if (segments[i].contains(point.x, point.y))
            return i;
    return -1;
}

KVSMouseResult KVSGroupSwitch::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;
    const int segment = segmentAt(point);
    if (segment >= 0) {
        // Segment i maps to i / (count - 1), e.g. segment 1 of 3 is 0.5, which selectedSegment
        // maps back to 1.
        setValue(static_cast<double>(segment) / (count - 1));
        valueChanged();
    }
    redraw(true);
    return kMouseHandled;
}

KVSMouseResult KVSGroupSwitch::onMouseMoved(KVSPoint& point, KVSButtonState&) {
    hoveredPosition = segmentAt(point);
    redraw(true);
    return kMouseHandled;
}

KVSMouseResult KVSGroupSwitch::onMouseEnter(KVSPoint& point, KVSButtonState& buttons) {
    // Entering runs the move handler, so the segment under the pointer lights at once.
    return onMouseMoved(point, buttons);
}

KVSColour KVSGroupSwitch::stripeColour(int) const {
    return kListFactory;
}

void KVSGroupSwitch::drawOver(KVSDrawContext*) {}

void KVSGroupSwitch::draw(KVSDrawContext* context) {
    if (!context)
        return;
    context->setLineWidth(1.0);
    context->setFrameColour(kSwitchFrame);
    context->setFillColour(kHighlightBase);
    drawRoundedRect(getRect(), kDrawFilledAndStroked, context, kBarCornerRadius);
    context->setFont(gFontBarLabel);
    context->setFontColour(gColourBarText);
    for (int i = 0; i < count; ++i)
        context->drawString(labels[i], segments[i], kAlignCentre);

    const int hoveredIndex = getHoveredPosition();
    // Range-checked, since the hovered position is -1 when the pointer is over no segment.
    if (hoveredIndex >= 0 && hoveredIndex < count) {
        context->setFillColour(kHighlightVeil);
        drawRoundedRect(segments[hoveredIndex], kDrawFilled, context, kBarCornerRadius);
        context->setFontColour(kTextHighlighted);
        context->drawString(labels[hoveredIndex], segments[hoveredIndex], kAlignCentre);
    }

    const int selected = selectedSegment();
    const KVSRect& s = segments[selected];
    context->setFillColour(kSelectedSegment);
    drawRoundedRect(s, kDrawFilled, context, kBarCornerRadius);
    // The stripe: the segment again, clipped to its lowest units inside the clip already set.
    KVSRect saved;
    // The current clip is saved so that it can be restored after the stripe is drawn.
    context->getClipRect(&saved);
    // Redrawing the same rounded segment inside a clip that covers only its bottom 3 units gives
    // the stripe the segment's rounded lower corners.
    context->setClipRect(clipBandTo(KVSRect{s.left, s.bottom - kStripeHeight, s.right, s.bottom}, saved));
    context->setFillColour(stripeColour(selected));
    drawRoundedRect(s, kDrawFilled, context, kBarCornerRadius);
    // Restored before the label and drawOver, which would otherwise be clipped to the stripe.
    context->setClipRect(saved);
    context->setFontColour(kTextHighlighted);
    context->drawString(labels[selected], s, kAlignCentre);
    drawOver(context);
}
