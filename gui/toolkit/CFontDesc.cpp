/*
 * Measures text through the shared text system, answering zero for null or empty text.
 */
#include "gui/toolkit/CFontDesc.h"

#include "gui/toolkit/FontSystem.h"

namespace VSTGUI {

CCoord CFontDesc::getStringWidth(const char* text) const {
    if (!text || !*text)
        return 0.0;
    return FontSystem::get().textWidth(name, size, style, text);
}

} // namespace VSTGUI
