/*
 * Layout arithmetic for the preset bar, with no state and no drawing. The info button reuses the
 * three-segment rule of the group switches. The scroll figures come from the column's row counts.
 */
#include "gui/engine/KVSPresetBarLayout.h"

#include <algorithm>
#include <cmath>

int layoutGroupSegments(const KVSRect& rect, int segments, KVSRect* out) {
    if (!out || (segments != 2 && segments != 3))
        return 0;
    const double f = segments == 2 ? 0.5 : 0.333;
    // Example: a rectangle 108 wide with 2 segments gives c = floor(100 x 0.5) = 50, so the
    // segments span left+4..left+54 and left+55..left+105.
    const int c = static_cast<int>(std::floor((rect.right - rect.left - 8.0) * f));
    const int h = static_cast<int>(rect.bottom - rect.top - 8.0);
    double left = rect.left + 4.0;
    for (int i = 0; i < segments; ++i) {
        KVSRect segment{left, rect.top + 4.0, left + c, rect.top + 4.0 + h};
        out[i] = segment.normalised();
        // The next segment starts from this segment's right edge before normalising, plus one.
        left = segment.right + 1.0;
    }
    return segments;
}

KVSRect layoutBottomInfoButton(const KVSRect& rect, int listMode) {
    if (listMode != 2)
        return rect;
    KVSRect segments[3];
    // The count is 3, so all three segments are filled and the answer is ignored.
    layoutGroupSegments(rect, 3, segments);
    return segments[1];
}

KVSScrollBarFigures computeScrollBarFigures(const KVSRect& bar, int visibleRows, int rowsPerColumn,
                                            int rowHeight, int selectedIndex, double scrollPosition) {
    KVSScrollBarFigures f;
    const KVSRect b = bar.normalised();
    const double barHeight = b.bottom - b.top;
    // No rows per column means everything is visible: a full thumb rather than a division by 0.
    double share = rowsPerColumn > 0 ? static_cast<double>(visibleRows) / rowsPerColumn : 1.0;
    // The clamp keeps the thumb within the bar when there are more visible rows than rows per
    // column.
    share = std::min(1.0, std::max(0.0, share));
    f.thumb = KVSRect{bar.left, bar.top, bar.right, bar.top + share * (bar.bottom - bar.top)}.normalised();
    f.trackLength = std::fabs(barHeight - (f.thumb.bottom - f.thumb.top));

    if (std::isnan(scrollPosition))
        scrollPosition = 0.0;
    // Without a selection the position is 0; otherwise it is clamped to 0..1 only when
    // rowsPerColumn and rowHeight are both nonzero, and is passed on as it is when either is 0.
    if (selectedIndex < 0)
        scrollPosition = 0.0;
    else if (rowsPerColumn != 0 && rowHeight != 0)
        scrollPosition = std::min(1.0, std::max(0.0, scrollPosition));
    f.scrollPosition = scrollPosition;

    // Example: 5 visible rows of height 20 over 12 rows per column gives (5 - 12) x 20 = -140;
    // when every row fits, the product is positive and becomes 0.
    const double minOffset = static_cast<double>(visibleRows - rowsPerColumn) * rowHeight;
    f.minOffset = minOffset > 0.0 ? 0.0 : minOffset;
    f.maxOffset = 0.0;
    return f;
}
