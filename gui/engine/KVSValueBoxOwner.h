#pragma once
// A widget with a value box: the owner side of KVSAdditionEditLabelForOtherControls, the same
// for the knob and the slider. The widget class keeps its own drawing and mouse handling; this
// part hands presses on the box to the box's view, keeps the box's value, zoom, tooltip and text
// colour with the widget's, and shows both in the container, the box first.
//
// Widget is a KVSBaseControl whose constructor starts (rect, tag, ...) and that has the fields
// wheelStep and wheelShiftFactor. The owner class's constructor ends with showWithBox.
#include "gui/engine/KVSAdditionEditLabelForOtherControls.h"
#include "gui/engine/KVSEngineView.h"
#include "gui/engine/KVSTextEdit.h"
#include "gui/engine/KVSViewContainer.h"

class KVSFont;

template <class Widget>
class KVSValueBoxOwner : public Widget, public KVSAdditionEditLabelForOtherControls {
public:
    // The widget's and the box's tooltip.
    void setTooltip(const char* text) {
        this->KVSBaseControl::setTooltip(text);
        if (box)
            box->setTooltip(text);
    }

    // The box follows the value (its text is written by the editor); then both are redrawn.
    void setValue(double newValue) override {
        Widget::setValue(newValue);
        if (box)
            box->KVSBaseControl::setValue(newValue);
        redraw(true);
    }

    // The box scales with the widget, its font too.
    void setZoom(double scale) override {
        Widget::setZoom(scale);
        if (box)
            box->setZoom(scale);
    }

    // The box's text is dimmed while the widget is highlighted.
    void draw(KVSDrawContext* context) override {
        Widget::draw(context);
        if (box)
            box->setFontColour(this->highlighted ? secondTextColour : normalTextColour);
        redraw(false);
    }

    // A press on an enabled box starts typing there (answer 3); any other press tells the box's
    // view and goes to the widget.
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override {
        if (!(buttons & kButtonLeft))
            return kMouseNotHandled;
        if (boxRect.contains(point.x, point.y) && box && boxEnabled) {
            if (KVSEngineTextEdit* boxTextView = boxView())
                boxTextView->takeFocus();
            return kMouseHandledNoMoreEvents;
        }
        if (KVSEngineTextEdit* boxTextView = boxView())
            boxTextView->ownerMouseDown();
        return Widget::onMouseDown(point, buttons);
    }

    // A move without the left button is not handled; nothing moves while the box is edited.
    KVSMouseResult onMouseMoved(KVSPoint& point, KVSButtonState& buttons) override {
        if (!(buttons & kButtonLeft))
            return kMouseNotHandled;
        if (boxViewEditing())
            return kMouseHandled;
        return Widget::onMouseMoved(point, buttons);
    }

    void setOwnerRect(const KVSRect& newRect) override { ownerSetRect(*this, newRect); }
    void attach() override { ownerAttach(*this); }
    void detach() override { ownerDetach(*this); }
    // Overrides both bases: the box's view editing, else the widget's editing flag.
    bool isEditing() override { return ownerIsEditing(*this); }

    void redraw(bool now) override {
        if (now && this->view)
            this->view->invalidate();
        KVSAdditionEditLabelForOtherControls::redraw(now);
    }

protected:
    // The widget part gets (rect, tag, widgetArgs...); the value box part makes the box.
    template <class... WidgetArgs>
    KVSValueBoxOwner(KVSViewContainer* container, const KVSRect& rect, int tag, int boxTag, double boxOffsetY,
                     double boxHeight, int boxAlignment, bool hasBox, WidgetArgs... widgetArgs)
        : Widget(rect, tag, widgetArgs...),
          KVSAdditionEditLabelForOtherControls(container, rect, tag, boxTag, boxOffsetY, boxHeight,
                                               boxAlignment, hasBox) {}

    // The end of construction: wheel step 1/24 (a notch moves 1/48), a quarter of that with
    // Shift; the box's font (its text colours are the value box part's from the start, its inset
    // is set by layout); the box and then the widget shown in the container; the widget's
    // rectangle joined with the box placed boxOffsetY below its top.
    void showWithBox(KVSFont* boxFont, double boxOffsetY) {
        this->wheelStep = 1.0 / 24.0;
        this->wheelShiftFactor = 0.25;
        if (box) {
            box->setFont(boxFont);
            attach();
        }
        if (container && !container->hasControl(this, false))
            container->addControl(this);
        layout(KVSPoint{0.0, boxOffsetY});
    }
};
