#pragma once
// The base of the preset bar's own-drawn widgets (kind 13): hover and press state, a hold
// countdown the bar's idle tick serves (so a highlight goes even when no further mouse event
// comes), and the rounded highlight background drawn while hovered. A press with the left button
// reports the unchanged value; the bar acts on the widget's tag.
#include "gui/engine/KVSCustomControl.h"

class PresetBarBasicControl : public KVSCustomControl {
public:
    PresetBarBasicControl(const KVSRect& rect, int tag);

    // Stores the rectangle (view size, mouse area) and lays out the figures again.
    void setRect(const KVSRect& rect) override;
    // The highlight background only.
    void draw(KVSDrawContext* context) override;
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseMoved(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseUp(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseEnter(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseExit(KVSPoint& point, KVSButtonState& buttons) override;

    // One idle tick: a running countdown that reaches its end clears the press and the hover.
    void serveHoldCountdown();

    bool isPressed() const { return pressed; }
    int getHoldCountdown() const { return holdCountdown; }
    const KVSRect& getBackgroundRect() const { return backgroundRect; }

protected:
    // The figures that follow the rectangle; the base keeps its background rectangle (the
    // rectangle inset by 4). Widgets with figures of their own replace it.
    virtual void layoutFigures();
    // Line width 1, the text colour normal; while hovered the background rectangle veiled and the
    // text colour hovered.
    void drawBackground(KVSDrawContext* context);
    // 1 when the value rounds to 0, else 0.
    void toggleValue();
    void redrawView();

    bool pressed = false;
    int holdCountdown = 0;
    KVSRect backgroundRect;
};
