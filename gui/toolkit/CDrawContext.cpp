/*
 * Draws onto a cairo surface. Every drawing call goes through begin(), which saves cairo, clips in
 * device pixels to the state's clip bounded by paintBounds, and loads the current transform. It
 * returns false, leaving cairo untouched, when nothing could show; end() restores cairo. Colours,
 * font, line width, mode, alpha and clip live in State rather than in cairo, so saving and
 * restoring them is a plain copy. The transform stack's base entry holds the scale factor, and
 * transparency layers are cairo groups, counted so that the destructor closes any left open.
 */
#include "gui/toolkit/CDrawContext.h"

#include "gui/toolkit/CBitmap.h"
#include "gui/toolkit/FontSystem.h"
#include "gui/toolkit/TextUtf8.h"

#include <cairo.h>

#include <cmath>

namespace VSTGUI {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Returns the normalised copy, leaving the caller's rectangle untouched.
CRect normalized(CRect r) {
    return r.normalize();
}

} // namespace

CDrawContext::CDrawContext() {
    // The base entry, which popTransform never removes.
    transforms.emplace_back();
    state.font = makeOwned<CFontDesc>("Arial", 12.0);
}

CDrawContext::CDrawContext(cairo_surface_t* s, double scale) : CDrawContext() {
    // On a failed surface or context, cr stays null, begin() always fails, and every drawing call
    // is dropped.
    if (s && cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        // The reference taken here is released in the destructor.
        surface = cairo_surface_reference(s);
        cr = cairo_create(surface);
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
            cairo_destroy(cr);
            cr = nullptr;
        }
    }
    scaleFactor = scale > 0.0 ? scale : 1.0;
    transforms.back().scale(scaleFactor, scaleFactor);
    // Only image surfaces give paint bounds; otherwise they keep their default.
    if (surface && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE)
        paintBounds =
            CRect(0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    state.clip = paintBounds;
}

CDrawContext::~CDrawContext() {
    // Open groups are composited before the context is destroyed.
    while (layers > 0)
        endTransparencyLayer(1.f);
    if (cr)
        cairo_destroy(cr);
    if (surface) {
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
    }
}

void CDrawContext::setLineWidth(CCoord width) {
    // Negative widths become 0, which strokeCurrentPath treats as no stroke.
    state.lineWidth = width > 0.0 ? width : 0.0;
}
void CDrawContext::setDrawMode(CDrawMode mode) {
    state.drawMode = mode;
}
void CDrawContext::setFrameColor(const CColor& c) {
    state.frameColor = c;
}
void CDrawContext::setFillColor(const CColor& c) {
    state.fillColor = c;
}
void CDrawContext::setFontColor(const CColor& c) {
    state.fontColor = c;
}

void CDrawContext::setFont(const CFontDesc* font, CCoord size, std::int32_t style) {
    if (!font)
        return;
    // A copy is made so the caller's font is never changed by the new size or style.
    if (size > 0.0 || style >= 0) {
        auto copy = makeOwned<CFontDesc>(*font);
        if (size > 0.0)
            copy->setSize(size);
        if (style >= 0)
            copy->setStyle(style);
        state.font = copy;
    } else {
        // With neither size nor style given, the caller's font is shared rather than copied.
        state.font = shared(const_cast<CFontDesc*>(font));
    }
}

void CDrawContext::setGlobalAlpha(float alpha) {
    state.globalAlpha = alpha < 0.f ? 0.f : (alpha > 1.f ? 1.f : alpha);
}

void CDrawContext::setClipRect(const CRect& clip) {
    // Stored in device pixels: under a zoom of 2, the view clip (0, 0, 10, 10) is stored as (0, 0,
    // 20, 20).
    state.clip = getCurrentTransform().transform(clip);
}

CRect& CDrawContext::getClipRect(CRect& clip) const {
    // The inverse of the current transform, so after a push the clip is answered in the new
    // coordinates.
    clip = getCurrentTransform().inverse().transform(state.clip);
    return clip;
}

void CDrawContext::resetClipRect() {
    state.clip = paintBounds;
}

void CDrawContext::setPaintBounds(const CRect& deviceRect) {
    paintBounds = deviceRect;
    state.clip = paintBounds;
}

void CDrawContext::saveGlobalState() {
    savedStates.push_back(state);
}

