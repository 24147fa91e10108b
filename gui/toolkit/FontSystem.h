#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// Text for the toolkit: Pango lays it out and draws it through cairo. A fontconfig configuration of
// our own (fonts.conf, compiled in) resolves names: "Arial" is Liberation Sans (Arial's metrics),
// "Comic Sans MS" is Comic Neue, anything else falls back to Liberation Sans; characters those
// faces lack come from the fallback fonts it lists (other scripts), shaped as their script needs.
// Kerning and ligatures stay off, so a Latin text advances by the sum of its characters' advances,
// as the preset bar's width tables assume. Advances are unhinted: a text is as wide at every zoom
// as it was measured. Shared by every editor of the module; its calls lock.
#include "gui/toolkit/CPoint.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>

typedef struct _cairo cairo_t;
typedef struct _cairo_font_options cairo_font_options_t;
typedef struct _FcConfig FcConfig;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoLayout PangoLayout;

namespace VSTGUI {

class FontSystem {
public:
    static FontSystem& get();

    // name, size (units) and style bits (CTxtFace) name a font in every call; texts are UTF-8 (other
    // bytes are read as Windows-1252, see TextUtf8).

    // Advance width of one line of text: exactly what showLine advances.
    double textWidth(const std::string& name, double size, std::int32_t style, const std::string& text);
    // Ascent and descent of the face the name resolves to, for placing a line in a rectangle.
    std::pair<double, double> lineExtents(const std::string& name, double size, std::int32_t style);
    // One line (line breaks shown as characters) with its baseline origin at (x, y) in cr's user
    // space, in cr's source and clip. antialias false draws the glyphs without antialiasing.
    void showLine(cairo_t* cr, const std::string& name, double size, std::int32_t style,
                  const std::string& text, double x, double y, bool antialias = true);
    // Text of several lines, each line break kept, wrapped at wrapWidth units when that is above 0:
    // its width and height, and drawing it with its top-left corner at (x, y).
    CPoint paragraphSize(const std::string& name, double size, const std::string& text, double wrapWidth);
    void showParagraph(cairo_t* cr, const std::string& name, double size, const std::string& text, double x,
                       double y, double wrapWidth);

    // The file the name resolves to ("" when fontconfig found none); for diagnostics and tests.
    std::string resolvedFile(const std::string& name, std::int32_t style);
    // How many characters of a line no configured font can show (drawn as boxes); for tests.
    int missingGlyphs(const std::string& name, std::int32_t style, const std::string& text);

    static const char* const kConfigXml;

private:
    FontSystem();
    PangoLayout* makeLayout(PangoContext* context, const std::string& name, double size, std::int32_t style,
                            const std::string& text, bool paragraph, double wrapWidth);
    std::string matchFile(const std::string& name, std::int32_t style);

    std::mutex mutex;
    FcConfig* config = nullptr;
    cairo_font_options_t* fontOptions = nullptr;
    cairo_font_options_t* aliasedOptions = nullptr;
    PangoFontMap* fontMap = nullptr;
    PangoContext* measureContext = nullptr; // identity transform: widths in units
    PangoContext* drawContext = nullptr;    // follows the transform of the cairo context drawn into
};

} // namespace VSTGUI
