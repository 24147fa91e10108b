/*
 * Implements counted fake fonts and the scope object that swaps in their factory. Each font adds
 * to a live counter and a created counter, and forget deletes the font when its count reaches
 * zero. FakeModuleFonts saves the factory and eight global font pointers, installs the fake
 * factory and fills the globals. Its destructor releases the fonts it made before restoring what
 * it saved.
 */
#include "FakeFont.h"

#include "gui/engine/KVSModuleFonts.h"

namespace ostrel::test {

namespace {
int gLive = 0;
int gCreated = 0;
} // namespace

FakeFont::FakeFont(const char* name, double size, int style)
    : name(name ? name : ""), hasName(name != nullptr), size(size), fontStyle(style) {
    ++gLive;
    ++gCreated;
}

FakeFont::~FakeFont() {
    --gLive;
}

void FakeFont::forget() {
    // A font starts at one reference, so one forget with no remember deletes it.
    if (--referenceCount == 0)
        delete this;
}

int FakeFont::liveCount() {
    return gLive;
}

int FakeFont::createdCount() {
    return gCreated;
}

KVSFont* fakeFontFactory(const char* name, double size, int style) {
    return new FakeFont(name, size, style);
}

struct FakeModuleFonts::Saved {
    KVSFontFactory factory;
    KVSFont* fonts[8];
};

FakeModuleFonts::FakeModuleFonts() : saved(new Saved) {
    saved->factory = getFontFactory();
    KVSFont** globals[8] = {&gFontArial9,     &gFontArial10,    &gFontArial11,  &gFontArial12,
                            &gFontBarArial10, &gFontBarArial14, &gFontBarLabel, &gFontComicSans32};
    for (int i = 0; i < 8; ++i)
        saved->fonts[i] = *globals[i];

    setFontFactory(fakeFontFactory);
    gFontArial9 = createFont("Arial", 9, 0);
    gFontArial10 = createFont("Arial", 10, 0);
    gFontArial11 = createFont("Arial", 11, 0);
    gFontArial12 = createFont("Arial", 12, 0);
    gFontBarArial10 = createFont("Arial", 10, 0);
    gFontBarArial14 = createFont("Arial", 14, 0);
    // This shares the 14-point font without taking a second reference, which is why the destructor
    // releases seven fonts, not eight.
    gFontBarLabel = gFontBarArial14;
    gFontComicSans32 = createFont("Comic Sans MS", 32, 0);
}

FakeModuleFonts::~FakeModuleFonts() {
    KVSFont* made[7] = {gFontArial9,     gFontArial10,    gFontArial11,    gFontArial12,
                        gFontBarArial10, gFontBarArial14, gFontComicSans32};
    // The fonts are released while the globals still hold the ones this object made, before the
    // saved pointers are put back.
    for (KVSFont* font : made)
        if (font)
            font->forget();
    gFontArial9 = saved->fonts[0];
    gFontArial10 = saved->fonts[1];
    gFontArial11 = saved->fonts[2];
    gFontArial12 = saved->fonts[3];
    gFontBarArial10 = saved->fonts[4];
    gFontBarArial14 = saved->fonts[5];
    gFontBarLabel = saved->fonts[6];
    gFontComicSans32 = saved->fonts[7];
    setFontFactory(saved->factory);
    delete saved;
}

} // namespace ostrel::test
