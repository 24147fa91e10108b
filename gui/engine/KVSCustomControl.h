/*
 * Declares the own-drawn widget base, whose overrides replace the default-value accessors with a
 * field of its own and make press, move, release, enter and exit report not handled.
 */
#pragma once
#include "gui/engine/KVSBaseControl.h"

// Base of own-drawn widgets (kind 13): keeps its own default of 0.5, draws nothing and does not
// take presses.
class KVSCustomControl : public KVSBaseControl {
public:
    KVSCustomControl(const KVSRect& rect, int tag, KVSBitmap* bitmap);

    void setDefaultValue(double value) override;
    double getDefaultValue() override;
    void draw(KVSDrawContext* context) override;
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseMoved(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseUp(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseEnter(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseExit(KVSPoint& point, KVSButtonState& buttons) override;
    bool onMouseWheel(KVSPoint& point, float distance, KVSButtonState& buttons) override;

protected:
    // getDefaultValue returns this field instead of the base defaultValue, so resetToDefault goes
    // to 0.5 unless setDefaultValue is called.
    double customDefaultValue = 0.5;
};
