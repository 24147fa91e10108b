#pragma once
// What the binding sets up once per loaded module: the font factory behind createFont (toolkit
// fonts), the image-bitmap factory behind createImageBitmap (bitmaps of the embedded images), then
// the module-wide skin bitmaps (not decoded) and fonts (gui/editor/KVSModuleGlobals.h).
//
// It runs when the module loads (a static object of this library's translation unit) and again,
// doing nothing the second time, from every caller that needs it before anything is built: call
// it from code that is always linked (the editor view), so that the unit cannot be left out of
// the module by the linker. Nothing it touches has a static constructor of its own, so the
// order of static initialisation across the module does not matter.

namespace Korvalis {

void installModuleResources();

} // namespace Korvalis
