#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// A font by name, size (view units) and style bits. The toolkit's text system (FontSystem) resolves
// the name when the font is drawn or measured.
#include "gui/toolkit/CBaseObject.h"
#include "gui/toolkit/CPoint.h"

#include <cstdint>
#include <string>

namespace VSTGUI {

enum CTxtFace : std::int32_t {
    kNormalFace = 0,
    kBoldFace = 1 << 1,
    kItalicFace = 1 << 2,
    kUnderlineFace = 1 << 3,
    kStrikethroughFace = 1 << 4,
};

class CFontDesc : public CBaseObject {
public:
    CFontDesc(const std::string& name = "", CCoord size = 0.0, std::int32_t style = kNormalFace)
        : name(name), size(size), style(style) {}
    CFontDesc(const CFontDesc& other)
        : CBaseObject(), name(other.name), size(other.size), style(other.style) {}

    const std::string& getName() const { return name; }
    CCoord getSize() const { return size; }
    std::int32_t getStyle() const { return style; }
    void setName(const std::string& n) { name = n; }
    void setSize(CCoord s) { size = s; }
    void setStyle(std::int32_t s) { style = s; }

    // Width of a UTF-8 text in view units at this font's size; the same advance that drawing uses.
    CCoord getStringWidth(const char* text) const;

private:
    std::string name;
    CCoord size;
    std::int32_t style;
};

} // namespace VSTGUI
