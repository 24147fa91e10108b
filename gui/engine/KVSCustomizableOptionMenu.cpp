#include "gui/engine/KVSCustomizableOptionMenu.h"

#include <cstring>

#include "gui/engine/KVSCustomizableOptionMenuPackageHandler.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSRoundedRect.h"

namespace {

const KVSColour kPanelFrame{208, 224, 238, 200};
const KVSColour kPanelFill{22, 23, 26, 200};
const KVSColour kItemText{184, 184, 184, 255};
const KVSColour kHeaderText{210, 210, 210, 255};
const KVSColour kSelectedFill{50, 88, 141, 255};
const KVSColour kSelectedText{245, 246, 249, 255};

} // namespace

KVSCustomizableOptionMenu::KVSCustomizableOptionMenu(const KVSRect& rect, int tag)
    : KVSCustomControl(rect, tag, nullptr), visibleRect_(rect) {
    itemWidth_ = rect.width() - 2.0 * insetX_;
    // One item height above the first row: each added item moves it down first.
    nextItemRect_ = KVSRect{rect.left + insetX_, rect.top + insetY_ - itemHeight_,
                            rect.left + insetX_ + itemWidth_, rect.top + insetY_};
}

KVSCustomizableOptionMenu::~KVSCustomizableOptionMenu() {
    if (handler_)
        handler_->menuDestroyed(this);
    handler_ = nullptr;
}

void KVSCustomizableOptionMenu::addItem(const char* title, bool header, int code) {
    nextItemRect_.top += itemHeight_;
    nextItemRect_.bottom += itemHeight_;
    KVSMenuItem item{};
    if (title) {
        const size_t length = strnlen(title, KVSMenuItem::kTitleSize - 1);
        std::memcpy(item.title, title, length);
        item.title[length] = 0;
    }
    item.rect = nextItemRect_;
    item.header = header;
    item.code = code;
    items_.push_back(item);
    needsLayout_ = true;
}

const KVSMenuItem* KVSCustomizableOptionMenu::getItem(int index) const {
    return validItem(index) ? &items_[static_cast<size_t>(index)] : nullptr;
}

void KVSCustomizableOptionMenu::setValue(double value) {
    KVSCustomControl::setValue(value);
    // From the limited value: a NaN or out-of-range value must not turn into a wild index.
    const int index = static_cast<int>((getItemCount() - 1) * limitValue(value) + 0.5);
    hoveredItem_ = -1;
    if (!validItem(index)) {
        selectedItem_ = -1;
        return;
    }
    selectedItem_ = index;
    if (view_)
        view_->invalidate();
}

void KVSCustomizableOptionMenu::setTag(int tag) {
    if (tag == tag_ || tag < 0)
        return;
    tag_ = tag;
    if (view_)
        view_->setTag(tag);
    if (handler_)
        handler_->setTag(tag);
}

int KVSCustomizableOptionMenu::itemAt(const KVSPoint& point) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (!items_[i].header && items_[i].rect.contains(point.x, point.y))
            return static_cast<int>(i);
    return -1;
}

void KVSCustomizableOptionMenu::closeThroughHandler() {
    if (!handler_)
        return;
    handler_->closeMenu();
    // closeMenu may be a subclass's; the handler is still this menu's owner afterwards.
    if (handler_)
        handler_->redraw(true);
}

KVSMouseResult KVSCustomizableOptionMenu::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    if (!(buttons & kButtonLeft))
        return kMouseHandled;
    pressedOutside_ = true;
    if (visibleRect_.contains(point.x, point.y)) {
        const int index = itemAt(point);
        if (index >= 0) {
            pressedOutside_ = false;
            selectedItem_ = index;
            value_ = getItemCount() > 1 ? static_cast<double>(index) / (getItemCount() - 1) : 0.0;
        }
    }
    closeThroughHandler();
    valueChanged();
    hoveredItem_ = -1;
    if (view_)
        view_->invalidate();
    return kMouseHandled;
}

KVSMouseResult KVSCustomizableOptionMenu::onMouseMoved(KVSPoint& point, KVSButtonState&) {
    const int hovered = visibleRect_.contains(point.x, point.y) ? itemAt(point) : -1;
    if (hovered != hoveredItem_) {
        hoveredItem_ = hovered;
        if (view_)
            view_->invalidate();
    }
    return kMouseHandled;
}

KVSMouseResult KVSCustomizableOptionMenu::onMouseExit(KVSPoint&, KVSButtonState&) {
    hoveredItem_ = -1;
    if (view_)
        view_->invalidate();
    return kMouseHandled;
}

void KVSCustomizableOptionMenu::draw(KVSDrawContext* context) {
    if (!context)
        return;
    context->setLineWidth(2.0);
    context->setFrameColour(kPanelFrame);
    context->setFillColour(kPanelFill);
    context->drawRect(rect_, kDrawFilledAndStroked);
    drawItems(context);
}

void KVSCustomizableOptionMenu::drawItems(KVSDrawContext* context) {
    if (!context)
        return;
    // A normal item's text rectangle is its rectangle moved right by the text inset; every text
    // rectangle is moved up by the text offset.
    auto textRect = [this](const KVSMenuItem& item) {
        return KVSRect{item.rect.left + textInset_, item.rect.top + textOffsetY_,
                       item.rect.right + textInset_, item.rect.bottom + textOffsetY_};
    };

    context->setFontColour(kItemText);
    context->setFont(gFontArial12);
    for (const KVSMenuItem& item : items_) {
        if (item.header) {
            context->setFontColour(kHeaderText);
            const KVSRect r{item.rect.left, item.rect.top + textOffsetY_, item.rect.right,
                            item.rect.bottom + textOffsetY_};
            context->drawString(item.title, r, kAlignCentre);
        } else {
            context->setFontColour(kItemText);
            context->drawString(item.title, textRect(item), kAlignLeft);
        }
    }

    if (validItem(selectedItem_)) {
        const KVSMenuItem& item = items_[static_cast<size_t>(selectedItem_)];
        if (item.rect.bottom >= visibleRect_.top && item.rect.top <= visibleRect_.bottom) {
            context->setFillColour(kSelectedFill);
            drawRoundedRect(item.rect, kDrawFilled, context, 4.0);
            context->setFontColour(kSelectedText);
            context->drawString(item.title, textRect(item), kAlignLeft);
        }
    }

    if (validItem(hoveredItem_)) {
        context->setFrameColour(kPanelFrame);
        drawRoundedRect(items_[static_cast<size_t>(hoveredItem_)].rect, kDrawStroked, context, 4.0);
    }
}
