#pragma once
// A text button of the bar (Save, Copy, Paste): each left press toggles the value between 0 and
// 1 and reports it; the label is drawn in the normal, hovered or pressed text colour.
#include "gui/presetbar/PresetBarBasicControl.h"

class KVSFont;

class PresetBarLabelButton : public PresetBarBasicControl {
public:
    static constexpr int kLabelSize = 32; // bytes with the terminator

    PresetBarLabelButton(const KVSRect& rect, int tag, const char* label, KVSFont* font);

    void draw(KVSDrawContext* context) override;
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;

    // Cut to 31 bytes on a character boundary.
    void setLabel(const char* label);
    const char* getLabel() const { return label; }
    void setFont(KVSFont* newFont) { font = newFont; }
    KVSFont* getFont() const { return font; }

protected:
    // The text colour of the label: pressed wins over hovered.
    KVSColour labelColour(KVSColour normal) const;

    char label[kLabelSize] = {};
    KVSFont* font = nullptr;
};
