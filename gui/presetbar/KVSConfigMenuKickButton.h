#pragma once
// A row of the configuration menu with a label on the left and a button on the right half
// ("Manual:" / "Open"). A left press on the button reports value 1; a press elsewhere in the row
// sets value 0 and reports nothing.
#include "gui/presetbar/PresetBarBasicControl.h"

class KVSConfigMenuKickButton : public PresetBarBasicControl {
public:
    static constexpr int kTextSize = 64; // bytes with the terminator

    KVSConfigMenuKickButton(const KVSRect& rect, int tag, const char* label, const char* buttonText);

    void draw(KVSDrawContext* context) override;
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseMoved(KVSPoint& point, KVSButtonState& buttons) override;

    // Both cut to 63 bytes on a character boundary.
    void setLabel(const char* text);
    void setButtonText(const char* text);
    const char* getLabel() const { return label; }
    const char* getButtonText() const { return buttonText; }
    const KVSRect& getLabelRect() const { return labelRect; }
    const KVSRect& getButtonRect() const { return buttonRect; }

protected:
    void layoutFigures() override;
    // The row's rounded panel, the label left-aligned, in the menu's font and normal colour.
    void drawRow(KVSDrawContext* context);

    KVSRect labelRect;
    KVSRect buttonRect;
    char label[kTextSize] = {};
    char buttonText[kTextSize] = {};
};
