/*
 * A button that owns a pop-up menu. On a left press it makes the menu, then builds the package: a
 * transparent full-size container that holds the menu's container and up to four catchers. The
 * same press then opens the package on the engine, or closes it if it is already open. onMouseDown
 * records the anchor before openMenu runs, because openMenu places the menu from that anchor. The
 * menu and the catchers point back at the handler, and each side unlinks the other when it is
 * destroyed.
 */
#include "gui/engine/KVSCustomizableOptionMenuPackageHandler.h"

#include <cmath>

#include "gui/engine/KVSCustomizableOptionMenu.h"
#include "gui/engine/KVSCustomizableOptionMenuMouseCatcher.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSMasterGraphicalEngine.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSRoundedRect.h"
#include "gui/engine/KVSViewContainer.h"

namespace {

// createMenu and buildPackage both reset menuRect to this rectangle. Only openMenu replaces it
// with the placed rectangle.
const KVSRect kDefaultMenuRect{0.0, 0.0, 200.0, 340.0};
// The right-aligned placement lines up a menu of this width with the button's right edge.
constexpr double kRightAlignedMenuWidth = 200.0;
const KVSColour kTransparent{0, 0, 0, 0};
const KVSColour kButtonFill{94, 96, 97, 255};
const KVSColour kButtonTextHovered{240, 240, 240, 255};
const KVSColour kButtonText{210, 210, 210, 255};

} // namespace

KVSCustomizableOptionMenuPackageHandler::KVSCustomizableOptionMenuPackageHandler(const KVSRect& rect, int tag)
    : KVSKickButton(rect, tag, nullptr) {}

KVSCustomizableOptionMenuPackageHandler::~KVSCustomizableOptionMenuPackageHandler() {
    // A menu that was never shown has no view to destroy it: it is still ours.
    KVSCustomizableOptionMenu* ownMenu = (menu && !menu->getView()) ? menu : nullptr;
    // The widgets that stay with the frame lose their links to this handler and to the container
    // objects deleted below.
    for (KVSCustomizableOptionMenuMouseCatcher*& catcher : catchers) {
        // Slots whose catchers were destroyed, or never kept by buildPackage, are null.
        if (!catcher)
            continue;
        catcher->handler = nullptr;
        // When the menu is deleted here, the catchers must stop pointing at it, or their presses
        // would reach a deleted menu.
        if (ownMenu)
            catcher->menu = nullptr;
        catcher->setParentContainer(nullptr);
        catcher = nullptr;
    }
    if (menu) {
        // The link back is cleared before the delete below, so while the menu goes it no longer
        // points at this handler.
        menu->setHandler(nullptr);
        menu->setParentContainer(nullptr);
        menu = nullptr;
    }
    delete ownMenu;
    // The container objects are ours; their toolkit side belongs to the frame. Neither the
    // engine nor the parent container is called here: the editor may be closing.
    delete packageContainer;
    packageContainer = nullptr;
    delete menuContainer;
    menuContainer = nullptr;
}

// A menu that is not the current one is ignored. Catchers that pointed at the destroyed menu are
// cleared, so their presses return early.
void KVSCustomizableOptionMenuPackageHandler::menuDestroyed(KVSCustomizableOptionMenu* destroyed) {
    if (menu != destroyed)
        return;
    menu = nullptr;
    for (KVSCustomizableOptionMenuMouseCatcher* catcher : catchers)
        if (catcher && catcher->menu == destroyed)
            catcher->menu = nullptr;
}

void KVSCustomizableOptionMenuPackageHandler::catcherDestroyed(
    KVSCustomizableOptionMenuMouseCatcher* catcher) {
    // The slot is nulled, not removed, so catcher indexes stay fixed, and every loop over the
    // slots skips nulls.
    for (KVSCustomizableOptionMenuMouseCatcher*& c : catchers)
        if (c == catcher)
            c = nullptr;
}

KVSCustomizableOptionMenuMouseCatcher* KVSCustomizableOptionMenuPackageHandler::getCatcher(int index) const {
    return (index >= 0 && index < kCatcherCount) ? catchers[index] : nullptr;
}

