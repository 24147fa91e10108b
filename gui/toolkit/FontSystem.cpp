#include "gui/toolkit/FontSystem.h"

#include "gui/toolkit/CFontDesc.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace VSTGUI {

FontSystem& FontSystem::get() {
    // Created on first use and kept until the process ends: module-wide fonts made at load may be
    // measured at any time, so the font system must not go before them.
    static FontSystem* instance = new FontSystem();
    return *instance;
}

FontSystem::FontSystem() {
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
}

std::pair<std::string, int> FontSystem::match(const std::string& name, std::int32_t style) {
    if (!config)
        return {"", 0};
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return {"", 0};
    if (!name.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, (style & kBoldFace) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, (style & kItalicFace) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    std::pair<std::string, int> file{"", 0};
    if (found) {
        FcChar8* path = nullptr;
        int index = 0;
        if (FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch && path) {
            FcPatternGetInteger(found, FC_INDEX, 0, &index);
            file = {reinterpret_cast<const char*>(path), index};
        }
        FcPatternDestroy(found);
    }
    return file;
}

cairo_font_face_t* FontSystem::face(const std::string& name, std::int32_t style) {
    style &= kBoldFace | kItalicFace;
    std::lock_guard<std::mutex> lock(mutex);
    auto key = std::make_pair(name, style);
    if (auto it = faces.find(key); it != faces.end())
        return it->second;

    cairo_font_face_t* result = nullptr;
    auto [file, index] = match(name, style);
    if (!file.empty()) {
        // Only the file goes to cairo: rendering follows our options, not rules of a configuration.
        FcPattern* p = FcPatternCreate();
        FcPatternAddString(p, FC_FILE, reinterpret_cast<const FcChar8*>(file.c_str()));
        FcPatternAddInteger(p, FC_INDEX, index);
        result = cairo_ft_font_face_create_for_pattern(p);
        FcPatternDestroy(p);
        if (cairo_font_face_status(result) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(result);
            result = nullptr;
        }
    }
    if (!result) {
        if (!fallback)
            fallback =
                cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        result = cairo_font_face_reference(fallback);
    }
    faces.emplace(key, result);
    return result;
}

std::string FontSystem::resolvedFile(const std::string& name, std::int32_t style) {
    std::lock_guard<std::mutex> lock(mutex);
    return match(name, style & (kBoldFace | kItalicFace)).first;
}

double FontSystem::textWidth(cairo_font_face_t* f, double size, const std::string& utf8) {
    if (!f || utf8.empty() || !(size > 0.0))
        return 0.0;
    cairo_matrix_t fontMatrix, ctm;
    cairo_matrix_init_scale(&fontMatrix, size, size);
    cairo_matrix_init_identity(&ctm);
    cairo_scaled_font_t* sf = cairo_scaled_font_create(f, &fontMatrix, &ctm, fontOptions);
    cairo_text_extents_t ext{};
    cairo_scaled_font_text_extents(sf, utf8.c_str(), &ext);
    const bool ok = cairo_scaled_font_status(sf) == CAIRO_STATUS_SUCCESS;
    cairo_scaled_font_destroy(sf);
    return ok ? ext.x_advance : 0.0;
}

} // namespace VSTGUI
