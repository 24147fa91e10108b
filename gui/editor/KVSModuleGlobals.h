#pragma once
// The module-wide GUI objects every editor of the module shares: the skin bitmaps
// (KVSSkinBitmaps.h), the fonts behind gFontArial9 ... gFontComicSans32 (gui/engine/KVSModuleFonts.h)
// and the bar colours (KVSBarColours.h).
//
// The toolkit binding calls initModuleGlobals() when the module loads, after it has installed its
// font and image-bitmap factories; nothing here is made by a static constructor of its own, so the
// order in which the module's static objects are built does not matter.

// Makes the fonts that are still missing, through the installed font factory; gFontBarLabel is
// gFontBarArial14 under a second name. The fonts are kept for the life of the module.
void createModuleFonts();

// The skin bitmaps (not decoded) and the fonts; a second call changes nothing.
void initModuleGlobals();
