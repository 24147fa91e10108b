#pragma once
// The configuration menu's page switch: "Global settings" (value 0) and "Plugin information"
// (value 1) side by side; a left press on a segment selects it and reports.
#include "gui/engine/KVSHorizontalSwitch.h"

class KVSConfigMenuGroupSwitch : public KVSHorizontalSwitch {
public:
    static constexpr int kSegments = 2;

    KVSConfigMenuGroupSwitch(const KVSRect& rect, int tag);

    // Stores the rectangle and lays out the segments.
    void setRect(const KVSRect& rect) override;
    void draw(KVSDrawContext* context) override;
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseMoved(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseEnter(KVSPoint& point, KVSButtonState& buttons) override;

    void layoutSegments();
    const KVSRect& getSegment(int index) const { return segments_[index]; }

private:
    // The segment under the point, -1 for none.
    int segmentAt(const KVSPoint& point) const;

    KVSRect segments_[kSegments];
};
