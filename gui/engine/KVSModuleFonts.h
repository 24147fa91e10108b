#pragma once
// Module-wide fonts and the font factory the widgets use. The toolkit binding installs its
// factory and fills the font pointers when the module loads; until then the pointers are null
// and createFont answers null (widgets treat a missing font as "keep the current one").
class KVSFont;

extern KVSFont* gFontArial9;      // slider value box
extern KVSFont* gFontArial10;     // knob value box, option-menu button
extern KVSFont* gFontArial11;     // product editor's value boxes
extern KVSFont* gFontArial12;     // default of text fields and labels, option-menu items
extern KVSFont* gFontBarArial10;  // configuration menu's information text
extern KVSFont* gFontBarArial14;  // preset bar texts
extern KVSFont* gFontBarLabel;    // the same object as gFontBarArial14
extern KVSFont* gFontComicSans32; // designer picture

typedef KVSFont* (*KVSFontFactory)(const char* name, double size, int style);

// Installs the factory behind createFont (null removes it).
void setFontFactory(KVSFontFactory factory);
KVSFontFactory getFontFactory();

// A new font holding one reference, owned by the caller; null without a factory.
KVSFont* createFont(const char* name, double size, int style);
