#pragma once
// An invisible button laid beside an open own-drawn menu: a press on it goes to the menu's press
// handling, which closes the menu. The catchers sit in the menu package, around the menu's
// container, so a press is moved into the menu's own coordinates first (and so never lands on
// an item). A catcher whose handler is gone does nothing.
#include "gui/engine/KVSKickButton.h"

class KVSCustomizableOptionMenu;
class KVSCustomizableOptionMenuPackageHandler;

class KVSCustomizableOptionMenuMouseCatcher : public KVSKickButton {
public:
    KVSCustomizableOptionMenuMouseCatcher(const KVSRect& rect, int tag);
    ~KVSCustomizableOptionMenuMouseCatcher() override;

    // Draws nothing.
    void draw(KVSDrawContext* context) override;
    // Handed to the menu (in the menu's coordinates); answers 1.
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;

    void setMenu(KVSCustomizableOptionMenu* newMenu) { menu = newMenu; }
    KVSCustomizableOptionMenu* getMenu() const { return menu; }

private:
    friend class KVSCustomizableOptionMenuPackageHandler;

    KVSCustomizableOptionMenu* menu = nullptr;
    // The handler that made this catcher; told when the catcher goes.
    KVSCustomizableOptionMenuPackageHandler* handler = nullptr;
};
