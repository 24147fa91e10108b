#pragma once
// The button that owns an own-drawn pop-up menu. Its first press makes the menu (newMenu) and
// the menu package: a transparent 1920 x 1080 container holding the menu's container and four
// invisible catchers around it. Each press then opens the package on the editor (placing the
// menu at the button) or closes it when it is open.
//
// Ownership: the handler is the one owner of the package. It keeps the two container objects
// it asked the engine for and deletes them when it goes; the menu and the catchers belong to
// their toolkit views once shown in the package (the frame destroys them when the editor
// closes), and a menu that was never shown is deleted with the handler. The handler, its menu
// and its catchers forget each other when one of them goes, whatever the order.
#include "gui/engine/KVSKickButton.h"

class KVSCustomizableOptionMenu;
class KVSCustomizableOptionMenuMouseCatcher;
class KVSViewContainer;

class KVSCustomizableOptionMenuPackageHandler : public KVSKickButton {
public:
    // Where the menu opens relative to the button; any other value: below it, right-aligned as
    // for a 200-unit-wide menu.
    static constexpr int kPlaceAbove = 4;
    static constexpr int kPlaceBelowLeftAligned = 8;
    static constexpr double kPackageWidth = 1920.0;
    static constexpr double kPackageHeight = 1080.0;
    enum Catcher {
        kCatcherLeft,
        kCatcherTop,
        kCatcherRight,
        kCatcherBottom,
        kCatcherCount
    };

    KVSCustomizableOptionMenuPackageHandler(const KVSRect& rect, int tag);
    ~KVSCustomizableOptionMenuPackageHandler() override;

    // Also sets the menu's value (and so its selected item).
    void setValue(double value) override;
    // Shared with the menu and the catchers; negative tags are ignored.
    void setTag(int tag) override;
    // A grey rounded button with a menu symbol and the selected item's title.
    void draw(KVSDrawContext* context) override;
    // Makes the menu and the package when missing, then opens or closes the package; answers 1
    // (3 without the left button).
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;

    // The menu (newMenu) over (0, 0, 200, 340), linked to this handler; nothing when a menu
    // exists already.
    virtual void createMenu();
    // Needs the parent container's engine and a menu; nothing when the package exists already.
    virtual void buildPackage();
    // Lays the menu out when items were added, places it and shows the package.
    virtual void openMenu();
    virtual void closeMenu();
    // The menu class of the handler (subclasses make their own).
    virtual KVSCustomizableOptionMenu* newMenu();

    KVSCustomizableOptionMenu* getMenu() const { return menu; }
    KVSViewContainer* getMenuContainer() const { return menuContainer; }
    KVSViewContainer* getPackageContainer() const { return packageContainer; }
    // Null for an index out of range or before the package is built.
    KVSCustomizableOptionMenuMouseCatcher* getCatcher(int index) const;
    bool isOpen() const { return open; }
    // The menu's place in the package after the last open.
    const KVSRect& getMenuRect() const { return menuRect; }
    // The engine's pointer and the button's top-left corner in the engine's units, at the last
    // press.
    const KVSPoint& getPointer() const { return pointer; }
    const KVSPoint& getAnchor() const { return anchor; }
    void setExtraOffset(const KVSPoint& offset) { extraOffset = offset; }
    const KVSPoint& getExtraOffset() const { return extraOffset; }
    void setPlacement(int newPlacement) { placement = newPlacement; }
    int getPlacement() const { return placement; }

protected:
    KVSViewContainer* menuContainer = nullptr;
    KVSCustomizableOptionMenu* menu = nullptr;
    KVSViewContainer* packageContainer = nullptr;
    KVSCustomizableOptionMenuMouseCatcher* catchers[kCatcherCount] = {};
    bool open = false;
    KVSRect menuRect;
    KVSPoint pointer;
    KVSPoint anchor;
    KVSPoint extraOffset;
    int placement = 1;

private:
    friend class KVSCustomizableOptionMenu;
    friend class KVSCustomizableOptionMenuMouseCatcher;
    void menuDestroyed(KVSCustomizableOptionMenu* menu);
    void catcherDestroyed(KVSCustomizableOptionMenuMouseCatcher* catcher);
};
