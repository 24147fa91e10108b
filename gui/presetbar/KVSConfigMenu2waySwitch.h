#pragma once
// A row of the configuration menu with a label and a switch of two options on the right half
// ("Hints:" / "Hide" "Show"). A left press on an option selects it (0 left, 1 right) and reports;
// a press outside both changes nothing.
#include "gui/presetbar/PresetBarBasicControl.h"

class KVSConfigMenu2waySwitch : public PresetBarBasicControl {
public:
    static constexpr int kTextSize = 64; // bytes with the terminator
    // Which option the pointer is over.
    enum HoveredPart : int {
        kHoverNone = 0,
        kHoverLeft = 1,
        kHoverRight = 2,
    };

    KVSConfigMenu2waySwitch(const KVSRect& rect, int tag, const char* label, const char* leftText,
                            const char* rightText);

    void draw(KVSDrawContext* context) override;
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseMoved(KVSPoint& point, KVSButtonState& buttons) override;

    const KVSRect& getLeftRect() const { return leftRect; }
    const KVSRect& getRightRect() const { return rightRect; }
    // -1 until the pointer first moved over the widget.
    int getHoveredPart() const { return hoveredPart; }

protected:
    void layoutFigures() override;

private:
    KVSRect labelRect, switchRect, leftRect, rightRect;
    char label[kTextSize] = {};
    char leftText[kTextSize] = {};
    char rightText[kTextSize] = {};
    int hoveredPart = -1;
};
