#pragma once
// Layout figures of the preset bar's group switches and preset columns, from their rectangles.
#include "gui/engine/KVSEngineTypes.h"

// The segment rule of a group switch with 2 or 3 segments: segment width
// c = int(floor((width - 8) x f)) with f = 0.5 or 0.333, height h = int(height - 8); the first
// segment at (left + 4, top + 4), each next one 1 unit right of the previous; each normalised.
// Fills out[0..segments-1] and answers their number (0 for any other count).
int layoutGroupSegments(const KVSRect& rect, int segments, KVSRect* out);

// The bottom info line's button: the whole rectangle, or in list mode 2 (user presets) the
// middle one of three segments.
KVSRect layoutBottomInfoButton(const KVSRect& rect, int listMode);

// Scroll figures of a preset column.
struct KVSScrollBarFigures {
    KVSRect thumb;          // from the bar's top, as long as the visible share of the rows
    double trackLength = 0; // bar height less thumb height
    double scrollPosition = 0;
    double minOffset = 0; // (visibleRows - rowsPerColumn) x rowHeight, at most 0
    double maxOffset = 0;
};
KVSScrollBarFigures computeScrollBarFigures(const KVSRect& bar, int visibleRows, int rowsPerColumn,
                                            int rowHeight, int selectedIndex, double scrollPosition);
