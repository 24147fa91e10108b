/*
 * Computes the eight-point arrow outline in a box, measuring every x from the tip so that one
 * formula serves both directions.
 */
#include "gui/presetbar/PresetBarArrow.h"

void arrowPolygon(const KVSRect& box, bool pointsRight, KVSPoint out[kArrowPoints]) {
    const double w = box.width();
    const double h = box.height();
    const double tipX = pointsRight ? box.right : box.left;
    const double dir = pointsRight ? -1.0 : 1.0; // from the tip towards the tail
    // Take a box from 0 to 10 wide and 0 to 8 high, pointing right: the tip is at x 10, the head
    // corners at 4 and the tail at 1, and the shaft runs from y 2 to 6.
    const double headX = tipX + dir * 0.6 * w;
    const double tailX = tipX + dir * 0.9 * w;
    const double midY = (box.top + box.bottom) / 2.0;
    const double shaftTop = box.top + h / 4.0;
    const double shaftBottom = box.bottom - h / 4.0;
    out[0] = KVSPoint{tipX, midY};
    out[1] = KVSPoint{headX, box.top};
    out[2] = KVSPoint{headX, shaftTop};
    out[3] = KVSPoint{tailX, shaftTop};
    out[4] = KVSPoint{tailX, shaftBottom};
    out[5] = KVSPoint{headX, shaftBottom};
    out[6] = KVSPoint{headX, box.bottom};
    // Repeating the tip closes the outline.
    out[7] = out[0];
}
