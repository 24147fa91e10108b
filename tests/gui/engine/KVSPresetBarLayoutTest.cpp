// The segment rule of the group switches, the bottom info button and a column's scroll figures.
#include <gtest/gtest.h>

#include <limits>

#include "gui/engine/KVSPresetBarLayout.h"

TEST(LayoutGroupSegments, SplitsTheInnerWidthIntoTwoOrThreeSegments) {
    struct Case {
        KVSRect widget;
        int segments;
        KVSRect expected[3];
    };
    const Case cases[] = {
        {{0, 1, 600, 29}, 2, {{4, 5, 300, 25}, {301, 5, 597, 25}}},
        // 0.333, not a third: 592 x 0.333 = 197.1.
        {{0, 1, 600, 29}, 3, {{4, 5, 201, 25}, {202, 5, 399, 25}, {400, 5, 597, 25}}},
        {{100, 10, 300, 40}, 2, {{104, 14, 200, 36}, {201, 14, 297, 36}}},
        // Narrower than the insets: negative widths and heights are normalised.
        {{0, 0, 4, 6}, 2, {{2, 2, 4, 4}, {1, 2, 3, 4}}},
    };
    for (const Case& c : cases) {
        KVSRect out[3];
        ASSERT_EQ(layoutGroupSegments(c.widget, c.segments, out), c.segments);
        for (int i = 0; i < c.segments; ++i)
            EXPECT_EQ(out[i], c.expected[i]) << c.segments << " segments, #" << i;
    }
    KVSRect out[3];
    EXPECT_EQ(layoutGroupSegments(KVSRect{0, 0, 600, 30}, 4, out), 0);
    EXPECT_EQ(layoutGroupSegments(KVSRect{0, 0, 600, 30}, 2, nullptr), 0);
}

TEST(LayoutBottomInfoButton, IsTheMiddleSegmentOnlyForUserPresets) {
    const KVSRect widget{0, 1, 600, 29};
    EXPECT_EQ(layoutBottomInfoButton(widget, 0), widget);
    EXPECT_EQ(layoutBottomInfoButton(widget, 1), widget);
    EXPECT_EQ(layoutBottomInfoButton(widget, 2), (KVSRect{202, 5, 399, 25}));
}

TEST(ComputeScrollBarFigures, ThumbTrackPositionAndOffsets) {
    struct Case {
        const char* what;
        int visibleRows, rowsPerColumn, selected;
        double position;
        double thumbBottom, track, positionOut, minOffset;
    };
    const KVSRect bar{184, 0, 200, 300};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        // 100 presets in 2 columns with 10 visible rows: 50 rows per column, a fifth.
        {"long list", 10, 50, 3, 1.0, 60, 240, 1.0, -800},
        // 30 presets in 3 columns with 20 rows: 19 rows per column, everything visible.
        {"short list", 20, 19, 0, 0.5, 300, 0, 0.5, 0},
        {"no selection", 10, 50, -1, 0.7, 60, 240, 0.0, -800},
        {"limited", 10, 50, 2, 1.7, 60, 240, 1.0, -800},
        {"nan", 10, 50, 2, nan, 60, 240, 0.0, -800},
        // Nothing to divide by: a full thumb, the position left as it is.
        {"no rows", 10, 0, 2, 1.7, 300, 0, 1.7, 0},
    };
    for (const Case& c : cases) {
        const KVSScrollBarFigures f =
            computeScrollBarFigures(bar, c.visibleRows, c.rowsPerColumn, 20, c.selected, c.position);
        EXPECT_EQ(f.thumb, (KVSRect{184, 0, 200, c.thumbBottom})) << c.what;
        EXPECT_DOUBLE_EQ(f.trackLength, c.track) << c.what;
        EXPECT_DOUBLE_EQ(f.scrollPosition, c.positionOut) << c.what;
        EXPECT_DOUBLE_EQ(f.minOffset, c.minOffset) << c.what;
        EXPECT_EQ(f.maxOffset, 0.0) << c.what;
    }
}

TEST(ComputeScrollBarFigures, AnUpsideDownBarIsNormalised) {
    const KVSScrollBarFigures f = computeScrollBarFigures(KVSRect{200, 300, 184, 0}, 10, 50, 20, 0, 0.0);
    EXPECT_EQ(f.thumb, (KVSRect{184, 240, 200, 300}));
    EXPECT_DOUBLE_EQ(f.trackLength, 240);
}
