#pragma once
// The engine's font on a toolkit font description. Counted: one reference at creation, owned by
// the creator; remember/forget move the description's toolkit count with the wrapper's, and the
// forget that brings the wrapper to zero destroys it. A toolkit view or draw context using the
// description holds its own toolkit reference, so the description may outlive the wrapper.
#include "gui/engine/KVSFont.h"

class CKVSFontDesc;

namespace Korvalis {

class CKVSFontWrapper : public KVSFont {
public:
    // Without a name (null) the wrapper has no description: it answers null and 0.
    CKVSFontWrapper(const char* name, double size, int style);
    CKVSFontWrapper(const CKVSFontWrapper&) = delete;
    CKVSFontWrapper& operator=(const CKVSFontWrapper&) = delete;

    // The font factory the binding installs behind createFont: a new wrapper, one reference.
    static KVSFont* create(const char* name, double size, int style);

    void remember() override;
    void forget() override;
    const char* getName() override;
    double getSize() override;

    CKVSFontDesc* getFontDesc() const { return desc; }
    int getReferenceCount() const { return references; }

protected:
    // Gives back the description's reference when one is still held.
    ~CKVSFontWrapper() override;

private:
    CKVSFontDesc* desc = nullptr;
    int references = 1;
};

// The toolkit description behind an engine font made by this binding; null for any other font
// or a font without a name.
CKVSFontDesc* toolkitFontOf(KVSFont* font);

} // namespace Korvalis
