/*
 * Lays out, measures and draws text through Pango on cairo, and resolves font names through a
 * fontconfig configuration parsed from kConfigXml. The constructor builds that configuration, an
 * antialiased and a non-antialiased set of cairo font options, and one font map with two contexts:
 * measureContext for widths and extents, and drawContext, which is retuned to each cairo context
 * drawn into. Each measuring or drawing call takes the mutex, builds a throwaway layout through
 * makeLayout (or loads one font), reads or draws it and releases it. The two contexts are
 * therefore the only layout state shared between calls. resolvedFile asks fontconfig directly,
 * through the same configuration, which file a name and style match.
 */
#include "gui/toolkit/FontSystem.h"

#include "gui/toolkit/CFontDesc.h"
#include "gui/toolkit/TextUtf8.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace VSTGUI {

namespace {

// Latin text keeps Arial's advances: no kerning, no optional ligatures. What a script requires
// (joining, conjuncts, marks) is still applied.
constexpr const char* kFontFeatures = "kern 0, liga 0, clig 0, dlig 0";

// Turns the toolkit's font triple into a Pango description that the caller must free; only the
// bold and italic bits of style are read.
PangoFontDescription* describe(const std::string& name, double size, std::int32_t style) {
    PangoFontDescription* d = pango_font_description_new();
    // Without a name the configuration's fallback decides.
    if (!name.empty())
        pango_font_description_set_family(d, name.c_str());
    // An absolute size is in device units scaled by PANGO_SCALE, so size 12 becomes 12 * 1024 =
    // 12288.
    pango_font_description_set_absolute_size(d, size * PANGO_SCALE);
    pango_font_description_set_weight(d, (style & kBoldFace) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, (style & kItalicFace) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

PangoContext* makeContext(PangoFontMap* map, const cairo_font_options_t* options) {
    // Both contexts share the one font map, so they resolve names through the same configuration.
    PangoContext* context = pango_font_map_create_context(map);
    pango_cairo_context_set_font_options(context, options);
    // Glyphs at their exact positions, as measured (rounding them to pixels would move them at zoom).
    pango_context_set_round_glyph_positions(context, FALSE);
    return context;
}

// Converts Pango's fixed-point units back to toolkit units, for example 12288 / 1024 = 12.0.
double units(int pangoUnits) {
    return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

} // namespace

FontSystem& FontSystem::get() {
    // Created on first use and kept until the process ends: module-wide fonts made at load may be
    // measured at any time, so the font system must not go before them.
    static FontSystem* instance = new FontSystem();
    return *instance;
}

FontSystem::FontSystem() {
    // A configuration that fails to parse or to build its font list is dropped; config then stays
    // null, Pango keeps the machine's own configuration, and matchFile answers "".
    config = FcConfigCreate();
    if (config &&
        !FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kConfigXml), FcTrue)) {
        FcConfigDestroy(config);
        config = nullptr;
    }
    if (config && !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        config = nullptr;
    }
    fontOptions = cairo_font_options_create();
    cairo_font_options_set_antialias(fontOptions, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fontOptions, CAIRO_HINT_STYLE_SLIGHT);
    // Unhinted advances: a text is as wide at every zoom as it was measured.
    cairo_font_options_set_hint_metrics(fontOptions, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_subpixel_order(fontOptions, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    // The copy differs only in antialiasing, so showLine can switch between the two without
    // changing hinting or metrics.
    aliasedOptions = cairo_font_options_copy(fontOptions);
    cairo_font_options_set_antialias(aliasedOptions, CAIRO_ANTIALIAS_NONE);

    fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    // Without our configuration the machine's would decide: every machine must resolve alike.
    if (fontMap && config)
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap), config);
    // Both contexts start with the antialiased options; showLine and showParagraph set
    // drawContext's options again on every call.
    measureContext = makeContext(fontMap, fontOptions);
    drawContext = makeContext(fontMap, fontOptions);
}

// The caller owns the returned layout and must unref it; its font description and attribute list
// are released here because the layout keeps its own references.
PangoLayout* FontSystem::makeLayout(PangoContext* context, const std::string& name, double size,
                                    std::int32_t style, const std::string& text, bool paragraph,
                                    double wrapWidth) {
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* d = describe(name, size, style);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    PangoAttrList* attributes = pango_attr_list_new();
    // A feature attribute made this way covers the whole text, so every run is shaped with kerning
    // and optional ligatures off.
    pango_attr_list_insert(attributes, pango_attr_font_features_new(kFontFeatures));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    pango_layout_set_single_paragraph_mode(layout, paragraph ? FALSE : TRUE);
    // Wrapping applies only to paragraphs; WORD_CHAR breaks between words and splits a word only
    // when it is wider than wrapWidth on its own.
    if (paragraph && wrapWidth > 0.0) {
        pango_layout_set_width(layout, static_cast<int>(wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    // Pango needs valid UTF-8, so the text is sanitized first and passed with its exact byte
    // length.
    const std::string valid = TextUtf8::sanitize(text.c_str());
    pango_layout_set_text(layout, valid.c_str(), static_cast<int>(valid.size()));
    return layout;
}

double FontSystem::textWidth(const std::string& name, double size, std::int32_t style,
                             const std::string& text) {
    // The negated comparison also rejects a NaN size, which a plain size <= 0.0 test would let
    // through.
    if (text.empty() || !(size > 0.0))
        return 0.0;
    // The lock covers layout creation too, because both contexts are shared by every editor.
    std::lock_guard<std::mutex> lock(mutex);
    PangoLayout* layout = makeLayout(measureContext, name, size, style, text, false, 0.0);
    PangoRectangle logical{};
    // The logical extents of the single line give its advance width, which is the distance
    // showLine moves, not the ink bounds.
    pango_layout_line_get_extents(pango_layout_get_line_readonly(layout, 0), nullptr, &logical);
    g_object_unref(layout);
    return units(logical.width);
}

std::pair<double, double> FontSystem::lineExtents(const std::string& name, double size, std::int32_t style) {
    if (!(size > 0.0))
        return {0.0, 0.0};
    std::lock_guard<std::mutex> lock(mutex);
    PangoFontDescription* d = describe(name, size, style);
    // The font is loaded through measureContext, whose identity transform makes the cairo extents
    // come out in toolkit units.
    PangoFont* font = pango_context_load_font(measureContext, d);
    pango_font_description_free(d);
    std::pair<double, double> result{0.0, 0.0};
    // When no font loads, or it has no cairo scaled font, the answer stays {0, 0}.
    if (font) {
        if (cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font))) {
            cairo_font_extents_t e{};
            cairo_scaled_font_extents(scaled, &e);
            result = {e.ascent, e.descent};
        }
        g_object_unref(font);
    }
    return result;
}

void FontSystem::showLine(cairo_t* cr, const std::string& name, double size, std::int32_t style,
                          const std::string& text, double x, double y, bool antialias) {
    if (!cr || text.empty() || !(size > 0.0))
        return;
    std::lock_guard<std::mutex> lock(mutex);
    // drawContext is shared, so the antialiasing choice of a previous call must be overwritten
    // before this one lays out.
    pango_cairo_context_set_font_options(drawContext, antialias ? fontOptions : aliasedOptions);
    // Copies cr's transform and target into the context before the layout is made, so glyphs are
    // shaped for the scale they are drawn at.
    pango_cairo_update_context(cr, drawContext);
    PangoLayout* layout = makeLayout(drawContext, name, size, style, text, false, 0.0);
    // pango_cairo_show_layout_line draws the line with its baseline at the current point, which
    // makes (x, y) the baseline origin.
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(layout, 0));
    // Clears the path and current point left by drawing, so a later fill or stroke on cr does not
    // pick them up.
    cairo_new_path(cr);
    g_object_unref(layout);
}

CPoint FontSystem::paragraphSize(const std::string& name, double size, const std::string& text,
                                 double wrapWidth) {
    if (text.empty() || !(size > 0.0))
        return CPoint();
    std::lock_guard<std::mutex> lock(mutex);
    // Paragraphs are always measured in the normal face, whatever style bits a caller would pass
    // elsewhere.
    PangoLayout* layout = makeLayout(measureContext, name, size, kNormalFace, text, true, wrapWidth);
    PangoRectangle logical{};
    // The extents of the whole layout give the width of the widest line and the height of all
    // lines together.
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return CPoint(units(logical.width), units(logical.height));
}

void FontSystem::showParagraph(cairo_t* cr, const std::string& name, double size, const std::string& text,
                               double x, double y, double wrapWidth) {
    if (!cr || text.empty() || !(size > 0.0))
        return;
    std::lock_guard<std::mutex> lock(mutex);
    pango_cairo_context_set_font_options(drawContext, fontOptions);
    pango_cairo_update_context(cr, drawContext);
    PangoLayout* layout = makeLayout(drawContext, name, size, kNormalFace, text, true, wrapWidth);
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    // show_layout places the layout's origin at the current point; subtracting the logical offset
    // puts the logical rectangle's corner at (x, y), so a logical.y of 2048 moves the start up by
    // 2 units.
    cairo_move_to(cr, x - units(logical.x), y - units(logical.y));
    pango_cairo_show_layout(cr, layout);
    cairo_new_path(cr);
    g_object_unref(layout);
}

int FontSystem::missingGlyphs(const std::string& name, std::int32_t style, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex);
    // The count is taken at a fixed size of 12 units and, unlike the other calls, is not skipped
    // for empty text.
    PangoLayout* layout = makeLayout(measureContext, name, 12.0, style, text, false, 0.0);
    const int missing = pango_layout_get_unknown_glyphs_count(layout);
    g_object_unref(layout);
    return missing;
}

std::string FontSystem::resolvedFile(const std::string& name, std::int32_t style) {
    std::lock_guard<std::mutex> lock(mutex);
    // Only the bold and italic bits reach the match, as in describe.
    return matchFile(name, style & (kBoldFace | kItalicFace));
}

// Builds the same family, weight and slant request that describe gives Pango, and must be called
// with the mutex held.
std::string FontSystem::matchFile(const std::string& name, std::int32_t style) {
    if (!config)
        return "";
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return "";
    if (!name.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, (style & kBoldFace) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, (style & kItalicFace) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Applying the configuration's substitutions and then the defaults is the order fontconfig
    // needs before a match, so aliases such as Arial resolve as they do for Pango.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    std::string file;
    if (found) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(found);
    }
    return file;
}

} // namespace VSTGUI
