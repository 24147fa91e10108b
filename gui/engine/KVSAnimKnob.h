#pragma once
// The film-strip knob (kind 5): one frame of a strip of pre-rendered frames is drawn for the
// value; the strip is laid out in columns, frame 0 at the top left, then downwards, then the next
// column. Turned by dragging (linear or circular, after the module-wide knob mode) or the wheel.
//
// Linear drag: moving right or up raises the value; the whole range takes the drag range in
// units (the Shift drag range with Shift). Pressing or releasing a modifier mid-drag re-bases the
// drag, so the value never jumps. Circular drag: the value follows the pointer's angle around
// the knob over 270 degrees, and a jump across the dead zone at the bottom pins the end it came
// from.
#include "gui/engine/KVSBaseControl.h"

class KVSAnimKnob : public KVSBaseControl {
public:
    // frames and columns describe the strip; fewer than one column counts as one. Without a
    // strip or frames the frame size is the rectangle's.
    KVSAnimKnob(const KVSRect& rect, int tag, KVSBitmap* strip, int frames, int columns);

    // The frame of the value at full opacity (dimmed while highlighted); nothing without a strip.
    void draw(KVSDrawContext* context) override;
    // Alt or double click resets to the default, limited to 0..1 (one change, answer 3); otherwise
    // a drag starts and the press is its first step (answer 1: the knob captures the press).
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseMoved(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseUp(KVSPoint& point, KVSButtonState& buttons) override;
    // A notch (distance beyond 0.1) moves half a wheel step, a smaller distance proportionally
    // (a NaN distance not at all); Shift multiplies by the wheel Shift factor. One complete edit
    // per event.
    bool onMouseWheel(KVSPoint& point, float distance, KVSButtonState& buttons) override;

    int getFrames() const { return frames; }
    int getFramesPerColumn() const { return framesPerColumn; }
    int getFrameWidth() const { return frameWidth; }
    int getFrameHeight() const { return frameHeight; }
    double getDragRange() const { return dragRange; }
    double getShiftDragRange() const { return shiftDragRange; }
    double getWheelStep() const { return wheelStep; }
    double getWheelShiftFactor() const { return wheelShiftFactor; }

    // The frame the current value shows, and where it sits in the strip.
    int getFrameIndex() const;
    KVSPoint getFrameOffset() const;
    // The value a circular drag gives a point (in the container's coordinates).
    double angleValue(const KVSPoint& point) const;

protected:
    // Where the strip is drawn and what a circular drag turns around.
    virtual KVSRect knobRect() const { return rect; }

    int frames;
    int framesPerColumn = 0;
    int frameHeight = 0;
    int frameWidth = 0;
    double maximum = 1.0;
    double minimum = 0.0;
    double dragStartValue = 0.0;
    int dragButtons = 0;
    KVSPoint dragStartPoint;
    double dragRangeInUse = 0.0;
    double previousAngleValue = 0.0;
    double valuePerUnit = 0.0;
    double halfRange = 0.5;
    double wheelStep = 0.0;
    double wheelShiftFactor = 1.0;
    double dragRange = 300.0;
    double shiftDragRange = 1500.0;
};
