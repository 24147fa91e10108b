/*
 * Builds the zoom menu from a fixed item table and turns the chosen item into a zoom for the
 * linked zoom button, whose value shows whether the menu is open. Percentage items carry their
 * percent as code; the step items and Close carry the handler's constants.
 */
#include "gui/presetbar/PresetBarScaleOptionMenuHandler.h"

#include "core/KVSZoom.h"
#include "gui/presetbar/PresetBarScaleMenuButton.h"
#include "gui/presetbar/PresetBarScaleOptionMenu.h"

namespace {

struct ZoomItem {
    const char* title;
    int code;
};

// closeMenu divides the percentage codes by 100. The order here fixes the item indices the
// separators are drawn at (8 and 10).
const ZoomItem kZoomItems[] = {
    {"70%", 70},
    {"85%", 85},
    {"100%", 100},
    {"125%", 125},
    {"150%", 150},
    {"175%", 175},
    {"200%", 200},
    {"250%", 250},
    {"Increase 5%", PresetBarScaleOptionMenuHandler::kCodeIncrease},
    {"Decrease 5%", PresetBarScaleOptionMenuHandler::kCodeDecrease},
    {"Close", PresetBarScaleOptionMenuHandler::kCodeClose},
};

constexpr double kMenuStep = 0.05;

} // namespace

PresetBarScaleOptionMenuHandler::PresetBarScaleOptionMenuHandler(const KVSRect& rect, int tag)
    : KVSCustomizableOptionMenuPackageHandler(rect, tag) {}

PresetBarScaleOptionMenuHandler::~PresetBarScaleOptionMenuHandler() {
    if (zoomButton && zoomButton->getMenuHandler() == this)
        zoomButton->setMenuHandler(nullptr);
}

// Nothing is drawn; the handler only hosts the menu.
void PresetBarScaleOptionMenuHandler::draw(KVSDrawContext*) {}

KVSCustomizableOptionMenu* PresetBarScaleOptionMenuHandler::newMenu() {
    auto* zoomMenu = new PresetBarScaleOptionMenu(menuRect, tag);
    for (const ZoomItem& item : kZoomItems)
        zoomMenu->addItem(item.title, false, item.code);
    return zoomMenu;
}

void PresetBarScaleOptionMenuHandler::openMenu() {
    KVSCustomizableOptionMenuPackageHandler::openMenu();
    if (zoomButton) {
        zoomButton->setValue(1.0);
        zoomButton->redraw(true);
    }
}

// Without a linked zoom button nothing happens, not even the base close. A step item adds ±0.05 to
// the clamped zoom and keeps the menu open, e.g. 1.00 becomes 1.05. A percentage closes the menu
// and sets code × 0.01, e.g. 125 becomes 1.25. Close, no item, or code -1 only closes the menu.
void PresetBarScaleOptionMenuHandler::closeMenu() {
    if (!zoomButton)
        return;
    bool staysOpen = false;
    const KVSMenuItem* item = menu ? menu->getItem(menu->getSelectedItem()) : nullptr;
    if (item && item->code != kCodeClose && item->code != -1) {
        double zoom;
        if (item->code == kCodeIncrease || item->code == kCodeDecrease) {
            zoom = zoomButton->clampZoom() + (item->code == kCodeIncrease ? kMenuStep : -kMenuStep);
            staysOpen = true;
        } else {
            KVSCustomizableOptionMenuPackageHandler::closeMenu();
            zoom = item->code * 0.01;
        }
        zoomButton->setZoomValue(::clampZoom(zoom));
        zoomButton->valueChanged();
        // As a wheel event of no distance: the change counts as the button's own, and the bar
        // applies it.
        KVSPoint point;
        KVSButtonState noButtons = 0;
        zoomButton->onMouseWheel(point, 0.0f, noButtons);
    } else {
        KVSCustomizableOptionMenuPackageHandler::closeMenu();
    }
    // Hover and selection are cleared on every path, including when the menu stays open after a
    // step.
    if (menu) {
        menu->setHoveredItem(-1);
        menu->setSelectedItem(-1);
    }
    // The button's draw reads this value to show whether the menu is open.
    zoomButton->setValue(staysOpen ? 1.0 : 0.0);
    zoomButton->redraw(true);
}
