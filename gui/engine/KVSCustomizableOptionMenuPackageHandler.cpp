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
    KVSCustomizableOptionMenu* ownMenu = (menu_ && !menu_->getView()) ? menu_ : nullptr;
    // The widgets that stay with the frame lose their links to this handler and to the container
    // objects deleted below.
    for (KVSCustomizableOptionMenuMouseCatcher*& catcher : catchers_) {
        if (!catcher)
            continue;
        catcher->handler_ = nullptr;
        if (ownMenu)
            catcher->menu_ = nullptr;
        catcher->setParentContainer(nullptr);
        catcher = nullptr;
    }
    if (menu_) {
        menu_->setHandler(nullptr);
        menu_->setParentContainer(nullptr);
        menu_ = nullptr;
    }
    delete ownMenu;
    // The container objects are ours; their toolkit side belongs to the frame. Neither the
    // engine nor the parent container is called here: the editor may be closing.
    delete packageContainer_;
    packageContainer_ = nullptr;
    delete menuContainer_;
    menuContainer_ = nullptr;
}

void KVSCustomizableOptionMenuPackageHandler::menuDestroyed(KVSCustomizableOptionMenu* menu) {
    if (menu_ != menu)
        return;
    menu_ = nullptr;
    for (KVSCustomizableOptionMenuMouseCatcher* catcher : catchers_)
        if (catcher && catcher->menu_ == menu)
            catcher->menu_ = nullptr;
}

void KVSCustomizableOptionMenuPackageHandler::catcherDestroyed(
    KVSCustomizableOptionMenuMouseCatcher* catcher) {
    for (KVSCustomizableOptionMenuMouseCatcher*& c : catchers_)
        if (c == catcher)
            c = nullptr;
}

KVSMasterGraphicalEngine* KVSCustomizableOptionMenuPackageHandler::engine() const {
    return parent_ ? parent_->getEngine() : nullptr;
}

KVSCustomizableOptionMenuMouseCatcher* KVSCustomizableOptionMenuPackageHandler::getCatcher(int index) const {
    return (index >= 0 && index < kCatcherCount) ? catchers_[index] : nullptr;
}

void KVSCustomizableOptionMenuPackageHandler::setValue(double value) {
    KVSKickButton::setValue(value);
    if (menu_)
        menu_->setValue(value);
}

void KVSCustomizableOptionMenuPackageHandler::setTag(int tag) {
    if (tag == tag_ || tag < 0)
        return;
    tag_ = tag;
    if (view_)
        view_->setTag(tag);
    if (menu_)
        menu_->setTag(tag);
    for (KVSCustomizableOptionMenuMouseCatcher* catcher : catchers_)
        if (catcher)
            catcher->setTag(tag);
}

void KVSCustomizableOptionMenuPackageHandler::draw(KVSDrawContext* context) {
    if (!context)
        return;
    context->setFillColour(kButtonFill);
    fillRoundedRect(rect_, kDrawFilled, context, 4.0);

    const KVSColour colour = kickHovered_ ? kButtonTextHovered : kButtonText;
    context->setLineWidth(1.0);
    context->setFrameColour(colour);
    const double x = rect_.right - 4.0;
    const double y = rect_.top + std::ceil(rect_.height() / 2.0);
    for (double dy : {0.0, -3.0, 3.0}) {
        context->moveTo(KVSPoint{x, y + dy});
        context->lineTo(KVSPoint{x - 10.0, y + dy});
    }

    if (menu_) {
        if (const KVSMenuItem* item = menu_->getItem(menu_->getSelectedItem())) {
            context->setFont(gFontArial10);
            context->setFontColour(colour);
            context->drawString(item->title, rect_, kAlignCentre);
        }
    }
}

KVSMouseResult KVSCustomizableOptionMenuPackageHandler::onMouseDown(KVSPoint& point,
                                                                    KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseHandledNoMoreEvents;
    pressed_ = true;
    if (KVSMasterGraphicalEngine* e = engine()) {
        e->getMousePosition(&pointer_);
        // The button's top-left corner in the engine's units, whatever container holds it.
        anchor_ = KVSPoint{pointer_.x - point.x + rect_.left, pointer_.y - point.y + rect_.top};
    }
    if (!menu_)
        createMenu();
    if (!menuContainer_)
        buildPackage();
    if (open_)
        closeMenu();
    else
        openMenu();
    if (view_)
        view_->invalidate();
    return kMouseHandled;
}

