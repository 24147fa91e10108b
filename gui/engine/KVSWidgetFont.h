#pragma once
// The font a widget holds for its text: one reference on the current font, and the font of the
// first zoom kept beside it, from which every zoom makes the current font anew.
class KVSFont;

// held takes a reference on font and gives back the one it had; a null font changes nothing.
// The new reference is taken first, so font may be the one already held.
void holdFont(KVSFont*& held, KVSFont* font);

// Gives back the references on the current and the unscaled font (a widget going); both become
// null.
void forgetFonts(KVSFont*& font, KVSFont*& unscaledFont);

// A zoom: the first one records the current font as the unscaled font, with a reference of its
// own so that replacing the current font cannot destroy it. Then font becomes a new font with the
// unscaled font's name, its size times the scale and style 0, and the old font's reference is
// given back. True when font was replaced; false, changing nothing more, without any font, when
// the unscaled font has no name or when no font can be made.
bool zoomFont(KVSFont*& font, KVSFont*& unscaledFont, double scale);
