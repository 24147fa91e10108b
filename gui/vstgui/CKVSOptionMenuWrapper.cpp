/*
 * Implements the engine's option menu operations on the binding's pop-up menu, mapping entry types
 * to toolkit flags and engine indices to the menu's entries. A value change coming from the engine
 * is sent to the listener framed as a complete edit.
 */
#include "gui/vstgui/CKVSOptionMenuWrapper.h"

#include "gui/engine/KVSBaseControl.h"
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
    : CKVSEngineViewWrapper(widget, toCRect(widget->getRect()), listener, widget->getTag(), background,
                            nullptr, 0) {}

CKVSOptionMenuWrapper::~CKVSOptionMenuWrapper() = default;

void CKVSOptionMenuWrapper::engineValueChanged() {
    // The begin and end edit around the toolkit's valueChanged let the listener see one whole
    // gesture.
    beginEdit();
    CControl::valueChanged();
    endEdit();
}

// --- KVSEngineOptionMenu

void CKVSOptionMenuWrapper::addEntry(const char* title, int index, int type) {
    if (index < 0)
        index = nextEntryIndex++;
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
    // Called for any index; the value is changed first only when the index names an existing
    // entry.
    CKVSOptionMenu::setCurrent(index, true);
}

int CKVSOptionMenuWrapper::getCurrent() {
    // A value of 2.6 gives 3.1, which truncates to 3.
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
