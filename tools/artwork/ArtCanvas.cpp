/*
 * Drawing support that all artwork shares, built on cairo. A canvas owns an ARGB32 surface and a
 * context scaled so that drawing happens in editor units. Text helpers lay out strings, with or
 * without per-character tracking. Shape, gradient, shadow and glow helpers either build a path,
 * set a source or fill on the caller's context. The two fonts are file-level faces that loadFonts
 * fills and releaseFonts destroys, so every text call depends on loadFonts having succeeded first.
 */
#include "tools/artwork/ArtCanvas.h"

#include "tools/artwork/PngFile.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <string>
#include <vector>

namespace ostrel::artwork {

namespace {

// Null until loadFonts resolves them, and null again after releaseFonts.
cairo_font_face_t* gRegular = nullptr;
cairo_font_face_t* gBold = nullptr;

// Accepts fontconfig's best match only when its family equals family exactly, because fontconfig
// substitutes another font instead of failing when the requested one is absent.
cairo_font_face_t* resolve(const char* pattern, const char* family, std::string* error) {
    FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    // Adds the configuration and default properties that a pattern needs before FcFontMatch.
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, want, &result);
    FcPatternDestroy(want);
    FcChar8* foundFamily = nullptr;
    if (!found || FcPatternGetString(found, FC_FAMILY, 0, &foundFamily) != FcResultMatch ||
        std::string(reinterpret_cast<const char*>(foundFamily)) != family) {
        *error = std::string("font not installed: ") + pattern;
        if (found)
            FcPatternDestroy(found);
        return nullptr;
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(found);
    FcPatternDestroy(found);
    return face;
}

// The text's characters one by one, each a whole UTF-8 sequence.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte sets the length: 0xf0 and above takes 4 bytes, 0xe0 takes 3, 0xc0 takes 2,
        // anything else 1. Example: "é" (c3 a9) becomes one 2-byte element. A sequence cut short
        // at the end is clamped by substr.
        if (c >= 0xf0)
            n = 4;
        else if (c >= 0xe0)
            n = 3;
        else if (c >= 0xc0)
            n = 2;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace

Rgb mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

ArtCanvas::ArtCanvas(int pixelWidth, int pixelHeight)
    : widthInPixels(pixelWidth), heightInPixels(pixelHeight),
      cairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight)),
      context(cairo_create(cairoSurface)) {
    // One unit becomes kPixelsPerUnit pixels, so a 200x100 pixel canvas is drawn as 100x50 units.
    cairo_scale(context, kPixelsPerUnit, kPixelsPerUnit);
    // With hint metrics off, glyph advances are not rounded to whole pixels, so widths measured in
    // units keep their proportions at any scale.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(context, options);
    cairo_font_options_destroy(options);
}

ArtCanvas::~ArtCanvas() {
    // The context goes before the surface it draws on.
    cairo_destroy(context);
    cairo_surface_destroy(cairoSurface);
}

bool ArtCanvas::save(const std::string& path, bool withAlpha, std::string* error) const {
    // The surface is ARGB32 either way; withAlpha only picks which channels writePng stores.
    return writePng(cairoSurface, path, withAlpha ? PngChannels::RGBA : PngChannels::RGB, error);
}

bool loadFonts(std::string* error) {
    // Bold is not tried when Regular fails, so error names the Regular pattern.
    gRegular = resolve("Liberation Sans:style=Regular", "Liberation Sans", error);
    if (!gRegular)
        return false;
    gBold = resolve("Liberation Sans:style=Bold", "Liberation Sans", error);
    return gBold != nullptr;
}

void releaseFonts() {
    if (gRegular)
        cairo_font_face_destroy(gRegular);
    if (gBold)
        cairo_font_face_destroy(gBold);
    gRegular = gBold = nullptr;
    // Let cairo and fontconfig drop their caches, so that a leak check sees nothing of ours.
    cairo_debug_reset_static_data();
    FcFini();
}

