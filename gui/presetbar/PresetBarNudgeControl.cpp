#include "gui/presetbar/PresetBarNudgeControl.h"

#include <cmath>

#include "gui/engine/KVSDrawContext.h"
#include "gui/presetbar/PresetBarStyle.h"

namespace {

const KVSColour kArrowFillHovered{187, 187, 184, 255};
constexpr double kHotHalfWidth = 20.0;
constexpr double kHotHalfHeight = 10.0;

// The arrow's box inside its hot rectangle, moved one unit away from the middle.
KVSRect arrowBox(const KVSRect& hot, double shift) {
    const double w = hot.width(), h = hot.height();
    return KVSRect{hot.left + 0.2 * w + shift, hot.top + 0.18 * h, hot.right - 0.2 * w + shift,
                   hot.bottom - 0.18 * h};
}

} // namespace

PresetBarNudgeControl::PresetBarNudgeControl(const KVSRect& rect, int tag)
    : PresetBarArrowPairControl(rect, tag) {
    PresetBarNudgeControl::layoutFigures();
}

void PresetBarNudgeControl::layoutFigures() {
    const double cx = std::floor((rect_.left + rect_.right) / 2.0);
    const double cy = std::floor((rect_.top + rect_.bottom) / 2.0);
    leftHot_ = KVSRect{cx - kHotHalfWidth, cy - kHotHalfHeight, cx, cy + kHotHalfHeight};
    rightHot_ = KVSRect{cx, cy - kHotHalfHeight, cx + kHotHalfWidth, cy + kHotHalfHeight};
    arrowPolygon(arrowBox(leftHot_, -1.0), false, leftArrow_);
    arrowPolygon(arrowBox(rightHot_, 1.0), true, rightArrow_);
}

void PresetBarNudgeControl::draw(KVSDrawContext* context) {
    if (!context)
        return;
    drawBackground(context);
    context->setLineWidth(1.2);
    auto arrow = [&](const KVSPoint* points, bool pressed, bool hovered) {
        context->setFrameColour(pressed ? kArrowFramePressed : kArrowBody);
        context->setFillColour(hovered ? kArrowFillHovered : kArrowBody);
        context->drawPolygon(points, kArrowPoints, kDrawFilledAndStroked);
    };
    arrow(leftArrow_, leftPressed_, leftHovered_);
    arrow(rightArrow_, rightPressed_, rightHovered_);
}
