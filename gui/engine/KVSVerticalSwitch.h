#pragma once
// The n-position vertical switch (kind 3): an image of n frames stacked top to bottom, each as
// high as the widget. Position i stands for the value i / (n - 1). A press picks the cell under
// the pointer and a drag follows it (above or below the switch: the first or last position).
//
// A switch of fewer than two positions has only position 0: its value stays 0 instead of
// dividing by n - 1.
#include "gui/engine/KVSBaseControl.h"

class KVSVerticalSwitch : public KVSBaseControl {
public:
    KVSVerticalSwitch(const KVSRect& rect, int tag, KVSBitmap* frames, int positions);

    void draw(KVSDrawContext* context) override;
    // Alt or double click: the default (answer 3). Otherwise editing begins and the press is
    // the drag's first step (answer 1).
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseMoved(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseUp(KVSPoint& point, KVSButtonState& buttons) override;
    // One position per notch (up towards the first), snapped to a position; one complete edit.
    bool onMouseWheel(KVSPoint& point, float distance, KVSButtonState& buttons) override;

    int getPositions() const { return positions; }
    double getCellHeight() const { return cellHeight; }
    // The frame (and position) the value shows.
    int getFrame() const;

private:
    // The value of position index, limited to 0..1; 0 when there is no second position.
    double positionValue(double index) const;

    int positions;
    double cellHeight = 0.0;
};
