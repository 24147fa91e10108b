#pragma once
// The zoom percentage at the left end of the bar. Its wheel changes the zoom in 5 % steps (1 %
// with Shift); Control, Alt or a double click resets it to 100 %; a plain press opens or closes
// the zoom menu. Each change sets the user-change flag and reports the tag, and the bar then
// applies the button's zoom (and clears the flag through showZoomLabels).
#include "gui/presetbar/PresetBarMenuButton.h"

class PresetBarScaleOptionMenuHandler;

class PresetBarScaleMenuButton : public PresetBarMenuButton {
public:
    PresetBarScaleMenuButton(const KVSRect& rect, int tag, const char* label);
    // The button and its menu handler forget each other when either goes, whatever the order the
    // frame destroys them in.
    ~PresetBarScaleMenuButton() override;

    void draw(KVSDrawContext* context) override;
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    bool onMouseWheel(KVSPoint& point, float distance, KVSButtonState& buttons) override;

    // Clamps the button's zoom in place (1.0 for damaged values) and answers it.
    double clampZoom();
    // Zoom = factor, the label "%d%%" of it, the user change cleared; no redraw.
    void setZoomValue(double factor);
    double getZoom() const { return zoom; }
    bool isUserChange() const { return userChange; }
    void setUserChange(bool on) { userChange = on; }
    void setMenuHandler(PresetBarScaleOptionMenuHandler* handler) { menuHandler = handler; }
    PresetBarScaleOptionMenuHandler* getMenuHandler() const { return menuHandler; }

protected:
    double zoom = 1.0;
    bool userChange = false;
    PresetBarScaleOptionMenuHandler* menuHandler = nullptr;
};