void CDrawContext::restoreGlobalState() {
    // An unmatched restore is ignored.
    if (savedStates.empty())
        return;
    state = savedStates.back();
    savedStates.pop_back();
}

void CDrawContext::pushTransform(const CGraphicsTransform& t) {
    // New entries compose onto the current one, so popping returns exactly to it.
    transforms.push_back(transforms.back() * t);
}

void CDrawContext::popTransform() {
    if (transforms.size() > 1)
        transforms.pop_back();
}

bool CDrawContext::begin() {
    if (!cr)
        return false;
    CRect clip = normalized(state.clip);
    clip.bound(paintBounds);
    // On false no cairo_save has happened, so callers return without calling end().
    if (clip.isEmpty() || state.globalAlpha <= 0.f)
        return false;
    cairo_save(cr);
    // Identity first, so the clip rectangle is applied in device pixels.
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, clip.left, clip.top, clip.getWidth(), clip.getHeight());
    cairo_clip(cr);
    const auto& t = getCurrentTransform();
    cairo_matrix_t m;
    // Only scale and translation are carried over; the transform has no rotation or shear terms
    // here.
    cairo_matrix_init(&m, t.scaleX, 0, 0, t.scaleY, t.dx, t.dy);
    cairo_set_matrix(cr, &m);
    cairo_set_antialias(cr, state.drawMode.antiAliased() ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, state.lineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    return true;
}

void CDrawContext::end() {
    cairo_restore(cr);
}

void CDrawContext::setSource(const CColor& c) {
    // The colour's alpha is multiplied by the global alpha: 128 at global 0.5 gives about 0.25.
    cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0,
                          c.alpha / 255.0 * state.globalAlpha);
}

double CDrawContext::lineOffset() const {
    // Odd whole widths sit on the middle of a unit row or column, so that they cover it exactly.
    const long w = std::lround(state.lineWidth);
    // Width 1 or 3 gives 0.5; width 2 gives 0; width 0.4 rounds to 0 and gives 0.
    return (w % 2 == 1) ? 0.5 : 0.0;
}

void CDrawContext::strokeCurrentPath() {
    if (state.lineWidth <= 0.0) {
        // The path is dropped so it cannot leak into the next stroke.
        cairo_new_path(cr);
        return;
    }
    setSource(state.frameColor);
    cairo_stroke(cr);
}

void CDrawContext::drawLine(const CPoint& a, const CPoint& b) {
    if (!begin())
        return;
    // Shifted across its direction only, so that a horizontal or vertical line keeps its length.
    const double o = lineOffset();
    // A horizontal line gets only oy and a vertical one only ox, while a diagonal gets both; the
    // 1-unit line at y 5 is drawn at 5.5, covering row 5.
    const double ox = a.x == b.x || a.y != b.y ? o : 0.0;
    const double oy = a.y == b.y || a.x != b.x ? o : 0.0;
    cairo_move_to(cr, a.x + ox, a.y + oy);
    cairo_line_to(cr, b.x + ox, b.y + oy);
    strokeCurrentPath();
    end();
}

void CDrawContext::drawPolygon(const PointList& points, CDrawStyle style) {
    if (points.empty() || style < kDrawStroked || style > kDrawFilledAndStroked)
        return;
    if (!begin())
        return;
    auto tracePath = [&](double o) {
        cairo_move_to(cr, points[0].x + o, points[0].y + o);
        for (std::size_t i = 1; i < points.size(); ++i)
            cairo_line_to(cr, points[i].x + o, points[i].y + o);
        cairo_close_path(cr);
    };
    // Fill and stroke trace separate paths, because cairo_fill consumes the path and the stroke
    // path is shifted.
    if (style != kDrawStroked) {
        tracePath(0.0);
        setSource(state.fillColor);
        cairo_fill(cr);
    }
    if (style != kDrawFilled) {
        tracePath(lineOffset());
        strokeCurrentPath();
    }
    end();
}

void CDrawContext::drawRect(const CRect& rect, CDrawStyle style) {
    if (style < kDrawStroked || style > kDrawFilledAndStroked)
        return;
    if (!begin())
        return;
    const CRect r = normalized(rect);
    if (style != kDrawStroked) {
        cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
        setSource(state.fillColor);
        cairo_fill(cr);
    }
    if (style != kDrawFilled) {
        // Inset by half the width so the stroke stays inside: width 2 on (0, 0, 10, 10) strokes
        // (1, 1) 8x8 and covers 0 to 10.
        const double h = state.lineWidth / 2.0;
        cairo_rectangle(cr, r.left + h, r.top + h, std::max(0.0, r.getWidth() - 2 * h),
                        std::max(0.0, r.getHeight() - 2 * h));
        strokeCurrentPath();
    }
    end();
}

