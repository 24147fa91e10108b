/*
 * Draws rounded rectangles through a draw context in three ways. The first fills them from circles
 * and rectangles. The second takes any style by clipping one rectangle into bands and four
 * ellipses into corner squares. The third traces a 41-point polygon around four arcs. clipBandTo
 * builds the clipping method's clips inside the clip read at its start.
 */
#include "gui/engine/KVSRoundedRect.h"

#include <algorithm>
#include <cmath>

#include "gui/engine/KVSDrawContext.h"

KVSRect clipBandTo(const KVSRect& band, const KVSRect& clip) {
    const KVSRect b = band.normalised();
    KVSRect c;
    c.left = std::max(b.left, clip.left);
    c.top = std::max(b.top, clip.top);
    c.right = std::min(b.right, clip.right);
    c.bottom = std::min(b.bottom, clip.bottom);
    // Example: a band 0..10 against a clip of 20..30 gives left 20 and right 10, pulled up to 20,
    // so the width is 0.
    if (c.right < c.left)
        c.right = c.left;
    if (c.bottom < c.top)
        c.bottom = c.top;
    return c;
}

void fillRoundedRect(const KVSRect& r, KVSDrawStyle, KVSDrawContext* context, double radius) {
    if (!context)
        return;
    // Corner circles of diameter 2 x radius touch two edges each: radius 5 on 0,0..100,50 puts
    // circles 0..10 wide in each corner.
    const double d = 2.0 * radius;
    context->drawEllipse(KVSRect{r.left, r.top, r.left + d, r.top + d}, kDrawFilled);
    context->drawEllipse(KVSRect{r.left, r.bottom - d, r.left + d, r.bottom}, kDrawFilled);
    context->drawEllipse(KVSRect{r.right - d, r.bottom - d, r.right, r.bottom}, kDrawFilled);
    context->drawEllipse(KVSRect{r.right - d, r.top, r.right, r.top + d}, kDrawFilled);
    // The two rectangles cross: one is full width, short by the radius at top and bottom; the
    // other is full height, short by it at left and right. Together with the circles they cover
    // the shape.
    context->drawRect(KVSRect{r.left, r.top + radius, r.right, r.bottom - radius}, kDrawFilled);
    context->drawRect(KVSRect{r.left + radius, r.top, r.right - radius, r.bottom}, kDrawFilled);
}

void drawRoundedRectByClipping(const KVSRect& r, KVSDrawStyle style, KVSDrawContext* context, double q) {
    if (!context)
        return;
    KVSRect saved;
    context->getClipRect(&saved);
    context->setLineWidth(1.0);

    // Left band, centre column and right band: the centre spans the full height, and the side
    // bands skip q at top and bottom, so stroking r through them shows only the straight edges.
    const KVSRect bands[3] = {
        {r.left, r.top + q, r.left + q, r.bottom - q},
        {r.left + q, r.top, r.right - q, r.bottom},
        {r.right - q, r.top + q, r.right, r.bottom - q},
    };
    for (const KVSRect& band : bands) {
        context->setClipRect(clipBandTo(band, saved));
        // The whole rectangle is drawn each time, and the clip keeps only the part inside the
        // band.
        context->drawRect(r, style);
    }

    const double d = 2.0 * q;
    struct Corner {
        KVSRect square;
        KVSRect ellipse;
    };
    // Each corner square of side q shows the quarter of a 2q ellipse that sits in that corner.
    const Corner corners[4] = {
        {{r.left, r.top, r.left + q, r.top + q}, {r.left, r.top, r.left + d, r.top + d}},
        {{r.left, r.bottom - q, r.left + q, r.bottom}, {r.left, r.bottom - d, r.left + d, r.bottom}},
        {{r.right - q, r.top, r.right, r.top + q}, {r.right - d, r.top, r.right, r.top + d}},
        {{r.right - q, r.bottom - q, r.right, r.bottom}, {r.right - d, r.bottom - d, r.right, r.bottom}},
    };
    for (const Corner& corner : corners) {
        context->setClipRect(clipBandTo(corner.square, saved));
        context->drawEllipse(corner.ellipse, style);
    }

    // The clip read at the start is restored so that later drawing is not confined to the last
    // corner.
    context->setClipRect(saved);
}

void roundedRectPolygon(const KVSRect& r, double q, KVSPoint points[kRoundedRectPoints]) {
    const double pi = 3.14159265358979323846;
    // Eight steps of pi/16 make a quarter turn, giving 9 points from the start angle to start +
    // pi/2.
    const double step = pi / 16.0;
    struct Arc {
        double cx, cy, start;
    };
    // Top-left, bottom-left, bottom-right, top-right; each followed by its end point again.
    const Arc arcs[4] = {
        {r.left + q, r.top + q, pi / 2.0},
        {r.left + q, r.bottom - q, pi},
        {r.right - q, r.bottom - q, 3.0 * pi / 2.0},
        {r.right - q, r.top + q, 0.0},
    };
    int n = 0;
    for (const Arc& arc : arcs) {
        // The sine is subtracted because y grows downward: the top-left arc starts at pi/2, at
        // (left + q, top), and ends at pi, at (left, top + q).
        for (int i = 0; i <= 8; ++i) {
            const double a = arc.start + i * step;
            points[n++] = KVSPoint{arc.cx + std::cos(a) * q, arc.cy - std::sin(a) * q};
        }
        // The arc's end point is doubled: 4 arcs x (9 + 1) gives 40 points.
        points[n] = points[n - 1];
        ++n;
    }
    // The 41st point closes the polygon at the first arc's start, on the top edge at left + q.
    points[n] = KVSPoint{r.left + q, r.top};
}

void drawRoundedRect(const KVSRect& rect, KVSDrawStyle style, KVSDrawContext* context, double radius) {
    if (!context)
        return;
    KVSPoint points[kRoundedRectPoints];
    // The radius is passed on as q without any limit.
    roundedRectPolygon(rect, radius, points);
    context->drawPolygon(points, kRoundedRectPoints, style);
}
