#pragma once
// The zoom menu's owner: an invisible one-unit handler right of the zoom button. Choosing a
// percentage closes the menu and applies it; "Increase 5%" and "Decrease 5%" step the zoom and
// keep the menu open; "Close" only closes it. The zoom button shows the menu's state (value 1
// while open).
#include "gui/engine/KVSCustomizableOptionMenuPackageHandler.h"

class KVSPresetBarEditor;
class PresetBarScaleMenuButton;

class PresetBarScaleOptionMenuHandler : public KVSCustomizableOptionMenuPackageHandler {
public:
    // Item codes besides the percentages.
    static constexpr int kCodeIncrease = 11;
    static constexpr int kCodeDecrease = 12;
    static constexpr int kCodeClose = 0;

    PresetBarScaleOptionMenuHandler(const KVSRect& rect, int tag);
    ~PresetBarScaleOptionMenuHandler() override;

    void draw(KVSDrawContext* context) override;
    // A PresetBarScaleOptionMenu with the eleven zoom items.
    KVSCustomizableOptionMenu* newMenu() override;
    void openMenu() override;
    void closeMenu() override;

    void setZoomButton(PresetBarScaleMenuButton* button) { zoomButton = button; }
    PresetBarScaleMenuButton* getZoomButton() const { return zoomButton; }
    void setBar(KVSPresetBarEditor* newBar) { bar = newBar; }
    KVSPresetBarEditor* getBar() const { return bar; }

private:
    PresetBarScaleMenuButton* zoomButton = nullptr;
    KVSPresetBarEditor* bar = nullptr;
};
