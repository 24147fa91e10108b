#pragma once
// The configuration menu: an overlay with two pages, "Global settings" (manual, hints, version) and
// "Plugin information" (the product editor's About view below the menu's header strip). The bar
// owns it, lays it out, builds its widgets into the configuration overlay, forwards the tags 'G',
// 'I' and 'N' to it and toggles the overlay; the editor view passes it the notices 73, 109, 110.
// The widgets belong to the overlay; the menu only keeps pointers to them.
#include "gui/engine/KVSEngineTypes.h"

class KVSBaseControl;
class KVSConfigMenu2waySwitch;
class KVSConfigMenuExitButton;
class KVSConfigMenuGroupSwitch;
class KVSConfigMenuKickButton;
class KVSConfigPluginInfoText;
class KVSPresetBarEditor;
class KVSViewContainer;

class PresetBarConfigMenu {
public:
    // Header strip left when the information page shows.
    static constexpr double kHeaderHeight = 29.0;

    explicit PresetBarConfigMenu(KVSPresetBarEditor* bar);
    virtual ~PresetBarConfigMenu();
    PresetBarConfigMenu(const PresetBarConfigMenu&) = delete;
    PresetBarConfigMenu& operator=(const PresetBarConfigMenu&) = delete;

    // Creates the widgets over the last layout's rectangles and adds them to the overlay.
    void build(KVSViewContainer* overlay);
    // Rectangles for an overlay (in frame coordinates); existing widgets move there.
    void layout(const KVSRect& overlayRect);
    // Tags 'G' (manual), 'I' (hints), 'N' (page switch).
    void controlChanged(int tag, double value);
    // Notices 73 (hints), 109 (information page) and 110 (settings page) from the editor view.
    void parameterChanged(int id, double value);
    // Forgets every widget and the overlay (the editor view's frame releases them).
    void forgetWidgets();

    KVSPresetBarEditor* bar = nullptr;
    KVSViewContainer* overlay = nullptr;
    int page = 0;
    // Set by the page switch, cleared by the editor view when it handles 109 or 110.
    bool userPageSwitch = false;

    KVSRect fullRect;
    KVSRect headerRect;
    KVSRect pageSwitchRect, furtherWidgetRect, exitRect, manualRect, hintsRect, versionRect;
    KVSConfigMenuGroupSwitch* pageSwitch = nullptr;
    // Room for one more widget between the page switch and the rows; none in this product.
    KVSBaseControl* furtherWidget = nullptr;
    KVSConfigMenuExitButton* exitArea = nullptr;
    KVSConfigMenuKickButton* manualButton = nullptr;
    KVSConfigMenu2waySwitch* hintsSwitch = nullptr;
    KVSConfigPluginInfoText* versionText = nullptr;

private:
    void openManual();
};
