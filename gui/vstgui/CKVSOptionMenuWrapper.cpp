#include "gui/vstgui/CKVSOptionMenuWrapper.h"

#include <cmath>

#include "gui/engine/KVSBaseControl.h"
#include "gui/vstgui/KVSEngineViewOps.h"
#include "gui/vstgui/KVSToolkitConversions.h"

using namespace VSTGUI;

namespace Korvalis {

namespace {

// Entry types of addEntry.
constexpr int kTitleEntry = 1;
constexpr int kSeparatorEntry = 2;

} // namespace

CKVSOptionMenuWrapper::CKVSOptionMenuWrapper(KVSBaseControl* widget, IControlListener* listener,
                                             CBitmap* background)
    : CKVSOptionMenu(toCRect(widget->getRect()), listener, widget->getTag(), background, nullptr, 0) {
    bindWidget(widget);
}

CKVSOptionMenuWrapper::~CKVSOptionMenuWrapper() = default;

void CKVSOptionMenuWrapper::engineValueChanged() {
    beginEdit();
    CControl::valueChanged();
    endEdit();
}

// --- KVSEngineView

void CKVSOptionMenuWrapper::invalidate() {
    setDirty(true);
}

void CKVSOptionMenuWrapper::setTooltipText(const char* text) {
    setTooltipAttribute(*this, text);
}

void CKVSOptionMenuWrapper::setValue(double value) {
    CKVSOptionMenu::setValue(std::isnan(value) ? 0.f : static_cast<float>(value));
    setDirty(true);
}

void CKVSOptionMenuWrapper::setViewSize(const KVSRect& rect) {
    CView::setMouseableArea(toCRect(rect));
    CView::setViewSize(toCRect(rect), true);
}

bool CKVSOptionMenuWrapper::isAttached() {
    return CView::isAttached();
}

KVSOffscreenContext* CKVSOptionMenuWrapper::createOffscreenContext(double, double, double) {
    return nullptr;
}

void CKVSOptionMenuWrapper::setTag(int tag) {
    changeTag(*this, tag, [this](int t) { CKVSOptionMenu::setTag(t); });
}

int CKVSOptionMenuWrapper::getTag() {
    return CControl::getTag();
}

// --- KVSEngineOptionMenu

void CKVSOptionMenuWrapper::addEntry(const char* title, int index, int type) {
    if (index < 0)
        index = nextEntryIndex_++;
    std::int32_t flags = CMenuItem::kNoFlags;
    if (type == kTitleEntry)
        flags = CMenuItem::kTitle;
    else if (type == kSeparatorEntry)
        flags = CMenuItem::kSeparator;
    CKVSOptionMenu::addEntry(title ? title : "", index, flags);
}

void CKVSOptionMenuWrapper::setEntryTitle(const char* title, int index) {
    if (CMenuItem* item = getEntry(index))
        item->setTitle(title ? title : "");
}

void CKVSOptionMenuWrapper::setCurrent(int index) {
    if (index >= 0 && index < CKVSOptionMenu::getNbEntries())
        CKVSOptionMenu::setValue(static_cast<float>(index));
    CKVSOptionMenu::setCurrent(index, true);
}

int CKVSOptionMenuWrapper::getCurrent() {
    return static_cast<int>(getValue() + 0.5f);
}

const char* CKVSOptionMenuWrapper::getEntryTitle(int index) {
    CMenuItem* item = getEntry(index);
    return item ? item->getTitle().c_str() : nullptr;
}

int CKVSOptionMenuWrapper::getNbEntries() {
    return CKVSOptionMenu::getNbEntries();
}

bool CKVSOptionMenuWrapper::removeEntry(int index) {
    return CKVSOptionMenu::removeEntry(index);
}

void CKVSOptionMenuWrapper::removeAllEntries() {
    removeAllEntry();
}

int CKVSOptionMenuWrapper::isPopupOpen() {
    return CKVSOptionMenu::isPopupOpen() ? 1 : 0;
}

bool CKVSOptionMenuWrapper::popup() {
    return CKVSOptionMenu::popup();
}

} // namespace Korvalis