void KVSCustomizableOptionMenuPackageHandler::setValue(double newValue) {
    KVSKickButton::setValue(newValue);
    if (menu)
        menu->setValue(newValue);
}

void KVSCustomizableOptionMenuPackageHandler::setTag(int newTag) {
    // The new tag is copied to the view, the menu and every catcher, so all of them report the
    // same parameter.
    if (newTag == tag || newTag < 0)
        return;
    tag = newTag;
    if (view)
        view->setTag(newTag);
    if (menu)
        menu->setTag(newTag);
    for (KVSCustomizableOptionMenuMouseCatcher* catcher : catchers)
        if (catcher)
            catcher->setTag(newTag);
}

void KVSCustomizableOptionMenuPackageHandler::draw(KVSDrawContext* context) {
    if (!context)
        return;
    context->setFillColour(kButtonFill);
    fillRoundedRect(rect, kDrawFilled, context, 4.0);

    const KVSColour colour = kickHovered ? kButtonTextHovered : kButtonText;
    context->setLineWidth(1.0);
    context->setFrameColour(colour);
    // Three 10-unit lines, ending 4 units from the right edge, 3 units apart around the rounded-up
    // vertical middle. For a button with top 0 and height 15, y = ceil(7.5) = 8, so the lines lie
    // at 5, 8 and 11.
    const double x = rect.right - 4.0;
    const double y = rect.top + std::ceil(rect.height() / 2.0);
    for (double dy : {0.0, -3.0, 3.0}) {
        context->moveTo(KVSPoint{x, y + dy});
        context->lineTo(KVSPoint{x - 10.0, y + dy});
    }

    if (menu) {
        // The selected item's title is drawn centred over the whole button. If the selection does
        // not match an item, no title is drawn.
        if (const KVSMenuItem* item = menu->getItem(menu->getSelectedItem())) {
            context->setFont(gFontArial10);
            context->setFontColour(colour);
            context->drawString(item->title, rect, kAlignCentre);
        }
    }
}

KVSMouseResult KVSCustomizableOptionMenuPackageHandler::onMouseDown(KVSPoint& point,
                                                                    KVSButtonState& buttons) {
    // A press without the left button changes nothing and asks for no further events.
    if (!(buttons & kButtonLeft))
        return kMouseHandledNoMoreEvents;
    pressed = true;
    if (KVSMasterGraphicalEngine* e = getEngine()) {
        e->getMousePosition(&pointer);
        // The button's top-left corner in the engine's units, whatever container holds it.
        anchor = KVSPoint{pointer.x - point.x + rect.left, pointer.y - point.y + rect.top};
    }
    // The menu is made first because buildPackage does nothing without one. If the engine is
    // missing the package stays unbuilt, and a later press tries again.
    if (!menu)
        createMenu();
    if (!menuContainer)
        buildPackage();
    if (open)
        closeMenu();
    else
        openMenu();
    if (view)
        view->invalidate();
    return kMouseHandled;
}

KVSCustomizableOptionMenu* KVSCustomizableOptionMenuPackageHandler::newMenu() {
    return new KVSCustomizableOptionMenu(menuRect, tag);
}

void KVSCustomizableOptionMenuPackageHandler::createMenu() {
    // A second menu would leave the first one without an owner.
    if (menu)
        return;
    // The default rectangle is set before newMenu runs, so an overriding newMenu also builds its
    // menu from it.
    menuRect = kDefaultMenuRect;
    menu = newMenu();
    if (menu)
        menu->setHandler(this);
}

