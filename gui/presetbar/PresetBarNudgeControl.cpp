/*
 * The previous and next preset arrows. Two 20-by-20 hot squares meet at the control's floored
 * centre, each holding an arrow figure. The arrow-pair base handles presses and hover.
 */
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
    // For a 20-by-20 hot square the box is 12 wide and 12.8 high, inset 4 and 3.6, then moved
    // sideways by shift.
    const double w = hot.width(), h = hot.height();
    return KVSRect{hot.left + 0.2 * w + shift, hot.top + 0.18 * h, hot.right - 0.2 * w + shift,
                   hot.bottom - 0.18 * h};
}

} // namespace

PresetBarNudgeControl::PresetBarNudgeControl(const KVSRect& rect, int tag)
    : PresetBarArrowPairControl(rect, tag) {
    // The qualified call runs this class's layout, which construction would not dispatch to.
    PresetBarNudgeControl::layoutFigures();
}

void PresetBarNudgeControl::layoutFigures() {
    const double cx = std::floor((rect.left + rect.right) / 2.0);
    const double cy = std::floor((rect.top + rect.bottom) / 2.0);
    // For a control spanning 0 to 61, cx is 30, the left hot square spans 10–30 and the right one
    // 30–50.
    leftHot = KVSRect{cx - kHotHalfWidth, cy - kHotHalfHeight, cx, cy + kHotHalfHeight};
    rightHot = KVSRect{cx, cy - kHotHalfHeight, cx + kHotHalfWidth, cy + kHotHalfHeight};
    // The left arrow points left and moves one unit left, the right one points right and moves one
    // unit right, so they end up two units apart.
    arrowPolygon(arrowBox(leftHot, -1.0), false, leftArrow);
    arrowPolygon(arrowBox(rightHot, 1.0), true, rightArrow);
}

void PresetBarNudgeControl::draw(KVSDrawContext* context) {
    if (!context)
        return;
    drawBackground(context);
    context->setLineWidth(1.2);
    auto arrow = [&](const KVSPoint* points, bool isPressed, bool isHovered) {
        // A press changes only the frame colour and hover only the fill, so both can show at once.
        context->setFrameColour(isPressed ? kArrowFramePressed : kArrowBody);
        context->setFillColour(isHovered ? kArrowFillHovered : kArrowBody);
        context->drawPolygon(points, kArrowPoints, kDrawFilledAndStroked);
    };
    arrow(leftArrow, leftPressed, leftHovered);
    arrow(rightArrow, rightPressed, rightHovered);
}
