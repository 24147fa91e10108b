#pragma once
// The horizontal slider (kind 7): a handle image moving inside the track rectangle over a
// background image. The handle's left edge travels |track width - handle width| over the range.
//
// A press on the handle drags it (the pointer's horizontal moves, slower with Shift); a press
// beside the handle does nothing; a Control-press jumps the handle's centre under the pointer
// first. Past either end the value stays pinned until the pointer comes back over the handle.
// A slider whose handle fills the track (no travel) cannot be dragged: its value stays.
#include "gui/engine/KVSBaseControl.h"

class KVSHorizontalSlider : public KVSBaseControl {
public:
    // The widget's bitmap is the background; the slider holds one reference on the handle. The
    // wheel step is one parameter step (1/1000 for a continuous parameter); Shift slows drags and
    // the wheel to 0.4 for a continuous parameter (1.0 for a stepped one).
    KVSHorizontalSlider(const KVSRect& rect, int tag, KVSBitmap* handle, KVSBitmap* background);
    ~KVSHorizontalSlider() override;

    void draw(KVSDrawContext* context) override;
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseMoved(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseUp(KVSPoint& point, KVSButtonState& buttons) override;
    // A notch (distance beyond 0.1) moves half a wheel step, a smaller distance proportionally
    // (a NaN distance not at all); one complete edit per event.
    bool onMouseWheel(KVSPoint& point, float distance, KVSButtonState& buttons) override;

    // Drawn instead of the handle while the slider is highlighted; the slider holds one
    // reference on it (null removes it).
    void setAlternateHandle(KVSBitmap* handle);

    KVSBitmap* getHandle() const { return handle; }
    KVSBitmap* getAlternateHandle() const { return alternateHandle; }
    double getHandleWidth() const { return handleWidth; }
    double getTravel() const { return travel; }
    const KVSRect& getTrackRect() const { return trackRect; }
    double getWheelStep() const { return wheelStep; }
    double getWheelShiftFactor() const { return wheelShiftFactor; }
    bool isDragging() const { return dragging; }
    // Where the handle is drawn for the current value.
    KVSRect getHandleRect() const;

protected:
    KVSBitmap* handle = nullptr;
    KVSBitmap* alternateHandle = nullptr;
    double handleWidth = 40.0;
    double travel = 0.0;
    bool dragging = false;
    float lastPointerX = 0.0f;
    // kButtonRight (no left button): moves are ignored until a press on the handle.
    int dragButtons = kButtonRight;
    double wheelStep = 0.001;
    double wheelShiftFactor = 1.0;
    KVSRect trackRect;
};