void KVSCustomizableOptionMenuPackageHandler::buildPackage() {
    KVSMasterGraphicalEngine* e = getEngine();
    // Built once: a second package would orphan the first one's containers.
    if (!e || !menu || menuContainer || packageContainer)
        return;
    menuRect = kDefaultMenuRect;
    KVSViewContainer* newMenuContainer = e->createViewContainer(menuRect);
    KVSViewContainer* package = e->createViewContainer(KVSRect{0.0, 0.0, kPackageWidth, kPackageHeight});
    // If either container fails, both are deleted and the fields stay null, so a later press can
    // retry the whole build.
    if (!newMenuContainer || !package) {
        delete newMenuContainer;
        delete package;
        return;
    }
    menuContainer = newMenuContainer;
    packageContainer = package;

    menuContainer->setBackgroundColour(kTransparent);
    menuContainer->addControl(menu);
    packageContainer->setBackgroundColour(kTransparent);
    for (KVSCustomizableOptionMenuMouseCatcher*& slot : catchers) {
        auto* catcher = new KVSCustomizableOptionMenuMouseCatcher(KVSRect{}, tag);
        catcher->setMenu(menu);
        packageContainer->addControl(catcher);
        // A catcher is kept only when adding it gave it a view, which then owns it. Only kept
        // catchers get the handler link. Otherwise the catcher is deleted and its slot stays null.
        if (catcher->getView()) {
            catcher->handler = this;
            slot = catcher;
        } else {
            delete catcher; // no view took it over
        }
    }
    // The package is only assembled here; it is not shown until openMenu adds it to the engine.
    packageContainer->addViewContainer(menuContainer);
    open = false;
}

void KVSCustomizableOptionMenuPackageHandler::openMenu() {
    if (open || !menu || !menuContainer || !packageContainer)
        return;
    if (menu->needsLayout()) {
        // Example: insets 2, item width 196, 10 items of height 16 give a 200 x 164 menu.
        const KVSRect size{0.0, 0.0, 2.0 * menu->getInsetX() + menu->getItemWidth(),
                           menu->getItemCount() * menu->getItemHeight() + 2.0 * menu->getInsetY()};
        menu->setRect(size);
        menu->setNeedsLayout(false);
        menu->setVisibleRect(size);
    }

    const double w = menu->getRect().width();
    const double h = menu->getRect().height();
    const double ax = anchor.x;
    const double ay = anchor.y;
    const double hw = rect.width();
    const double hh = rect.height();
    KVSRect place;
    if (placement == kPlaceAbove) {
        // The menu's bottom edge sits one unit above the button's top.
        place = KVSRect{ax, ay - h - 1.0, ax + w, ay - 1.0};
    } else if (placement == kPlaceBelowLeftAligned) {
        place = KVSRect{ax, ay + hh + 1.0, ax + w, ay + hh + 1.0 + h};
    } else {
        // The right edge of a 200-unit menu lines up with the button's right edge. Example: anchor
        // x 490, button width 80: left = 370, right = 570 with w = 200.
        place.left = ax + hw - kRightAlignedMenuWidth;
        place.top = ay + hh + 1.0;
        place.right = place.left + w;
        place.bottom = place.top + h;
    }
    // The extra offset shifts every placement by the same amount.
    place.left += extraOffset.x;
    place.right += extraOffset.x;
    place.top += extraOffset.y;
    place.bottom += extraOffset.y;
    menuRect = place;
    menuContainer->setViewSize(menuRect);

    // The catchers cover the rest of the package, one unit clear of the menu.
    const double l = menuRect.left, t = menuRect.top, r = menuRect.right, b = menuRect.bottom;
    // The four strips together cover the package except the menu and a one-unit gap around it.
    // normalised keeps left <= right when the menu reaches the package edge, for example l - 1 <
    // 0.
    const KVSRect around[kCatcherCount] = {
        KVSRect{0.0, 0.0, l - 1.0, b},
        KVSRect{l, 0.0, kPackageWidth, t - 1.0},
        KVSRect{r + 1.0, t, kPackageWidth, kPackageHeight},
        KVSRect{0.0, b + 1.0, r, kPackageHeight},
    };
    for (int i = 0; i < kCatcherCount; ++i)
        if (catchers[i])
            catchers[i]->setRect(around[i].normalised());

    // Without an engine the package is not shown and open stays false, so the next press tries to
    // open again.
    if (KVSMasterGraphicalEngine* e = getEngine()) {
        e->addViewContainer(packageContainer);
        open = true;
    }
}

void KVSCustomizableOptionMenuPackageHandler::closeMenu() {
    if (!open || !menu || !menuContainer || !packageContainer)
        return;
    if (KVSMasterGraphicalEngine* e = getEngine())
        e->removeViewContainer(packageContainer);
    // The package is marked closed even when no engine was available to remove it.
    open = false;
}
