#pragma once
// Fake fonts: counted exactly like the binding's fonts (one reference at creation, destroyed by
// the forget that reaches zero), with a live count so tests see leaks and double releases.
//
//   FakeModuleFonts fonts;          // installs the font factory and fills gFontArial9 ... for
//                                   // the scope of a test; restores both afterwards
//   KVSFont* f = createFont("Arial", 14, 0);
//   EXPECT_EQ(FakeFont::liveCount(), fonts.moduleFontCount() + 1);
#include <string>

#include "gui/engine/KVSFont.h"

namespace ostrel::test {

class FakeFont : public KVSFont {
public:
    // A null name gives a font without a name (getName answers null, getSize 0).
    FakeFont(const char* name, double size, int style);
    ~FakeFont() override;

    void remember() override { ++referenceCount; }
    void forget() override;
    const char* getName() override { return hasName ? name.c_str() : nullptr; }
    double getSize() override { return hasName ? size : 0.0; }

    int references() const { return referenceCount; }
    int style() const { return fontStyle; }
    // Fonts alive now, and fonts made since the process started.
    static int liveCount();
    static int createdCount();

private:
    std::string name;
    bool hasName;
    double size;
    int fontStyle;
    int referenceCount = 1;
};

// The factory installed by FakeModuleFonts (usable with setFontFactory directly).
KVSFont* fakeFontFactory(const char* name, double size, int style);

// Installs fakeFontFactory and makes the module-wide fonts for the life of the object; restores
// the previous factory and font pointers afterwards (the fonts it made are given back).
class FakeModuleFonts {
public:
    FakeModuleFonts();
    ~FakeModuleFonts();
    FakeModuleFonts(const FakeModuleFonts&) = delete;
    FakeModuleFonts& operator=(const FakeModuleFonts&) = delete;

    // Distinct font objects it made (gFontBarLabel is gFontBarArial14).
    int moduleFontCount() const { return 7; }

private:
    struct Saved;
    Saved* saved;
};

} // namespace ostrel::test