void CDrawContext::drawEllipse(const CRect& rect, CDrawStyle style) {
    drawArc(rect, 0.f, 360.f, style);
}

void CDrawContext::drawArc(const CRect& rect, float startAngle, float endAngle, CDrawStyle style) {
    if (style < kDrawStroked || style > kDrawFilledAndStroked)
        return;
    const CRect r = normalized(rect);
    if (r.isEmpty())
        return;
    if (!begin())
        return;
    // A span of 360 or more becomes one full turn starting at startAngle.
    const bool full = std::fabs(double(endAngle) - double(startAngle)) >= 360.0;
    const double a0 = startAngle * kPi / 180.0;
    const double a1 = full ? a0 + 2 * kPi : endAngle * kPi / 180.0;
    auto tracePath = [&](double inset, bool pie) {
        // Inset by half the line width so the stroke stays inside; the fill uses no inset.
        const double rx = r.getWidth() / 2.0 - inset, ry = r.getHeight() / 2.0 - inset;
        // A radius used up by the inset draws nothing.
        if (rx <= 0.0 || ry <= 0.0)
            return false;
        const double cx = r.left + r.getWidth() / 2.0, cy = r.top + r.getHeight() / 2.0;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        // A partial pie starts at the centre; a full ellipse starts a fresh sub-path so it joins
        // no earlier point.
        if (pie && !full)
            cairo_move_to(cr, 0, 0);
        else
            cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1.0, a0, a1);
        if (pie || full)
            cairo_close_path(cr);
        cairo_restore(cr); // the stroke width stays uniform
        return true;
    };
    if (style != kDrawStroked && tracePath(0.0, true)) {
        setSource(state.fillColor);
        cairo_fill(cr);
    }
    // A filled-and-stroked arc strokes the pie outline, radii included; a stroked-only arc stays
    // open.
    if (style != kDrawFilled && tracePath(state.lineWidth / 2.0, style == kDrawFilledAndStroked))
        strokeCurrentPath();
    end();
}

void CDrawContext::drawPoint(const CPoint& p, const CColor& color) {
    if (!begin())
        return;
    // One unit square, which is 2x2 pixels at scale 2.
    cairo_rectangle(cr, p.x, p.y, 1.0, 1.0);
    setSource(color);
    cairo_fill(cr);
    end();
}

void CDrawContext::drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha) {
    IPlatformBitmap* pb = bitmap ? bitmap->getPlatformBitmap() : nullptr;
    if (!pb || !pb->getSurface())
        return;
    const CRect d = normalized(dest);
    if (d.isEmpty() || !(alpha > 0.f))
        return;
    const double s = pb->getScaleFactor();
    // Only the source pixels of the part drawn take part in sampling, so that a frame of a film
    // strip never picks up its neighbour when scaled.
    CRect src(offset.x * s, offset.y * s, (offset.x + d.getWidth()) * s, (offset.y + d.getHeight()) * s);
    // Offset (0, 20) and 10x10 units at scale 2 give source pixels (0, 40) to (20, 60), rounded
    // outward and kept inside the bitmap.
    src.roundOut().bound(CRect(0, 0, pb->getPixelWidth(), pb->getPixelHeight()));
    if (src.isEmpty())
        return;
    if (!begin())
        return;
    cairo_rectangle(cr, d.left, d.top, d.getWidth(), d.getHeight());
    cairo_clip(cr);
    // A sub-surface, so the padding below repeats the part's own edge pixels, not its neighbours'.
    cairo_surface_t* part = cairo_surface_create_for_rectangle(pb->getSurface(), src.left, src.top,
                                                               src.getWidth(), src.getHeight());
    // Places the part's first pixel where it falls in dest: in the example, d.top - 20 + 40 / 2 =
    // d.top.
    cairo_translate(cr, d.left - offset.x + src.left / s, d.top - offset.y + src.top / s);
    cairo_scale(cr, 1.0 / s, 1.0 / s);
    cairo_set_source_surface(cr, part, 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    // PAD keeps filtered edges opaque instead of fading them to transparent.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    // The bitmap's alpha, capped at 1, is multiplied by the global alpha.
    const float a = (alpha > 1.f ? 1.f : alpha) * state.globalAlpha;
    cairo_rectangle(cr, 0, 0, src.getWidth(), src.getHeight());
    cairo_clip(cr);
    if (a >= 1.f)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, a);
    cairo_surface_destroy(part);
    end();
}

