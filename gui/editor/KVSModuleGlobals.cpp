/*
 * Creates the module's shared fonts, each only while its pointer is still null, so repeated calls
 * keep the first objects; initModuleGlobals loads the skin bitmaps before making the fonts.
 */
#include "gui/editor/KVSModuleGlobals.h"

#include "gui/editor/KVSSkinBitmaps.h"
#include "gui/engine/KVSModuleFonts.h"

namespace {

void makeFont(KVSFont*& font, const char* name, double size) {
    if (!font)
        font = createFont(name, size, 0);
}

} // namespace

void createModuleFonts() {
    makeFont(gFontArial9, "Arial", 9);
    makeFont(gFontArial10, "Arial", 10);
    makeFont(gFontArial11, "Arial", 11);
    makeFont(gFontArial12, "Arial", 12);
    // A second Arial 10 of its own: the configuration menu's information text.
    makeFont(gFontBarArial10, "Arial", 10);
    makeFont(gFontBarArial14, "Arial", 14);
    // This is an alias, not a font of its own, so it is set only after gFontBarArial14 exists.
    if (!gFontBarLabel)
        gFontBarLabel = gFontBarArial14;
    makeFont(gFontComicSans32, "Comic Sans MS", 32);
}

void initModuleGlobals() {
    loadSkinBitmaps();
    createModuleFonts();
}
