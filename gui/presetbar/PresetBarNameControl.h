#pragma once
// The bar's preset name field: the current program's name on a light rounded field, shortened
// with "..." to its width, dark red while the program differs from its stored copy, and a
// triangle that points down while the preset menu is closed (value 0) and up while it is open.
// A left press toggles the value and reports it (the bar opens or closes the menu); any other
// press is not taken.
#include "gui/presetbar/PresetBarBasicControl.h"

class PresetBarNameControl : public PresetBarBasicControl {
public:
    static constexpr int kTextSize = 32; // bytes with the terminator

    PresetBarNameControl(const KVSRect& rect, int tag);

    void draw(KVSDrawContext* context) override;
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;

    // Cut to 31 bytes on a character boundary.
    void setText(const char* text);
    const char* getText() const { return text; }
    void setModifiedMark(bool on) { modified = on; }
    bool hasModifiedMark() const { return modified; }
    const KVSRect& getTextRect() const { return textRect; }
    const KVSPoint* getDownTriangle() const { return down; }
    const KVSPoint* getUpTriangle() const { return up; }

protected:
    void layoutFigures() override;

private:
    char text[kTextSize] = {};
    bool modified = false;
    KVSRect textRect;
    KVSPoint down[4];
    KVSPoint up[4];
};
