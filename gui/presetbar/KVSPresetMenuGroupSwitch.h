#pragma once
// The preset menu's list-mode switch: three segments "Application", "Designer" and "My presets"
// for list modes 0, 1 and 2 (values 0, 0.5 and 1).
#include "gui/engine/KVSHorizontalSwitch.h"

class KVSPresetMenuGroupSwitch : public KVSHorizontalSwitch {
public:
    static constexpr int kSegments = 3;

    KVSPresetMenuGroupSwitch(const KVSRect& rect, int tag);

    // Stores the rectangle and lays the segments out again.
    void setRect(const KVSRect& rect) override;
    void draw(KVSDrawContext* context) override;
    // With the left button, a press on a segment selects it and reports the change.
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseMoved(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseEnter(KVSPoint& point, KVSButtonState& buttons) override;

    void layoutSegments();
    const KVSRect& getSegment(int i) const { return segments[i]; }
    // The segment of the value: int(2 x value + 0.5).
    int selectedSegment() const;

private:
    // The segment under the point, -1 for none.
    int segmentAt(const KVSPoint& point) const;
    KVSMouseResult hover(const KVSPoint& point);

    KVSRect segments[kSegments];
};
