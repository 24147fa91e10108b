#include "gui/toolkit/CFontDesc.h"

#include "gui/toolkit/FontSystem.h"
#include "gui/toolkit/TextUtf8.h"

namespace VSTGUI {

cairo_font_face_t* CFontDesc::getFontFace() const {
    if (!face)
        face = FontSystem::get().face(name, style);
    return face;
}

CCoord CFontDesc::getStringWidth(const char* text) const {
    if (!text || !*text)
        return 0.0;
    return FontSystem::get().textWidth(getFontFace(), size, TextUtf8::sanitize(text));
}

} // namespace VSTGUI
