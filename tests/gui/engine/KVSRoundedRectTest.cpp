// Rounded rectangles: the filled four-circle form, the clipped form of any style, and the
// 41-point polygon.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GuiFakes.h"
#include "gui/engine/KVSRoundedRect.h"

using namespace ostrel::test;

namespace {

// Arc points come from trigonometry, so both coordinates are compared within 1e-9 rather than
// exactly.
void expectNear(const KVSPoint& a, const KVSPoint& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-9) << what;
    EXPECT_NEAR(a.y, b.y, 1e-9) << what;
}

} // namespace

// With radius 4 on a 40 × 20 rectangle, each corner gets a circle of diameter 8, drawn in the
// order top-left, bottom-left, bottom-right, top-right. Then comes a full-width band inset 4 from
// top and bottom, and a full-height band inset 4 from the sides. Every shape is filled with the
// current fill colour, even when the requested style is stroked.
TEST(FillRoundedRect, PaintsFourCornerCirclesAndTwoBandsFilledWhateverTheStyle) {
    for (KVSDrawStyle style : {kDrawStroked, kDrawFilledAndStroked}) {
        RecordingDrawContext dc;
        dc.setFillColour(KVSColour{94, 96, 97, 255});
        fillRoundedRect(KVSRect{0, 0, 40, 20}, style, &dc, 4.0);
        const std::vector<DrawCall> shapes = dc.drawings();
        ASSERT_EQ(shapes.size(), 6u);
        const KVSRect circles[4] = {{0, 0, 8, 8}, {0, 12, 8, 20}, {32, 12, 40, 20}, {32, 0, 40, 8}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(shapes[i].op, DrawOp::drawEllipse);
            EXPECT_EQ(shapes[i].rect, circles[i]) << i;
            EXPECT_EQ(shapes[i].style, kDrawFilled);
            EXPECT_EQ(shapes[i].fillColour, (KVSColour{94, 96, 97, 255}));
        }
        EXPECT_EQ(shapes[4].op, DrawOp::drawRect);
        EXPECT_EQ(shapes[4].rect, (KVSRect{0, 4, 40, 16}));
        EXPECT_EQ(shapes[5].rect, (KVSRect{4, 0, 36, 20}));
        EXPECT_EQ(shapes[5].style, kDrawFilled);
    }
    fillRoundedRect(KVSRect{0, 0, 40, 20}, kDrawFilled, nullptr, 4.0);
}

// With radius 3, the side bands are 3 wide and inset 3 from top and bottom, and the middle band
// spans the full height. Each band redraws the whole rectangle through its own clip, with line
// width 1.
TEST(DrawRoundedRectByClipping, DrawsTheWholeShapeThroughBandAndCornerClips) {
    const KVSRect r{10, 20, 70, 48};
    RecordingDrawContext dc(KVSRect{0, 0, 200, 200});
    drawRoundedRectByClipping(r, kDrawStroked, &dc, 3.0);

    const std::vector<DrawCall> shapes = dc.drawings();
    ASSERT_EQ(shapes.size(), 7u);
    const KVSRect bandClips[3] = {{10, 23, 13, 45}, {13, 20, 67, 48}, {67, 23, 70, 45}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shapes[i].op, DrawOp::drawRect);
        EXPECT_EQ(shapes[i].rect, r);
        EXPECT_EQ(shapes[i].style, kDrawStroked);
        EXPECT_EQ(shapes[i].clip, bandClips[i]) << i;
        EXPECT_EQ(shapes[i].lineWidth, 1.0);
    }
    // Top-left, bottom-left, top-right, bottom-right.
    const KVSRect cornerClips[4] = {{10, 20, 13, 23}, {10, 45, 13, 48}, {67, 20, 70, 23}, {67, 45, 70, 48}};
    const KVSRect ellipses[4] = {{10, 20, 16, 26}, {10, 42, 16, 48}, {64, 20, 70, 26}, {64, 42, 70, 48}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shapes[3 + i].op, DrawOp::drawEllipse);
        EXPECT_EQ(shapes[3 + i].clip, cornerClips[i]) << i;
        EXPECT_EQ(shapes[3 + i].rect, ellipses[i]) << i;
    }
    // The clip is set back to the caller's 0,0,200,200 afterwards.
    KVSRect restored;
    dc.getClipRect(&restored);
    EXPECT_EQ(restored, (KVSRect{0, 0, 200, 200}));
}

