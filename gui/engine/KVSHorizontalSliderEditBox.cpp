#include "gui/engine/KVSHorizontalSliderEditBox.h"

#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSTextEdit.h"
#include "gui/engine/KVSViewContainer.h"

KVSHorizontalSliderEditBox::KVSHorizontalSliderEditBox(KVSViewContainer* container, const KVSRect& rect, int tag,
                                                       int boxTag, KVSBitmap* handle, KVSBitmap* background,
                                                       double boxOffsetY, double boxHeight, int boxAlignment,
                                                       bool hasBox)
    : KVSHorizontalSlider(rect, tag, handle, background),
      KVSAdditionEditLabelForOtherControls(container, rect, tag, boxTag, boxOffsetY, boxHeight, boxAlignment,
                                           hasBox)
{
    wheelStep_ = 1.0 / 24.0;
    wheelShiftFactor_ = 0.25;
    normalTextColour_ = KVSColour{200, 200, 200, 255};
    secondTextColour_ = KVSColour{100, 100, 100, 255};
    if (box_) {
        box_->setFont(gFontArial9);
        box_->setTextInset(KVSPoint{0.0, 0.0});
        attach();
    }
    if (container_ && !container_->hasControl(this, false))
        container_->addControl(this);
    layout(KVSPoint{0.0, boxOffsetY});
}

// The box belongs to its own view; the value box part forgets it.
KVSHorizontalSliderEditBox::~KVSHorizontalSliderEditBox() {}

void KVSHorizontalSliderEditBox::setTooltip(const char* text)
{
    KVSBaseControl::setTooltip(text);
    if (box_)
        box_->setTooltip(text);
}

void KVSHorizontalSliderEditBox::setValue(double value)
{
    KVSHorizontalSlider::setValue(value);
    if (box_)
        box_->KVSBaseControl::setValue(value);
    redraw(true);
}

void KVSHorizontalSliderEditBox::setZoom(double scale)
{
    KVSHorizontalSlider::setZoom(scale);
    if (box_)
        box_->setZoom(scale);
}

void KVSHorizontalSliderEditBox::draw(KVSDrawContext* context)
{
    KVSHorizontalSlider::draw(context);
    if (box_)
        box_->setFontColour(highlighted_ ? secondTextColour_ : normalTextColour_);
    redraw(false);
}

KVSMouseResult KVSHorizontalSliderEditBox::onMouseDown(KVSPoint& point, KVSButtonState& buttons)
{
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;
    const bool onBox = point.x >= boxRect_.left && point.x <= boxRect_.right && point.y >= boxRect_.top &&
                       point.y <= boxRect_.bottom;
    if (onBox && box_ && boxEnabled_) {
        if (KVSEngineTextEdit* view = boxView())
            view->takeFocus();
        return kMouseHandledNoMoreEvents;
    }
    if (KVSEngineTextEdit* view = boxView())
        view->ownerMouseDown();
    return KVSHorizontalSlider::onMouseDown(point, buttons);
}

KVSMouseResult KVSHorizontalSliderEditBox::onMouseMoved(KVSPoint& point, KVSButtonState& buttons)
{
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;
    if (boxViewEditing())
        return kMouseHandled;
    return KVSHorizontalSlider::onMouseMoved(point, buttons);
}

void KVSHorizontalSliderEditBox::setOwnerRect(const KVSRect& rect) { ownerSetRect(*this, rect); }

void KVSHorizontalSliderEditBox::attach() { ownerAttach(*this); }

void KVSHorizontalSliderEditBox::detach() { ownerDetach(*this); }

bool KVSHorizontalSliderEditBox::isEditing() { return ownerIsEditing(*this); }

void KVSHorizontalSliderEditBox::redraw(bool now)
{
    if (now && view_)
        view_->invalidate();
    KVSAdditionEditLabelForOtherControls::redraw(now);
}
