#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// Fonts for the toolkit: a fontconfig configuration of our own (fonts.conf, compiled in; "Arial"
// is Liberation Sans, "Comic Sans MS" is Comic Neue, anything else falls back to Liberation Sans)
// resolves names to files; cairo draws them through FreeType. Resolved faces are kept for the life
// of the module: they are read-only, so sharing them between editors is safe.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_font_options cairo_font_options_t;
typedef struct _FcConfig FcConfig;

namespace VSTGUI {

class FontSystem {
public:
    static FontSystem& get();

    // The face for a family name and style bits (CTxtFace); never null.
    cairo_font_face_t* face(const std::string& name, std::int32_t style);
    // The file the name resolves to ("" when fontconfig found none); for diagnostics and tests.
    std::string resolvedFile(const std::string& name, std::int32_t style);
    // Rendering options shared by drawing and measuring, so that a measured width is the drawn one.
    const cairo_font_options_t* options() const { return fontOptions; }
    // Advance width of a UTF-8 text at size units.
    double textWidth(cairo_font_face_t* face, double size, const std::string& utf8);

    static const char* const kConfigXml;

private:
    FontSystem();
    std::pair<std::string, int> match(const std::string& name, std::int32_t style);

    std::mutex mutex;
    FcConfig* config = nullptr;
    cairo_font_options_t* fontOptions = nullptr;
    cairo_font_face_t* fallback = nullptr;
    std::map<std::pair<std::string, std::int32_t>, cairo_font_face_t*> faces;
};

} // namespace VSTGUI
