/*
 * Wraps a toolkit font description as a counted engine font, keeping the description's toolkit
 * count in step with the wrapper's own.
 */
#include "gui/vstgui/CKVSFontWrapper.h"

#include "gui/vstgui/CKVSFontDesc.h"

namespace Korvalis {

CKVSFontWrapper::CKVSFontWrapper(const char* name, double size, int style) {
    if (name)
        desc = new CKVSFontDesc(name, size, style);
}

CKVSFontWrapper::~CKVSFontWrapper() {
    if (desc)
        desc->forget();
    desc = nullptr;
}

KVSFont* CKVSFontWrapper::create(const char* name, double size, int style) {
    return new CKVSFontWrapper(name, size, style);
}

void CKVSFontWrapper::remember() {
    if (desc)
        desc->remember();
    ++references;
}

void CKVSFontWrapper::forget() {
    // Above zero only the description's count drops; at zero it is left for the destructor, so
    // that reference is given back exactly once.
    if (--references > 0) {
        if (desc)
            desc->forget();
        return;
    }
    // The last reference: the destructor gives back the description's.
    delete this;
}

const char* CKVSFontWrapper::getName() {
    return desc ? desc->getName().c_str() : nullptr;
}

double CKVSFontWrapper::getSize() {
    return desc ? desc->getSize() : 0.0;
}

CKVSFontDesc* toolkitFontOf(KVSFont* font) {
    auto* wrapper = dynamic_cast<CKVSFontWrapper*>(font);
    return wrapper ? wrapper->getFontDesc() : nullptr;
}

} // namespace Korvalis