void setFont(cairo_t* cr, Face face, double size) {
    // Any face other than Bold draws with Regular.
    cairo_set_font_face(cr, face == Face::Bold ? gBold : gRegular);
    cairo_set_font_size(cr, size);
}

double textWidth(cairo_t* cr, const std::string& text, double tracking) {
    // Without tracking the string is measured in one call. With tracking, each character's advance
    // is summed and tracking is added only between neighbours. Example: three characters of
    // advance 5 with tracking 0.3 give 15.6, not 15.9.
    if (tracking == 0.0) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, text.c_str(), &e);
        return e.x_advance;
    }
    const std::vector<std::string> glyphs = characters(text);
    double w = 0.0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, glyphs[i].c_str(), &e);
        w += e.x_advance;
        if (i + 1 < glyphs.size())
            w += tracking;
    }
    return w;
}

double drawText(cairo_t* cr, const std::string& text, double x, double y, Align align, double tracking) {
    const double w = textWidth(cr, text, tracking);
    double left = x;
    // w already includes tracking, so centring and right alignment place the tracked run.
    if (align == Align::Centre)
        left = x - w * 0.5;
    if (align == Align::Right)
        left = x - w;
    if (tracking == 0.0) {
        cairo_move_to(cr, left, y);
        cairo_show_text(cr, text.c_str());
        return w;
    }
    double pen = left;
    for (const std::string& glyph : characters(text)) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, glyph.c_str(), &e);
        cairo_move_to(cr, pen, y);
        cairo_show_text(cr, glyph.c_str());
        // Tracking added after the last glyph only moves the pen; it is not part of the returned
        // width, which matches textWidth.
        pen += e.x_advance + tracking;
    }
    return w;
}

double capHeight(cairo_t* cr) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, "H", &e);
    // y_bearing is negative above the baseline, so its negation is the height of H above the
    // baseline in current units.
    return -e.y_bearing;
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x0, double y0, double x1, double y1, double radius) {
    // The radius is clamped to half the shorter side. Example: a 10x4 rectangle with radius 5 gets
    // r = 2, which turns its ends into semicircles.
    const double r = std::fmin(radius, std::fmin((x1 - x0) * 0.5, (y1 - y0) * 0.5));
    // A new sub-path keeps the first arc from joining a line drawn from the current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void setVerticalGradient(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alphaTop,
                         double alphaBottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alphaTop);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alphaBottom);
    cairo_set_source(cr, p);
    // cairo_set_source holds its own reference, so the pattern can be released immediately.
    cairo_pattern_destroy(p);
}

void softShadow(cairo_t* cr, double x0, double y0, double x1, double y1, double radius, double spread,
                double alpha) {
    // Eight rectangles, widest first, are each filled over the last, so alpha builds up towards
    // the shape. Ring i grows by spread*i/8 and has alpha alpha*(1-(i-1)/8)/4. With alpha 0.5 the
    // outermost ring is 0.015625 and the innermost 0.125.
    const int steps = 8;
    for (int i = steps; i >= 1; --i) {
        const double grow = spread * i / steps;
        const double a = alpha * (1.0 - static_cast<double>(i - 1) / steps) / steps * 2.0;
        roundedRect(cr, x0 - grow, y0 - grow, x1 + grow, y1 + grow, radius + grow);
        // The clamp only takes effect when alpha exceeds 4.
        cairo_set_source_rgba(cr, 0, 0, 0, std::fmin(a, 1.0));
        cairo_fill(cr);
    }
}

void circleGlow(cairo_t* cr, double cx, double cy, double radius, double spread, Rgb colour, double alpha) {
    // Full alpha at the circle's edge, 35% at 40% of the spread, zero at radius+spread. The disc
    // also covers the inner circle, where cairo's default pad extend repeats the first stop.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, radius, cx, cy, radius + spread);
    cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.4, colour.r, colour.g, colour.b, alpha * 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius + spread, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

} // namespace ostrel::artwork
