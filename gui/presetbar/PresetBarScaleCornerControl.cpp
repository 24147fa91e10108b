#include "gui/presetbar/PresetBarScaleCornerControl.h"

#include "gui/engine/KVSDrawContext.h"

namespace {
const KVSColour kCornerShade{0, 0, 0, 50};
const KVSColour kCornerStrokes{255, 255, 255, 100};
} // namespace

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
    hovered_ = true;
    return kMouseHandled;
}

KVSMouseResult PresetBarScaleCornerControl::onMouseExit(KVSPoint&, KVSButtonState&) {
    hovered_ = false;
    return kMouseHandled;
}

void PresetBarScaleCornerControl::draw(KVSDrawContext* context) {
    if (!context)
        return;
    const double l = rect_.left, t = rect_.top, r = rect_.right, b = rect_.bottom;
    context->setLineWidth(1.0);
    context->setFillColour(kCornerShade);
    context->setFrameColour(kCornerShade);
    const KVSPoint triangle[4] = {{l, b}, {r, b}, {r, t}, {l, b}};
    context->drawPolygon(triangle, 4, kDrawFilled);
    context->setLineWidth(2.0);
    context->setFrameColour(kCornerStrokes);
    for (int k = 0; k <= 5; ++k)
        context->drawLine(l + 4.0 * k, b, r, t + 4.0 * k);
}
