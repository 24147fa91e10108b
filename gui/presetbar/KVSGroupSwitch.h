#pragma once
// The group switches of the preset bar's menus: two or three labelled segments side by side (the
// bar's segment rule). A left press on a segment selects it (values 0 to 1 in equal steps) and
// reports it; the segment under the pointer is lit; the selected one is filled, with a stripe of
// its colour along its bottom.
#include "gui/engine/KVSHorizontalSwitch.h"

class KVSGroupSwitch : public KVSHorizontalSwitch {
public:
    static constexpr int kMaxSegments = 3;

    // labels: one per segment, kept (not copied); segments: 2 or 3.
    KVSGroupSwitch(const KVSRect& rect, int tag, const char* const* labels, int segments);

    // Stores the rectangle and lays the segments out again.
    void setRect(const KVSRect& rect) override;
    void draw(KVSDrawContext* context) override;
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseMoved(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseEnter(KVSPoint& point, KVSButtonState& buttons) override;

    void layoutSegments();
    const KVSRect& getSegment(int index) const { return segments[index]; }
    int getSegmentCount() const { return count; }
    // The segment of the value, the nearest step.
    int selectedSegment() const;

protected:
    // The stripe under the selected segment (the factory lists' blue).
    virtual KVSColour stripeColour(int segment) const;
    // Drawn last, over the segments.
    virtual void drawOver(KVSDrawContext* context);

private:
    // The segment under the point, -1 for none.
    int segmentAt(const KVSPoint& point) const;

    const char* const* labels;
    int count;
    KVSRect segments[kMaxSegments];
};
