#include "gui/vstgui/CKVSTextViewWrapper.h"

#include <cmath>

#include "gui/vstgui/CKVSFontDesc.h"
#include "gui/vstgui/CKVSFontWrapper.h"
#include "gui/vstgui/CKVSTextEdit2.h"
#include "gui/vstgui/CKVSTextLabel.h"
#include "gui/vstgui/KVSEngineViewOps.h"
#include "gui/vstgui/KVSToolkitConversions.h"

using namespace VSTGUI;

namespace Korvalis {

template <class Field>
CKVSTextViewWrapper<Field>::~CKVSTextViewWrapper() = default;

template <class Field>
void CKVSTextViewWrapper<Field>::invalidate() {
    Field::setDirty(true);
}

template <class Field>
void CKVSTextViewWrapper<Field>::setTooltipText(const char* text) {
    setTooltipAttribute(*this, text);
}

template <class Field>
void CKVSTextViewWrapper<Field>::setBackColour(KVSColour colour) {
    Field::setBackColor(toCColor(colour));
}

template <class Field>
void CKVSTextViewWrapper<Field>::setValue(double value) {
    Field::setValue(std::isnan(value) ? 0.f : static_cast<float>(value));
    Field::setDirty(true);
}

template <class Field>
void CKVSTextViewWrapper<Field>::setViewSize(const KVSRect& rect) {
    CView::setMouseableArea(toCRect(rect));
    CView::setViewSize(toCRect(rect), true);
}

template <class Field>
bool CKVSTextViewWrapper<Field>::isAttached() {
    return CView::isAttached();
}

template <class Field>
KVSOffscreenContext* CKVSTextViewWrapper<Field>::createOffscreenContext(double, double, double) {
    return nullptr;
}

template <class Field>
void CKVSTextViewWrapper<Field>::setTag(int tag) {
    changeTag(*this, tag, [this](int t) { Field::setTag(t); });
}

template <class Field>
int CKVSTextViewWrapper<Field>::getTag() {
    return CControl::getTag();
}

template <class Field>
void CKVSTextViewWrapper<Field>::setMouseableArea(const KVSRect&) {}

template <class Field>
void CKVSTextViewWrapper<Field>::setText(const char* text) {
    Field::setText(text);
    Field::setDirty(true);
}

template <class Field>
void CKVSTextViewWrapper<Field>::setFont(KVSFont* font) {
    if (!font)
        return;
    Field::setFont(toolkitFontOf(font));
    Field::drawStyleChanged();
}

template <class Field>
void CKVSTextViewWrapper<Field>::setFontColour(KVSColour colour) {
    Field::setFontColor(toCColor(colour));
}

template <class Field>
void CKVSTextViewWrapper<Field>::setStyle(int style) {
    Field::setStyle(style);
    Field::setDirty(true);
}

template class CKVSTextViewWrapper<CKVSTextEdit2>;
template class CKVSTextViewWrapper<CKVSTextLabel>;

} // namespace Korvalis
