#pragma once
// The zoom corner at the bottom right of the product editor, shown by the bar while the pointer
// rests on it. It takes no presses itself: the bar's idle tick runs the drag and reports the
// corner's zoom under the tag.
#include "gui/presetbar/PresetBarScaleMenuButton.h"

class PresetBarScaleCornerControl : public PresetBarScaleMenuButton {
public:
    using PresetBarScaleMenuButton::PresetBarScaleMenuButton;

    void draw(KVSDrawContext* context) override;
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseMoved(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseUp(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseEnter(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseExit(KVSPoint& point, KVSButtonState& buttons) override;
};
