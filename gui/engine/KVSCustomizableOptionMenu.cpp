/*
 * Lays out, selects and paints the own-drawn menu's items. setValue and onMouseDown convert
 * between the 0..1 value and an item index in opposite directions, spreading the items evenly over
 * the range; a press always ends by closing through the handler and reporting. draw paints the
 * panel, then drawItems layers the texts, the selection fill and the hover outline.
 */
#include "gui/engine/KVSCustomizableOptionMenu.h"

#include <cstring>

#include "gui/engine/KVSCustomizableOptionMenuPackageHandler.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSMenuColours.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSRoundedRect.h"

namespace {

const KVSColour kPanelFill{22, 23, 26, 200};
const KVSColour kItemText{184, 184, 184, 255};
const KVSColour kHeaderText{210, 210, 210, 255};
const KVSColour kSelectedFill{50, 88, 141, 255};

} // namespace

KVSCustomizableOptionMenu::KVSCustomizableOptionMenu(const KVSRect& menuRect, int tag)
    : KVSCustomControl(menuRect, tag, nullptr), visibleRect(menuRect) {
    // Items span the menu less an inset on each side: a 200-wide menu gives 192.
    itemWidth = menuRect.width() - 2.0 * insetX;
    // One item height above the first row: each added item moves it down first.
    nextItemRect = KVSRect{menuRect.left + insetX, menuRect.top + insetY - itemHeight,
                           menuRect.left + insetX + itemWidth, menuRect.top + insetY};
}

KVSCustomizableOptionMenu::~KVSCustomizableOptionMenu() {
    if (handler)
        handler->menuDestroyed(this);
    handler = nullptr;
}

void KVSCustomizableOptionMenu::addItem(const char* title, bool header, int code) {
    // Moving first puts the first item at top + insetY: for a menu at top 100, items cover
    // 104..124, then 124..144 and so on.
    nextItemRect.top += itemHeight;
    nextItemRect.bottom += itemHeight;
    KVSMenuItem item{};
    if (title) {
        const size_t length = strnlen(title, KVSMenuItem::kTitleSize - 1);
        std::memcpy(item.title, title, length);
        item.title[length] = 0;
    }
    item.rect = nextItemRect;
    item.header = header;
    item.code = code;
    items.push_back(item);
    layoutPending = true;
}

const KVSMenuItem* KVSCustomizableOptionMenu::getItem(int index) const {
    return validItem(index) ? &items[static_cast<size_t>(index)] : nullptr;
}

void KVSCustomizableOptionMenu::setValue(double newValue) {
    KVSCustomControl::setValue(newValue);
    // From the limited value: a NaN or out-of-range value must not turn into a wild index.
    const int index = static_cast<int>((getItemCount() - 1) * limitValue(newValue) + 0.5);
    hoveredItem = -1;
    if (!validItem(index)) {
        selectedItem = -1;
        return;
    }
    selectedItem = index;
    if (view)
        view->invalidate();
}

void KVSCustomizableOptionMenu::setTag(int newTag) {
    // An unchanged tag returns early, so the handler is not told again.
    if (newTag == tag || newTag < 0)
        return;
    tag = newTag;
    if (view)
        view->setTag(newTag);
    if (handler)
        handler->setTag(newTag);
}

int KVSCustomizableOptionMenu::itemAt(const KVSPoint& point) const {
    // Adjacent items share a border row; the lower index wins there because the loop stops at the
    // first match.
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i].header && items[i].rect.contains(point.x, point.y))
            return static_cast<int>(i);
    return -1;
}

void KVSCustomizableOptionMenu::closeThroughHandler() {
    if (!handler)
        return;
    handler->closeMenu();
    // closeMenu may be a subclass's; the handler is still this menu's owner afterwards.
    if (handler)
        handler->redraw(true);
}

KVSMouseResult KVSCustomizableOptionMenu::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseHandled;
    // Assumed outside until an item is hit, so a press on a header or on the panel margin counts
    // as outside.
    pressedOutside = true;
    if (visibleRect.contains(point.x, point.y)) {
        const int index = itemAt(point);
        if (index >= 0) {
            pressedOutside = false;
            selectedItem = index;
            // Spreads indices evenly over 0..1, the inverse of setValue: index 2 of 5 gives 0.5; a
            // single item gives 0 instead of dividing by zero.
            value = getItemCount() > 1 ? static_cast<double>(index) / (getItemCount() - 1) : 0.0;
        }
    }
    closeThroughHandler();
    valueChanged();
    hoveredItem = -1;
    if (view)
        view->invalidate();
    return kMouseHandled;
}

KVSMouseResult KVSCustomizableOptionMenu::onMouseMoved(KVSPoint& point, KVSButtonState&) {
    const int hoveredIndex = visibleRect.contains(point.x, point.y) ? itemAt(point) : -1;
    // The view is invalidated only when the hovered index changes, not on every move.
    if (hoveredIndex != hoveredItem) {
        hoveredItem = hoveredIndex;
        if (view)
            view->invalidate();
    }
    return kMouseHandled;
}

KVSMouseResult KVSCustomizableOptionMenu::onMouseExit(KVSPoint&, KVSButtonState&) {
    hoveredItem = -1;
    if (view)
        view->invalidate();
    return kMouseHandled;
}

void KVSCustomizableOptionMenu::draw(KVSDrawContext* context) {
    if (!context)
        return;
    context->setLineWidth(2.0);
    context->setFrameColour(kPanelFrame);
    context->setFillColour(kPanelFill);
    context->drawRect(rect, kDrawFilledAndStroked);
    drawItems(context);
}

void KVSCustomizableOptionMenu::drawItems(KVSDrawContext* context) {
    if (!context)
        return;
    // A normal item's text rectangle is its rectangle moved right by the text inset; every text
    // rectangle is moved up by the text offset.
    auto textRect = [this](const KVSMenuItem& item) {
        // Both edges move right, so the text keeps the item's width.
        return KVSRect{item.rect.left + textInset, item.rect.top + textOffsetY, item.rect.right + textInset,
                       item.rect.bottom + textOffsetY};
    };

    context->setFontColour(kItemText);
    context->setFont(gFontArial12);
    for (const KVSMenuItem& item : items) {
        if (item.header) {
            context->setFontColour(kHeaderText);
            // Headers keep their full width for centring; only the vertical offset applies.
            const KVSRect r{item.rect.left, item.rect.top + textOffsetY, item.rect.right,
                            item.rect.bottom + textOffsetY};
            context->drawString(item.title, r, kAlignCentre);
        } else {
            context->setFontColour(kItemText);
            context->drawString(item.title, textRect(item), kAlignLeft);
        }
    }

    if (validItem(selectedItem)) {
        const KVSMenuItem& item = items[static_cast<size_t>(selectedItem)];
        // The selection is painted only when its item overlaps the visible rectangle vertically.
        if (item.rect.bottom >= visibleRect.top && item.rect.top <= visibleRect.bottom) {
            // Painted after all items, the fill covers the item's plain text, which is then drawn
            // again in the highlighted colour.
            context->setFillColour(kSelectedFill);
            drawRoundedRect(item.rect, kDrawFilled, context, 4.0);
            context->setFontColour(kTextHighlighted);
            context->drawString(item.title, textRect(item), kAlignLeft);
        }
    }

    if (validItem(hoveredItem)) {
        context->setFrameColour(kPanelFrame);
        drawRoundedRect(items[static_cast<size_t>(hoveredItem)].rect, kDrawStroked, context, 4.0);
    }
}
