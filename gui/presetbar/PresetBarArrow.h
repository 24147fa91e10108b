#pragma once
// The arrow figure of the bar's nudge arrows and of the A/B copy button: 8 points (the tip, the
// head's upper corner, the shaft's upper corners, its lower corners, the head's lower corner and
// the tip again) in a box, pointing left or right.
#include "gui/engine/KVSEngineTypes.h"

constexpr int kArrowPoints = 8;

// The head is 60 % of the box width long, the shaft reaches to 90 % and is half the box high.
void arrowPolygon(const KVSRect& box, bool pointsRight, KVSPoint out[kArrowPoints]);
