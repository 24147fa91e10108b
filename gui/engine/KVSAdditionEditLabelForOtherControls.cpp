/*
 * Implements the value box a knob or slider carries: the constructor builds the KVSTextEdit below
 * the graphic, layout and setOffset move it, and the owner...() helpers carry out the owner
 * widget's rectangle, attach, detach and editing operations. This part and the KVSTextEdit link to
 * each other through box and boxOwner, and each side cuts its link when it goes: the destructor
 * clears boxOwner, and boxDestroyed clears box. Attach and detach both go through the container's
 * hasControl, so repeating either adds or removes nothing twice.
 */
#include "gui/engine/KVSAdditionEditLabelForOtherControls.h"

#include <algorithm>

#include "gui/engine/KVSBaseControl.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSTextEdit.h"
#include "gui/engine/KVSViewContainer.h"

KVSAdditionEditLabelForOtherControls::KVSAdditionEditLabelForOtherControls(
    KVSViewContainer* container, const KVSRect& ownerGraphic, int tag, int textBoxTag, double boxOffsetY,
    double textBoxHeight, int boxAlignment, bool hasBox)
    : container(container), showsBox(hasBox), boxHeight(textBoxHeight), boxOffset{0.0, boxOffsetY},
      graphicRect(ownerGraphic), ownerRect(ownerGraphic), ownerTag(tag), boxTag(textBoxTag),
      boxWidth(ownerGraphic.width()) {
    if (!showsBox)
        return;
    // For the Decay knob's frame {35, 67, 105, 137} with offset 78 and height 10, the box is {35,
    // 145, 105, 155}.
    boxRect = KVSRect{ownerGraphic.left, ownerGraphic.top + boxOffsetY, ownerGraphic.right,
                      ownerGraphic.top + boxOffsetY + textBoxHeight};
    box = new KVSTextEdit(boxRect, textBoxTag, nullptr, boxAlignment);
    // The back link lets the text edit report its own destruction through boxDestroyed.
    box->boxOwner = this;
    box->setStyle(0x40);
    box->setText("---");
    if (gFontArial10)
        box->setFont(gFontArial10);
    box->setFontColour(normalTextColour);
}

KVSAdditionEditLabelForOtherControls::~KVSAdditionEditLabelForOtherControls() {
    // The pointer is cleared first, so no later call through this part reaches the edit being
    // released.
    KVSTextEdit* oldBox = box;
    box = nullptr;
    if (!oldBox)
        return;
    // Unlinking first keeps an edit that its view destroys later from calling back into this
    // destroyed part.
    oldBox->boxOwner = nullptr;
    // A box that never got a view is still ours; one with a view belongs to it.
    if (!oldBox->getView())
        delete oldBox;
}

void KVSAdditionEditLabelForOtherControls::boxDestroyed(KVSTextEdit* destroyed) {
    // Only the edit this part holds clears the pointer; a call for any other edit changes nothing.
    if (box == destroyed)
        box = nullptr;
}

KVSEngineTextEdit* KVSAdditionEditLabelForOtherControls::boxView() const {
    return box ? dynamic_cast<KVSEngineTextEdit*>(box->getView()) : nullptr;
}

bool KVSAdditionEditLabelForOtherControls::boxViewEditing() const {
    KVSEngineTextEdit* view = boxView();
    return view && view->isEditing();
}

void KVSAdditionEditLabelForOtherControls::setTextColour(KVSColour colour) {
    normalTextColour = colour;
    secondTextColour = colour;
    redraw(true);
}

void KVSAdditionEditLabelForOtherControls::redraw(bool now) {
    if (!now || !box)
        return;
    if (KVSEngineView* view = box->getView())
        view->invalidate();
}

void KVSAdditionEditLabelForOtherControls::setText(const char* text) {
    if (text && box)
        box->setText(text);
    redraw(true);
}

void KVSAdditionEditLabelForOtherControls::revertText() {
    if (box)
        box->revertText();
}

// For a small knob at {33, 241, 88, 296} with offset {1, 61}, width 55 and height 10, the owner
// becomes {33, 241, 89, 312} and the box {34, 302, 89, 312}.
void KVSAdditionEditLabelForOtherControls::layout(const KVSPoint& offset) {
    if (!box)
        return;
    boxOffset = offset;
    const double left = graphicRect.left + offset.x;
    const double top = graphicRect.top + offset.y;
    KVSRect owner;
    owner.left = std::min(graphicRect.left, left);
    owner.top = std::min(graphicRect.top, top);
    owner.right = std::max(graphicRect.right, left + boxWidth);
    owner.bottom = std::max(graphicRect.bottom, top + boxHeight);
    // The owner's rectangle is set before the box's, because the box is measured from the new
    // ownerRect.
    setOwnerRect(owner);
    boxRect = KVSRect{ownerRect.left + offset.x, ownerRect.top + offset.y,
                      ownerRect.left + offset.x + boxWidth, ownerRect.top + offset.y + boxHeight};
    box->setRect(boxRect);
    // Layout clears the text inset, while setOffset uses a vertical inset of 1.5.
    box->setTextInset(KVSPoint{0.0, 0.0});
    redraw(true);
}

void KVSAdditionEditLabelForOtherControls::setOffset(double inset) {
    if (box) {
        // The box is as wide as the owner less twice the inset, shifted right and down by the
        // stored offset.
        boxRect = KVSRect{ownerRect.left + boxOffset.x + inset, ownerRect.top + boxOffset.y,
                          ownerRect.right + boxOffset.x - inset, ownerRect.top + boxOffset.y + boxHeight};
        box->setRect(boxRect);
        box->setTextInset(KVSPoint{0.0, 1.5});
    }
    redraw(true);
}

void KVSAdditionEditLabelForOtherControls::ownerSetRect(KVSBaseControl& owner, const KVSRect& rect) {
    // The qualified call skips virtual dispatch, so it reaches the base class's setRect and not an
    // owner override. ownerRect is then kept for layout and setOffset.
    owner.KVSBaseControl::setRect(rect);
    ownerRect = rect;
}

void KVSAdditionEditLabelForOtherControls::ownerAttach(KVSBaseControl& owner) {
    if (box) {
        // Attach both shows and hides the box: an enabled box is added if absent, and a disabled
        // one is removed if present.
        if (boxEnabled) {
            if (container && !container->hasControl(box, false))
                container->addControl(box);
            if (KVSEngineTextEdit* view = boxView())
                view->ownerMouseDown();
        } else if (container && container->hasControl(box, false)) {
            container->removeControl(box);
        }
        redraw(true);
    }
    // The owner is added after the box, in the order the container receives them.
    if (container && !container->hasControl(&owner, false))
        container->addControl(&owner);
}

void KVSAdditionEditLabelForOtherControls::ownerDetach(KVSBaseControl& owner) {
    // The box's view is notified before any removal, even when there is no container.
    if (KVSEngineTextEdit* view = boxView())
        view->ownerMouseDown();
    if (!container)
        return;
    // The box leaves the container before the owner does.
    if (box && container->hasControl(box, false))
        container->removeControl(box);
    if (container->hasControl(&owner, false))
        container->removeControl(&owner);
}

bool KVSAdditionEditLabelForOtherControls::ownerIsEditing(KVSBaseControl& owner) {
    // Editing in the box counts as editing the owner. The qualified call reads the base flag
    // without dispatching back into an owner's isEditing, which may call this helper.
    if (boxViewEditing())
        return true;
    return owner.KVSBaseControl::isEditing();
}
