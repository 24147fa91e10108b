/*
 * Counts references on widget fonts. holdFont swaps the current font, zoomFont rebuilds it from
 * the remembered unscaled font, and forgetFonts releases both when the widget goes.
 */
#include "gui/engine/KVSWidgetFont.h"

#include "gui/engine/KVSFont.h"
#include "gui/engine/KVSModuleFonts.h"

void holdFont(KVSFont*& held, KVSFont* font) {
    if (!font)
        return;
    font->remember();
    if (held)
        held->forget();
    held = font;
}

void forgetFonts(KVSFont*& font, KVSFont*& unscaledFont) {
    if (font)
        font->forget();
    if (unscaledFont)
        unscaledFont->forget();
    font = nullptr;
    unscaledFont = nullptr;
}

bool zoomFont(KVSFont*& font, KVSFont*& unscaledFont, double scale) {
    if (!unscaledFont) {
        if (!font)
            return false;
        unscaledFont = font;
        unscaledFont->remember();
    }
    const char* name = unscaledFont->getName();
    if (!name)
        return false;
    // Example: an unscaled 12 pt font at zoom 1.5 gives an 18 pt font. Each zoom starts from the
    // unscaled size, so zooms never compound.
    KVSFont* scaled = createFont(name, unscaledFont->getSize() * scale, 0);
    if (!scaled)
        return false;
    if (font)
        font->forget();
    font = scaled;
    return true;
}
