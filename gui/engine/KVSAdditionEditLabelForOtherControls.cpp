#include "gui/engine/KVSAdditionEditLabelForOtherControls.h"

#include <algorithm>

#include "gui/engine/KVSBaseControl.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSTextEdit.h"
#include "gui/engine/KVSViewContainer.h"

KVSAdditionEditLabelForOtherControls::KVSAdditionEditLabelForOtherControls(
    KVSViewContainer* container, const KVSRect& graphicRect, int tag, int boxTag, double boxOffsetY,
    double boxHeight, int boxAlignment, bool hasBox)
    : container_(container), hasBox_(hasBox), boxHeight_(boxHeight), boxOffset_{0.0, boxOffsetY},
      graphicRect_(graphicRect), ownerRect_(graphicRect), ownerTag_(tag), boxTag_(boxTag),
      boxWidth_(graphicRect.width()) {
    if (!hasBox_)
        return;
    boxRect_ = KVSRect{graphicRect.left, graphicRect.top + boxOffsetY, graphicRect.right,
                       graphicRect.top + boxOffsetY + boxHeight};
    box_ = new KVSTextEdit(boxRect_, boxTag, nullptr, boxAlignment);
    box_->boxOwner_ = this;
    box_->setStyle(0x40);
    box_->setText("---");
    if (gFontArial10)
        box_->setFont(gFontArial10);
    box_->setFontColour(KVSColour{200, 200, 200, 255});
}

KVSAdditionEditLabelForOtherControls::~KVSAdditionEditLabelForOtherControls() {
    KVSTextEdit* box = box_;
    box_ = nullptr;
    if (!box)
        return;
    box->boxOwner_ = nullptr;
    // A box that never got a view is still ours; one with a view belongs to it.
    if (!box->getView())
        delete box;
}

void KVSAdditionEditLabelForOtherControls::boxDestroyed(KVSTextEdit* box) {
    if (box_ == box)
        box_ = nullptr;
}

KVSEngineTextEdit* KVSAdditionEditLabelForOtherControls::boxView() const {
    return box_ ? dynamic_cast<KVSEngineTextEdit*>(box_->getView()) : nullptr;
}

bool KVSAdditionEditLabelForOtherControls::boxViewEditing() const {
    KVSEngineTextEdit* view = boxView();
    return view && view->isEditing();
}

void KVSAdditionEditLabelForOtherControls::setTextColour(KVSColour colour) {
    normalTextColour_ = colour;
    secondTextColour_ = colour;
    redraw(true);
}

void KVSAdditionEditLabelForOtherControls::redraw(bool now) {
    if (!now || !box_)
        return;
    if (KVSEngineView* view = box_->getView())
        view->invalidate();
}

void KVSAdditionEditLabelForOtherControls::setText(const char* text) {
    if (text && box_)
        box_->setText(text);
    redraw(true);
}

void KVSAdditionEditLabelForOtherControls::revertText() {
    if (box_)
        box_->revertText();
}

void KVSAdditionEditLabelForOtherControls::layout(const KVSPoint& offset) {
    if (!box_)
        return;
    boxOffset_ = offset;
    const double left = graphicRect_.left + offset.x;
    const double top = graphicRect_.top + offset.y;
    KVSRect owner;
    owner.left = std::min(graphicRect_.left, left);
    owner.top = std::min(graphicRect_.top, top);
    owner.right = std::max(graphicRect_.right, left + boxWidth_);
    owner.bottom = std::max(graphicRect_.bottom, top + boxHeight_);
    setOwnerRect(owner);
    boxRect_ = KVSRect{ownerRect_.left + offset.x, ownerRect_.top + offset.y,
                       ownerRect_.left + offset.x + boxWidth_, ownerRect_.top + offset.y + boxHeight_};
    box_->setRect(boxRect_);
    box_->setTextInset(KVSPoint{0.0, 0.0});
    redraw(true);
}

void KVSAdditionEditLabelForOtherControls::setOffset(double inset) {
    if (box_) {
        boxRect_ =
            KVSRect{ownerRect_.left + boxOffset_.x + inset, ownerRect_.top + boxOffset_.y,
                    ownerRect_.right + boxOffset_.x - inset, ownerRect_.top + boxOffset_.y + boxHeight_};
        box_->setRect(boxRect_);
        box_->setTextInset(KVSPoint{0.0, 1.5});
    }
    redraw(true);
}

void KVSAdditionEditLabelForOtherControls::ownerSetRect(KVSBaseControl& owner, const KVSRect& rect) {
    owner.KVSBaseControl::setRect(rect);
    ownerRect_ = rect;
}

void KVSAdditionEditLabelForOtherControls::ownerAttach(KVSBaseControl& owner) {
    if (box_) {
        if (boxEnabled_) {
            if (container_ && !container_->hasControl(box_, false))
                container_->addControl(box_);
            if (KVSEngineTextEdit* view = boxView())
                view->ownerMouseDown();
        } else if (container_ && container_->hasControl(box_, false)) {
            container_->removeControl(box_);
        }
        redraw(true);
    }
    if (container_ && !container_->hasControl(&owner, false))
        container_->addControl(&owner);
}

void KVSAdditionEditLabelForOtherControls::ownerDetach(KVSBaseControl& owner) {
    if (KVSEngineTextEdit* view = boxView())
        view->ownerMouseDown();
    if (!container_)
        return;
    if (box_ && container_->hasControl(box_, false))
        container_->removeControl(box_);
    if (container_->hasControl(&owner, false))
        container_->removeControl(&owner);
}

bool KVSAdditionEditLabelForOtherControls::ownerIsEditing(KVSBaseControl& owner) {
    if (boxViewEditing())
        return true;
    return owner.KVSBaseControl::isEditing();
}
