#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// Scale and translation (no rotation): the only transforms the editor needs (its zoom and the
// origins of nested containers), so a rectangle always maps to a rectangle.
#include "gui/toolkit/CRect.h"

namespace VSTGUI {

struct CGraphicsTransform {
    double scaleX = 1.0;
    double scaleY = 1.0;
    double dx = 0.0;
    double dy = 0.0;

    CGraphicsTransform& translate(double x, double y) {
        dx += x;
        dy += y;
        return *this;
    }
    CGraphicsTransform& scale(double sx, double sy) {
        scaleX *= sx;
        scaleY *= sy;
        dx *= sx;
        dy *= sy;
        return *this;
    }

    // This transform applied after t: (this * t)(p) = this(t(p)).
    CGraphicsTransform operator*(const CGraphicsTransform& t) const {
        CGraphicsTransform r;
        r.scaleX = scaleX * t.scaleX;
        r.scaleY = scaleY * t.scaleY;
        r.dx = scaleX * t.dx + dx;
        r.dy = scaleY * t.dy + dy;
        return r;
    }
    CGraphicsTransform inverse() const {
        CGraphicsTransform r;
        r.scaleX = scaleX != 0.0 ? 1.0 / scaleX : 0.0;
        r.scaleY = scaleY != 0.0 ? 1.0 / scaleY : 0.0;
        r.dx = -dx * r.scaleX;
        r.dy = -dy * r.scaleY;
        return r;
    }
    bool isIdentity() const { return scaleX == 1.0 && scaleY == 1.0 && dx == 0.0 && dy == 0.0; }

    CPoint transform(const CPoint& p) const { return {p.x * scaleX + dx, p.y * scaleY + dy}; }
    // Keeps the order of the edges (a non-normalised rectangle stays non-normalised).
    CRect transform(const CRect& r) const {
        return {r.left * scaleX + dx, r.top * scaleY + dy, r.right * scaleX + dx, r.bottom * scaleY + dy};
    }
};

} // namespace VSTGUI