void CDrawContext::clearRect(const CRect& rect) {
    if (!begin())
        return;
    const CRect r = normalized(rect);
    // The operator is undone by end(), since begin() saved cairo's state.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
    cairo_fill(cr);
    end();
}

void CDrawContext::drawText(const char* utf8, double x, double y, const CRect* rect, CHoriTxtAlign align,
                            bool antialias) {
    // Null or empty text, or no font, draws nothing.
    if (!utf8 || !*utf8 || !state.font)
        return;
    const CFontDesc& font = *state.font;
    if (!(font.getSize() > 0.0))
        return;
    const std::string text = TextUtf8::sanitize(utf8);
    if (!begin())
        return;
    FontSystem& fonts = FontSystem::get();
    const std::int32_t style = font.getStyle();
    // Measured only where the width places the text or its lines: a left-aligned plain text needs
    // no second layout.
    const bool lined = (style & (kUnderlineFace | kStrikethroughFace)) != 0;
    const bool aligned = rect && align != kLeftText;
    const double advance =
        lined || aligned ? fonts.textWidth(font.getName(), font.getSize(), style, text) : 0.0;
    if (rect) {
        const auto [ascent, descent] = fonts.lineExtents(font.getName(), font.getSize(), style);
        const CRect& r = *rect;
        // Centres the ascent-descent box: top 0, height 20, ascent 10 and descent 4 give a
        // baseline at 10 + 3 = 13.
        y = r.top + r.getHeight() / 2.0 + (ascent - descent) / 2.0;
        if (align == kLeftText)
            x = r.left;
        else if (align == kRightText)
            x = r.right - advance;
        else
            x = r.left + (r.getWidth() - advance) / 2.0;
    }
    setSource(state.fontColor);
    fonts.showLine(cr, font.getName(), font.getSize(), style, text, x, y, antialias);
    if (lined) {
        // At least 1 unit thick; a size of 28 gives 2.
        const double thickness = std::max(1.0, font.getSize() / 14.0);
        cairo_set_line_width(cr, thickness);
        if (style & kUnderlineFace) {
            // The underline sits 1.5 thicknesses below the baseline; the strike sits 0.3 of the
            // font size above it.
            cairo_move_to(cr, x, y + thickness * 1.5);
            cairo_rel_line_to(cr, advance, 0);
        }
        if (style & kStrikethroughFace) {
            cairo_move_to(cr, x, y - font.getSize() * 0.3);
            cairo_rel_line_to(cr, advance, 0);
        }
        cairo_stroke(cr);
    }
    end();
}

void CDrawContext::drawString(const char* utf8, const CPoint& where, bool antialias) {
    drawText(utf8, where.x, where.y, nullptr, kLeftText, antialias);
}

void CDrawContext::drawString(const char* utf8, const CRect& rect, CHoriTxtAlign align, bool antialias) {
    drawText(utf8, 0, 0, &rect, align, antialias);
}

CCoord CDrawContext::getStringWidth(const char* utf8) {
    // Measured by the font description, independently of cr, so it works without a surface.
    return state.font ? state.font->getStringWidth(utf8) : 0.0;
}

void CDrawContext::endDraw() {
    if (surface)
        cairo_surface_flush(surface);
}

void CDrawContext::beginTransparencyLayer() {
    if (!cr)
        return;
    // Each push is counted, so that unmatched ends and the destructor know how many groups are
    // open.
    cairo_push_group(cr);
    ++layers;
}

void CDrawContext::endTransparencyLayer(float alpha) {
    // An end without an open layer is ignored.
    if (!cr || layers == 0)
        return;
    --layers;
    cairo_pop_group_to_source(cr);
    cairo_save(cr);
    // Identity so the paint covers the whole group whatever the transform; alpha is clamped to 0
    // to 1.
    cairo_identity_matrix(cr);
    cairo_paint_with_alpha(cr, alpha < 0.f ? 0.0 : (alpha > 1.f ? 1.0 : alpha));
    cairo_restore(cr);
}

} // namespace VSTGUI
