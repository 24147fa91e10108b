/*
 * Defines the module font pointers, each null until the binding fills them, and keeps the font
 * factory in one file-local pointer that createFont forwards to.
 */
#include "gui/engine/KVSModuleFonts.h"

// Constant-initialised, so reading them during another unit's static initialisation is safe.
KVSFont* gFontArial9 = nullptr;
KVSFont* gFontArial10 = nullptr;
KVSFont* gFontArial11 = nullptr;
KVSFont* gFontArial12 = nullptr;
KVSFont* gFontBarArial10 = nullptr;
KVSFont* gFontBarArial14 = nullptr;
KVSFont* gFontBarLabel = nullptr;
KVSFont* gFontComicSans32 = nullptr;

namespace {
KVSFontFactory gFontFactory = nullptr;
}

void setFontFactory(KVSFontFactory factory) {
    gFontFactory = factory;
}

KVSFontFactory getFontFactory() {
    return gFontFactory;
}

KVSFont* createFont(const char* name, double size, int style) {
    // Without a factory the answer is null rather than some default font.
    return gFontFactory ? gFontFactory(name, size, style) : nullptr;
}
