#include "gui/engine/KVSCustomizableOptionMenuMouseCatcher.h"

#include "gui/engine/KVSCustomizableOptionMenu.h"
#include "gui/engine/KVSCustomizableOptionMenuPackageHandler.h"
#include "gui/engine/KVSViewContainer.h"

KVSCustomizableOptionMenuMouseCatcher::KVSCustomizableOptionMenuMouseCatcher(const KVSRect& rect, int tag)
    : KVSKickButton(rect, tag, nullptr)
{
}

KVSCustomizableOptionMenuMouseCatcher::~KVSCustomizableOptionMenuMouseCatcher()
{
    if (handler_)
        handler_->catcherDestroyed(this);
    handler_ = nullptr;
}

void KVSCustomizableOptionMenuMouseCatcher::draw(KVSDrawContext*) {}

KVSMouseResult KVSCustomizableOptionMenuMouseCatcher::onMouseDown(KVSPoint& point, KVSButtonState& buttons)
{
    if (!menu_)
        return kMouseHandled;
    // The point is in the package's coordinates; the menu lies in its own container there.
    KVSPoint inMenu = point;
    if (KVSViewContainer* menuContainer = menu_->getParentContainer()) {
        KVSRect place;
        menuContainer->getViewSize(&place);
        inMenu.x -= place.left;
        inMenu.y -= place.top;
    }
    menu_->onMouseDown(inMenu, buttons);
    return kMouseHandled;
}
