#pragma once
// The own-drawn pop-up menu: a list of items drawn as a dark rounded panel. It tracks the item
// under the pointer and, on a press, selects an item and asks its handler (the button that owns
// it) to close it; a press on no selectable item just closes it. Items are laid out one item
// height apart from the top; headers are drawn centred and never selected.
//
// The menu belongs to its toolkit view once its handler has shown it in the menu package
// (KVSCustomizableOptionMenuPackageHandler); menu and handler forget each other when either goes.
#include <vector>

#include "gui/engine/KVSCustomControl.h"

class KVSCustomizableOptionMenuPackageHandler;

struct KVSMenuItem {
    static constexpr int kTitleSize = 64;

    char title[kTitleSize]; // terminated; at most 63 characters
    KVSRect rect;           // where the item lies in the menu
    bool header;            // drawn centred in a lighter colour, never selectable
    int code;               // attached by the owner (the zoom menu: a percentage or an action)
};

class KVSCustomizableOptionMenu : public KVSCustomControl {
public:
    KVSCustomizableOptionMenu(const KVSRect& rect, int tag);
    ~KVSCustomizableOptionMenu() override;

    // Appends an item one item height below the last; the menu is sized again at its next open.
    // A null title is an empty one; longer titles are cut to 63 bytes.
    void addItem(const char* title, bool header, int code);

    // Besides the value, selects the item the value stands for (index = (items - 1) x value,
    // rounded, from the value limited to 0..1); the hovered item is cleared.
    void setValue(double value) override;
    // Passed on to the handler (which passes it to its catchers); negative tags are ignored.
    void setTag(int tag) override;
    void draw(KVSDrawContext* context) override;
    // Inside the menu: selects the item under the point (not a header), then closes through the
    // handler and reports the value; anywhere else (or on a header) only closes and reports the
    // unchanged value. Answers 1 (0 changes without the left button).
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    // The hovered item follows the pointer.
    KVSMouseResult onMouseMoved(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseExit(KVSPoint& point, KVSButtonState& buttons) override;

    // The items' texts, selection and hover, as every menu of this kind draws them (the zoom
    // menu's own draw uses it too).
    void drawItems(KVSDrawContext* context);
    // The first selectable item whose rectangle holds the point (borders included), else -1.
    int itemAt(const KVSPoint& point) const;

    int getItemCount() const { return static_cast<int>(items.size()); }
    // Null for an index out of range.
    const KVSMenuItem* getItem(int index) const;
    const KVSRect& getVisibleRect() const { return visibleRect; }
    void setVisibleRect(const KVSRect& newRect) { visibleRect = newRect; }
    double getItemHeight() const { return itemHeight; }
    double getItemWidth() const { return itemWidth; }
    double getInsetX() const { return insetX; }
    double getInsetY() const { return insetY; }
    const KVSRect& getNextItemRect() const { return nextItemRect; }
    int getHoveredItem() const { return hoveredItem; }
    void setHoveredItem(int index) { hoveredItem = index; }
    int getSelectedItem() const { return selectedItem; }
    void setSelectedItem(int index) { selectedItem = index; }
    bool needsLayout() const { return layoutPending; }
    void setNeedsLayout(bool needed) { layoutPending = needed; }
    KVSCustomizableOptionMenuPackageHandler* getHandler() const { return handler; }
    // The owning button; the menu reports its presses to it.
    void setHandler(KVSCustomizableOptionMenuPackageHandler* newHandler) { handler = newHandler; }

protected:
    bool validItem(int index) const { return index >= 0 && index < getItemCount(); }
    // The handler closes the menu and its view is redrawn.
    void closeThroughHandler();

    std::vector<KVSMenuItem> items;
    KVSRect visibleRect;
    double itemHeight = 20.0;
    double itemWidth;
    double insetX = 4.0;
    double insetY = 4.0;
    double textInset = 5.0;
    double textOffsetY = -1.0;
    KVSRect nextItemRect;
    int hoveredItem = -1;
    int selectedItem = -1;
    bool layoutPending = true;
    bool pressedOutside = false;
    KVSCustomizableOptionMenuPackageHandler* handler = nullptr;
};
