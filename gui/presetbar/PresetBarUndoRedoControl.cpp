/*
 * Lays out the control's two hit halves and two glyph boxes from its rectangle. Each glyph is
 * drawn as an open circle with a triangular arrowhead, in the hover colour when its half is
 * hovered. The opening comes from stroking the circle three times under different clip rectangles,
 * then restoring the saved clip.
 */
#include "gui/presetbar/PresetBarUndoRedoControl.h"

#include <cmath>
#include <initializer_list>

#include "gui/editor/KVSBarColours.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSRoundedRect.h"

namespace {

constexpr double kCircleRadius = 6.0;
constexpr double kGapHeight = 3.0;

} // namespace

PresetBarUndoRedoControl::PresetBarUndoRedoControl(const KVSRect& rect, int tag)
    : PresetBarArrowPairControl(rect, tag) {
    // Qualified, so this class's layout runs during construction.
    PresetBarUndoRedoControl::layoutFigures();
}

void PresetBarUndoRedoControl::layoutFigures() {
    const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const double half = rect.width() / 2.0;
    // Each hot half reaches one unit past the rectangle on its outer side and stops one unit short
    // of the middle; e.g. for left 0 and width 60 the halves span -1..29 and 31..61. Both glyph
    // boxes are 52 x 20.
    leftHot = KVSRect{l - 1.0, t, l + half - 1.0, b};
    rightHot = KVSRect{r - half + 1.0, t, r + 1.0, b};
    undoGlyph = KVSRect{l - 7.0, t + 4.0, l + 45.0, t + 24.0};
    redoGlyph = KVSRect{l + half - 15.0, t + 4.0, l + half + 37.0, t + 24.0};
}

void PresetBarUndoRedoControl::drawGlyph(KVSDrawContext* context, const KVSRect& glyph, bool redo) {
    // The centre is rounded half up to a whole unit, e.g. 19.5 becomes 20.
    const double cx = std::floor((glyph.left + glyph.right) / 2.0 + 0.5);
    const double cy = std::floor((glyph.top + glyph.bottom) / 2.0 + 0.5);
    const KVSRect circle{cx - kCircleRadius, cy - kCircleRadius, cx + kCircleRadius, cy + kCircleRadius};

    // The circle through three clips; the band between cy and cy + 3 is left open on the arrow's
    // side, where the arrowhead sits.
    KVSRect saved;
    context->getClipRect(&saved);
    // clipBandTo bounds each clip by the saved clip. Above and below cover the full width, but the
    // band covers only the half away from the arrowhead, so the circle skips the 3-unit strip on
    // the arrow's side.
    const KVSRect below{saved.left, cy + kGapHeight, saved.right, saved.bottom};
    const KVSRect band =
        redo ? KVSRect{saved.left, cy, cx, cy + kGapHeight} : KVSRect{cx, cy, saved.right, cy + kGapHeight};
    const KVSRect above{saved.left, saved.top, saved.right, cy};
    for (const KVSRect& clip : {below, band, above}) {
        context->setClipRect(clipBandTo(clip, saved));
        context->drawEllipse(circle, kDrawStroked);
    }
    context->setClipRect(saved);

    const double side = redo ? 1.0 : -1.0;
    // For redo (side 1) the head is the triangle (cx + 7, cy), (cx + 7, cy - 4), (cx + 3, cy),
    // closed on its first point; undo mirrors it to the left.
    const KVSPoint head[4] = {
        {cx + side * 7.0, cy}, {cx + side * 7.0, cy - 4.0}, {cx + side * 3.0, cy}, {cx + side * 7.0, cy}};
    context->drawPolygon(head, 4, kDrawFilledAndStroked);
}

void PresetBarUndoRedoControl::draw(KVSDrawContext* context) {
    if (!context)
        return;
    drawBackground(context);
    context->setLineWidth(1.5);
    const KVSColour undoColour = leftHovered ? gColourBarTextHover : gColourBarText;
    context->setFrameColour(undoColour);
    context->setFillColour(undoColour);
    drawGlyph(context, undoGlyph, false);
    const KVSColour redoColour = rightHovered ? gColourBarTextHover : gColourBarText;
    context->setFrameColour(redoColour);
    context->setFillColour(redoColour);
    drawGlyph(context, redoGlyph, true);
}
