/*
 * Draws the zoom corner as a shaded triangle crossed by six diagonal strokes, and reports every
 * mouse event as handled, tracking only whether the pointer is over it.
 */
#include "gui/presetbar/PresetBarScaleCornerControl.h"

#include "gui/engine/KVSDrawContext.h"

namespace {
const KVSColour kCornerShade{0, 0, 0, 50};
const KVSColour kCornerStrokes{255, 255, 255, 100};
} // namespace

// Presses, moves and releases are reported as handled without any action of their own.
KVSMouseResult PresetBarScaleCornerControl::onMouseDown(KVSPoint&, KVSButtonState&) {
    return kMouseHandled;
}

KVSMouseResult PresetBarScaleCornerControl::onMouseMoved(KVSPoint&, KVSButtonState&) {
    return kMouseHandled;
}

KVSMouseResult PresetBarScaleCornerControl::onMouseUp(KVSPoint&, KVSButtonState&) {
    return kMouseHandled;
}

KVSMouseResult PresetBarScaleCornerControl::onMouseEnter(KVSPoint&, KVSButtonState&) {
    hovered = true;
    return kMouseHandled;
}

KVSMouseResult PresetBarScaleCornerControl::onMouseExit(KVSPoint&, KVSButtonState&) {
    hovered = false;
    return kMouseHandled;
}

void PresetBarScaleCornerControl::draw(KVSDrawContext* context) {
    if (!context)
        return;
    const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    context->setLineWidth(1.0);
    context->setFillColour(kCornerShade);
    context->setFrameColour(kCornerShade);
    // The triangle runs bottom left, bottom right, top right and closes on its first point. The
    // strokes step 4 units right along the bottom and 4 down the right edge: k = 0 joins (l, b) to
    // (r, t), and k = 5 joins (l + 20, b) to (r, t + 20).
    const KVSPoint triangle[4] = {{l, b}, {r, b}, {r, t}, {l, b}};
    context->drawPolygon(triangle, 4, kDrawFilled);
    context->setLineWidth(2.0);
    context->setFrameColour(kCornerStrokes);
    for (int k = 0; k <= 5; ++k)
        context->drawLine(l + 4.0 * k, b, r, t + 4.0 * k);
}