// The caller's clip ends at x 40, so the middle band is cut to 13..40. The right band (shape 2)
// and its corners (shapes 5 and 6) get zero-width clips rather than inverted ones, since left
// never exceeds right.
TEST(DrawRoundedRectByClipping, StaysInsideTheCallersClip) {
    // The caller's clip ends before the right band: that band and its corners get a clip of
    // zero size, the others are cut to the caller's clip.
    RecordingDrawContext dc(KVSRect{0, 0, 40, 200});
    drawRoundedRectByClipping(KVSRect{10, 20, 70, 48}, kDrawFilled, &dc, 3.0);
    for (const DrawCall& c : dc.drawings()) {
        EXPECT_LE(c.clip.left, c.clip.right);
        EXPECT_LE(c.clip.top, c.clip.bottom);
        if (c.clip.width() > 0 && c.clip.height() > 0) {
            EXPECT_GE(c.clip.left, 0);
            EXPECT_LE(c.clip.right, 40);
        }
    }
    const std::vector<DrawCall> shapes = dc.drawings();
    ASSERT_EQ(shapes.size(), 7u);
    EXPECT_EQ(shapes[1].clip, (KVSRect{13, 20, 40, 48}));
    EXPECT_EQ(shapes[2].clip.width(), 0.0);
    EXPECT_EQ(shapes[5].clip.width(), 0.0);
    KVSRect restored;
    dc.getClipRect(&restored);
    EXPECT_EQ(restored, (KVSRect{0, 0, 40, 200}));
    drawRoundedRectByClipping(KVSRect{10, 20, 70, 48}, kDrawFilled, nullptr, 3.0);
}

// The points run counterclockwise from the top edge. Each arc has 9 points (0–8, 10–18, 20–28,
// 30–38). Each arc's last point is repeated at 9, 19, 29 and 39 before the straight edge to the
// next arc. Point 40 closes the shape on point 0.
TEST(DrawRoundedRect, IsOneClosedPolygonOf41PointsWithDoubledArcEnds) {
    RecordingDrawContext dc;
    drawRoundedRect(KVSRect{10, 20, 70, 48}, kDrawFilledAndStroked, &dc, 4.0);
    ASSERT_EQ(dc.count(DrawOp::drawPolygon), 1);
    const DrawCall polygon = dc.first(DrawOp::drawPolygon);
    EXPECT_EQ(polygon.style, kDrawFilledAndStroked);
    const std::vector<KVSPoint>& p = polygon.points;
    ASSERT_EQ(p.size(), 41u);

    struct Case {
        int index;
        KVSPoint point;
    };
    const Case cases[] = {
        {0, {14, 20}},  {8, {10, 24}},  {9, {10, 24}},  {10, {10, 44}}, {18, {14, 48}},
        {19, {14, 48}}, {20, {66, 48}}, {28, {70, 44}}, {29, {70, 44}}, {30, {70, 24}},
        {38, {66, 20}}, {39, {66, 20}}, {40, {14, 20}},
    };
    for (const Case& c : cases)
        expectNear(p[c.index], c.point, std::to_string(c.index).c_str());
    // The middle of the top-left arc lies on the circle of radius 4 around (14, 24).
    EXPECT_NEAR(std::hypot(p[4].x - 14, p[4].y - 24), 4.0, 1e-9);
    EXPECT_LT(p[4].x, 14);
    EXPECT_LT(p[4].y, 24);
    // A null context must return without drawing or failing.
    drawRoundedRect(KVSRect{10, 20, 70, 48}, kDrawFilled, nullptr, 4.0);
}
