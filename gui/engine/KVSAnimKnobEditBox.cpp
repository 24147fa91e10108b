#include "gui/engine/KVSAnimKnobEditBox.h"

#include <cmath>

#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSTextEdit.h"
#include "gui/engine/KVSViewContainer.h"

KVSAnimKnobEditBox::KVSAnimKnobEditBox(KVSViewContainer* container, const KVSRect& knobRect, int tag,
                                       int boxTag, KVSBitmap* strip, int frames, int columns,
                                       double boxOffsetY, double boxHeight, int boxAlignment, bool hasBox)
    : KVSAnimKnob(knobRect, tag, strip, frames, columns),
      KVSAdditionEditLabelForOtherControls(container, knobRect, tag, boxTag, boxOffsetY, boxHeight,
                                           boxAlignment, hasBox)
{
    dragRange_ = 230.0;
    wheelStep_ = 1.0 / 24.0;
    wheelShiftFactor_ = 0.25;
    normalTextColour_ = KVSColour{200, 200, 200, 255};
    secondTextColour_ = KVSColour{100, 100, 100, 255};
    if (box_) {
        box_->setFont(gFontArial10);
        box_->setTextInset(KVSPoint{0.0, 0.0});
        attach();
    }
    if (container_ && !container_->hasControl(this, false))
        container_->addControl(this);
    layout(KVSPoint{0.0, boxOffsetY});
}

// The box belongs to its own view; the value box part forgets it.
KVSAnimKnobEditBox::~KVSAnimKnobEditBox() {}

void KVSAnimKnobEditBox::setDragRange(double range)
{
    // Not above 0 would make the value per unit infinite (or NaN at the press).
    if (range > 0.0)
        dragRange_ = range;
}

void KVSAnimKnobEditBox::setWheelStep(double step)
{
    if (std::isfinite(step))
        wheelStep_ = step;
}

void KVSAnimKnobEditBox::setTooltip(const char* text)
{
    KVSBaseControl::setTooltip(text);
    if (box_)
        box_->setTooltip(text);
}

void KVSAnimKnobEditBox::setValue(double value)
{
    KVSAnimKnob::setValue(value);
    if (box_)
        box_->KVSBaseControl::setValue(value);
    redraw(true);
}

void KVSAnimKnobEditBox::setZoom(double scale)
{
    KVSAnimKnob::setZoom(scale);
    if (box_)
        box_->setZoom(scale);
}

void KVSAnimKnobEditBox::draw(KVSDrawContext* context)
{
    KVSAnimKnob::draw(context);
    if (box_)
        box_->setFontColour(highlighted_ ? secondTextColour_ : normalTextColour_);
    redraw(false);
}

KVSMouseResult KVSAnimKnobEditBox::onMouseDown(KVSPoint& point, KVSButtonState& buttons)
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
    return KVSAnimKnob::onMouseDown(point, buttons);
}

KVSMouseResult KVSAnimKnobEditBox::onMouseMoved(KVSPoint& point, KVSButtonState& buttons)
{
    if (!(buttons & kButtonLeft))
        return kMouseNotHandled;
    if (boxViewEditing())
        return kMouseHandled;
    return KVSAnimKnob::onMouseMoved(point, buttons);
}

void KVSAnimKnobEditBox::setOwnerRect(const KVSRect& rect) { ownerSetRect(*this, rect); }

void KVSAnimKnobEditBox::attach() { ownerAttach(*this); }

void KVSAnimKnobEditBox::detach() { ownerDetach(*this); }

bool KVSAnimKnobEditBox::isEditing() { return ownerIsEditing(*this); }

void KVSAnimKnobEditBox::redraw(bool now)
{
    if (now && view_)
        view_->invalidate();
    KVSAdditionEditLabelForOtherControls::redraw(now);
}
