/*
 * Builds an option menu control whose value is the index of its chosen entry. The value range
 * always spans the entries, and currentIndex follows insertions and removals. popup asks the
 * platform frame to show the menu and applies a selectable choice as one edit of the value.
 */
#include "gui/toolkit/COptionMenu.h"

#include "gui/toolkit/CFrame.h"

#include <cmath>

namespace VSTGUI {

COptionMenu::COptionMenu(const CRect& size, IControlListener* listener, std::int32_t tag, CBitmap* background,
                         CBitmap* backgroundWhenClicked, std::int32_t s)
    : CControl(size, listener, tag, background), style(s), clickedBackground(backgroundWhenClicked) {
    setWantsFocus(true);
    updateRange();
}

COptionMenu::~COptionMenu() = default;

void COptionMenu::updateRange() {
    vmin = 0.f;
    // The range is 0 to count-1, collapsing to 0..0 with no entries, and the value is clamped down
    // into it.
    vmax = items.empty() ? 0.f : static_cast<float>(items.size() - 1);
    if (value > vmax)
        value = vmax;
}

CMenuItem* COptionMenu::addEntry(const std::string& title, std::int32_t index, std::int32_t flags) {
    auto item = makeOwned<CMenuItem>(title, flags);
    // An out-of-range index appends; inserting at or before the current entry shifts it, so
    // current 2 with an insert at 1 becomes 3.
    if (index < 0 || index >= getNbEntries()) {
        items.push_back(item);
    } else {
        items.insert(items.begin() + index, item);
        if (currentIndex >= index)
            ++currentIndex;
    }
    updateRange();
    return item.get();
}

CMenuItem* COptionMenu::getEntry(std::int32_t index) const {
    return index >= 0 && index < getNbEntries() ? items[static_cast<std::size_t>(index)].get() : nullptr;
}

bool COptionMenu::removeEntry(std::int32_t index) {
    if (index < 0 || index >= getNbEntries())
        return false;
    items.erase(items.begin() + index);
    // Removing the current entry leaves none current; removing one before it shifts it down.
    if (currentIndex == index)
        currentIndex = -1;
    else if (currentIndex > index)
        --currentIndex;
    updateRange();
    return true;
}

void COptionMenu::removeAllEntry() {
    items.clear();
    currentIndex = -1;
    value = 0.f;
    updateRange();
}

bool COptionMenu::setCurrent(std::int32_t index, bool countSeparator) {
    std::int32_t entry = -1;
    if (countSeparator) {
        entry = index;
    } else {
        // Counting without separators: in A, separator, B, index 1 selects entry 2, which is B.
        for (std::int32_t i = 0, n = 0; i < getNbEntries(); ++i) {
            if (items[i]->isSeparator())
                continue;
            if (n++ == index) {
                entry = i;
                break;
            }
        }
    }
    CMenuItem* item = getEntry(entry);
    if (!item || item->isSeparator())
        return false;
    currentIndex = entry;
    setDirty(true);
    return true;
}

std::int32_t COptionMenu::getCurrentIndex(bool countSeparator) const {
    if (countSeparator || currentIndex < 0)
        return currentIndex;
    // The reverse mapping: current entry 2 in A, separator, B answers 1.
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < currentIndex; ++i)
        if (!items[i]->isSeparator())
            ++n;
    return n;
}

void COptionMenu::setValue(float v) {
    CControl::setValue(v);
    // The value is rounded to an index; an index with no entry leaves currentIndex as it was.
    const auto index = static_cast<std::int32_t>(std::lround(value));
    if (getEntry(index))
        currentIndex = index;
    setDirty(true);
}

bool COptionMenu::popup() {
    CFrame* frame = getFrame();
    if (inPopup || !frame || !frame->getPlatformFrame() || items.empty())
        return false;
    // The reference keeps the menu alive through the modal popup, and inPopup refuses a nested
    // popup.
    remember();
    inPopup = true;
    // The platform gets the control's rectangle in frame pixels.
    CRect where = getTransformToFrame().transform(getViewSize());
    const std::int32_t chosen = frame->getPlatformFrame()->popupMenu(this, where.normalize());
    inPopup = false;
    bool result = false;
    // Title, separator, disabled and out-of-range answers change nothing and give false.
    if (CMenuItem* item = getEntry(chosen); item && item->isSelectable()) {
        beginEdit();
        setValue(static_cast<float>(chosen));
        valueChanged();
        endEdit();
        result = true;
    }
    forget();
    return result;
}

CMouseEventResult COptionMenu::onMouseDown(CPoint&, const CButtonState& buttons) {
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    popup();
    // The whole click is handled on the press, so no move or release events follow.
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

} // namespace VSTGUI
