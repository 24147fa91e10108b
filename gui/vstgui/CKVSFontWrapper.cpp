#include "gui/vstgui/CKVSFontWrapper.h"

#include "gui/vstgui/CKVSFontDesc.h"

namespace Korvalis {

CKVSFontWrapper::CKVSFontWrapper(const char* name, double size, int style) {
    if (name)
        desc_ = new CKVSFontDesc(name, size, style);
}

CKVSFontWrapper::~CKVSFontWrapper() {
    if (desc_)
        desc_->forget();
    desc_ = nullptr;
}

KVSFont* CKVSFontWrapper::create(const char* name, double size, int style) {
    return new CKVSFontWrapper(name, size, style);
}

void CKVSFontWrapper::remember() {
    if (desc_)
        desc_->remember();
    ++references_;
}

void CKVSFontWrapper::forget() {
    if (--references_ > 0) {
        if (desc_)
            desc_->forget();
        return;
    }
    // The last reference: the destructor gives back the description's.
    delete this;
}

const char* CKVSFontWrapper::getName() {
    return desc_ ? desc_->getName().c_str() : nullptr;
}

double CKVSFontWrapper::getSize() {
    return desc_ ? desc_->getSize() : 0.0;
}

CKVSFontDesc* toolkitFontOf(KVSFont* font) {
    auto* wrapper = dynamic_cast<CKVSFontWrapper*>(font);
    return wrapper ? wrapper->getFontDesc() : nullptr;
}

} // namespace Korvalis
