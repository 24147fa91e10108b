#include "gui/engine/KVSCustomizableOptionMenuMouseCatcher.h"

#include "gui/engine/KVSCustomizableOptionMenu.h"
#include "gui/engine/KVSCustomizableOptionMenuPackageHandler.h"

KVSCustomizableOptionMenuMouseCatcher::KVSCustomizableOptionMenuMouseCatcher(const KVSRect& rect, int tag)
    : KVSKickButton(rect, tag, nullptr) {}

KVSCustomizableOptionMenuMouseCatcher::~KVSCustomizableOptionMenuMouseCatcher() {
    if (handler)
        handler->catcherDestroyed(this);
    handler = nullptr;
}

void KVSCustomizableOptionMenuMouseCatcher::draw(KVSDrawContext*) {}

KVSMouseResult KVSCustomizableOptionMenuMouseCatcher::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    // Without its handler the package has nobody left to close it.
    if (!menu || !handler)
        return kMouseHandled;
    // The point is in the package's coordinates; the menu's container lies at the menu rect.
    const KVSRect& place = handler->getMenuRect();
    KVSPoint inMenu{point.x - place.left, point.y - place.top};
    menu->onMouseDown(inMenu, buttons);
    return kMouseHandled;
}