KVSCustomizableOptionMenu* KVSCustomizableOptionMenuPackageHandler::newMenu() {
    return new KVSCustomizableOptionMenu(menuRect_, tag_);
}

void KVSCustomizableOptionMenuPackageHandler::createMenu() {
    // A second menu would leave the first one without an owner.
    if (menu_)
        return;
    menuRect_ = kDefaultMenuRect;
    menu_ = newMenu();
    if (menu_)
        menu_->setHandler(this);
}

void KVSCustomizableOptionMenuPackageHandler::buildPackage() {
    KVSMasterGraphicalEngine* e = engine();
    // Built once: a second package would orphan the first one's containers.
    if (!e || !menu_ || menuContainer_ || packageContainer_)
        return;
    menuRect_ = kDefaultMenuRect;
    KVSViewContainer* menuContainer = e->createViewContainer(menuRect_);
    KVSViewContainer* package = e->createViewContainer(KVSRect{0.0, 0.0, kPackageWidth, kPackageHeight});
    if (!menuContainer || !package) {
        delete menuContainer;
        delete package;
        return;
    }
    menuContainer_ = menuContainer;
    packageContainer_ = package;

    menuContainer_->setBackgroundColour(kTransparent);
    menuContainer_->addControl(menu_);
    packageContainer_->setBackgroundColour(kTransparent);
    for (KVSCustomizableOptionMenuMouseCatcher*& slot : catchers_) {
        auto* catcher = new KVSCustomizableOptionMenuMouseCatcher(KVSRect{}, tag_);
        catcher->setMenu(menu_);
        packageContainer_->addControl(catcher);
        if (catcher->getView()) {
            catcher->handler_ = this;
            slot = catcher;
        } else {
            delete catcher; // no view took it over
        }
    }
    packageContainer_->addViewContainer(menuContainer_);
    open_ = false;
}

void KVSCustomizableOptionMenuPackageHandler::openMenu() {
    if (open_ || !menu_ || !menuContainer_ || !packageContainer_)
        return;
    if (menu_->needsLayout()) {
        const KVSRect size{0.0, 0.0, 2.0 * menu_->getInsetX() + menu_->getItemWidth(),
                           menu_->getItemCount() * menu_->getItemHeight() + 2.0 * menu_->getInsetY()};
        menu_->setRect(size);
        menu_->setNeedsLayout(false);
        menu_->setVisibleRect(size);
    }

    const double w = menu_->getRect().width();
    const double h = menu_->getRect().height();
    const double ax = anchor_.x;
    const double ay = anchor_.y;
    const double hw = rect_.width();
    const double hh = rect_.height();
    KVSRect place;
    if (placement_ == kPlaceAbove) {
        place = KVSRect{ax, ay - h - 1.0, ax + w, ay - 1.0};
    } else if (placement_ == kPlaceBelowLeftAligned) {
        place = KVSRect{ax, ay + hh + 1.0, ax + w, ay + hh + 1.0 + h};
    } else {
        place.left = ax + hw - kRightAlignedMenuWidth;
        place.top = ay + hh + 1.0;
        place.right = place.left + w;
        place.bottom = place.top + h;
    }
    place.left += extraOffset_.x;
    place.right += extraOffset_.x;
    place.top += extraOffset_.y;
    place.bottom += extraOffset_.y;
    menuRect_ = place;
    menuContainer_->setViewSize(menuRect_);

    // The catchers cover the rest of the package, one unit clear of the menu.
    const double l = menuRect_.left, t = menuRect_.top, r = menuRect_.right, b = menuRect_.bottom;
    const KVSRect around[kCatcherCount] = {
        KVSRect{0.0, 0.0, l - 1.0, b},
        KVSRect{l, 0.0, kPackageWidth, t - 1.0},
        KVSRect{r + 1.0, t, kPackageWidth, kPackageHeight},
        KVSRect{0.0, b + 1.0, r, kPackageHeight},
    };
    for (int i = 0; i < kCatcherCount; ++i)
        if (catchers_[i])
            catchers_[i]->setRect(around[i].normalised());

    if (KVSMasterGraphicalEngine* e = engine()) {
        e->addViewContainer(packageContainer_);
        open_ = true;
    }
}

void KVSCustomizableOptionMenuPackageHandler::closeMenu() {
    if (!open_ || !menu_ || !menuContainer_ || !packageContainer_)
        return;
    if (KVSMasterGraphicalEngine* e = engine())
        e->removeViewContainer(packageContainer_);
    open_ = false;
}
