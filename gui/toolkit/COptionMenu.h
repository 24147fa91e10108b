#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// A pop-up menu control: a list of entries, the current one as the value (0 .. count - 1), and
// popup(), which shows the entries through the frame's platform and, when the user chooses one,
// makes it current and tells the listener within beginEdit/endEdit.
#include "gui/toolkit/CControl.h"
#include "gui/toolkit/CMenuItem.h"

#include <string>
#include <vector>

namespace VSTGUI {

class COptionMenu : public CControl {
public:
    COptionMenu(const CRect& size, IControlListener* listener = nullptr, std::int32_t tag = -1,
                CBitmap* background = nullptr, CBitmap* backgroundWhenClicked = nullptr,
                std::int32_t style = 0);
    ~COptionMenu() override;

    // Inserts at index (appends when the index is negative or beyond the count); the new entry.
    CMenuItem* addEntry(const std::string& title, std::int32_t index = -1,
                        std::int32_t flags = CMenuItem::kNoFlags);
    CMenuItem* addSeparator(std::int32_t index = -1) { return addEntry("", index, CMenuItem::kSeparator); }
    CMenuItem* getEntry(std::int32_t index) const;
    std::int32_t getNbEntries() const { return static_cast<std::int32_t>(items.size()); }
    bool removeEntry(std::int32_t index);
    void removeAllEntry();

    // Makes an entry current. With countSeparator the index counts every entry, otherwise only
    // the entries that are not separators; false (and nothing changes) when it names none or a
    // separator.
    bool setCurrent(std::int32_t index, bool countSeparator = true);
    std::int32_t getCurrentIndex(bool countSeparator = true) const;
    CMenuItem* getCurrent() const { return getEntry(currentIndex); }

    // The value becomes the index limited to the entries; the entry with that index becomes current.
    void setValue(float value) override;

    bool popup();
    bool isPopupOpen() const { return inPopup; }

    void setNbItemsPerColumn(std::int32_t n) { itemsPerColumn = n; }
    std::int32_t getNbItemsPerColumn() const { return itemsPerColumn; }
    void setStyle(std::int32_t s) { style = s; }
    std::int32_t getStyle() const { return style; }
    CBitmap* getBackgroundWhenClicked() const { return clickedBackground.get(); }

    // Opens the menu on a left press.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

private:
    void updateRange();

    std::vector<SharedPointer<CMenuItem>> items;
    std::int32_t currentIndex = -1;
    std::int32_t itemsPerColumn = -1;
    std::int32_t style;
    bool inPopup = false;
    SharedPointer<CBitmap> clickedBackground;
};

} // namespace VSTGUI
