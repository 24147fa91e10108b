/*
 * Runs the configuration overlay. layout computes fixed rows for the overlay's rectangle and moves
 * any existing widgets, build creates the widgets and adds them, controlChanged acts on the menu's
 * widgets, and parameterChanged mirrors notices from the editor view back into them. layout must
 * run before build, because build reads the rectangles that layout stores. The page switch does
 * not set the page itself; it edits a parameter through the editor view, and the returning notice
 * sets page and resizes the overlay.
 */
#include "gui/presetbar/PresetBarConfigMenu.h"

#include <string>

#include "core/KVSParameterIds.h"
#include "core/KVSSettingsStore.h"
#include "core/KVSStartupSettings.h"
#include "gui/engine/KVSMasterGraphicalEngine.h"
#include "gui/engine/KVSViewContainer.h"
#include "gui/presetbar/KVSConfigMenu2waySwitch.h"
#include "gui/presetbar/KVSConfigMenuExitButton.h"
#include "gui/presetbar/KVSConfigMenuGroupSwitch.h"
#include "gui/presetbar/KVSConfigMenuKickButton.h"
#include "gui/presetbar/KVSConfigPluginInfoText.h"
#include "gui/presetbar/KVSPluginVersion.h"
#include "gui/presetbar/KVSPresetBarEditor.h"
#include "platform/SettingsStore.h"
#include "platform/ShellOpen.h"

namespace {

constexpr double kRowHalfWidth = 200.0;
// A manual path longer than a path can be is refused rather than cut to another path.
constexpr std::size_t kManualPathMaxBytes = 4095;

} // namespace

PresetBarConfigMenu::PresetBarConfigMenu(KVSPresetBarEditor* owner) : bar(owner) {}

PresetBarConfigMenu::~PresetBarConfigMenu() {
    // Only the pointers are dropped; the overlay's frame deletes the widgets.
    forgetWidgets();
}

void PresetBarConfigMenu::forgetWidgets() {
    overlay = nullptr;
    pageSwitch = nullptr;
    furtherWidget = nullptr;
    exitArea = nullptr;
    manualButton = nullptr;
    hintsSwitch = nullptr;
    versionText = nullptr;
}

void PresetBarConfigMenu::layout(const KVSRect& overlayRect) {
    fullRect = overlayRect;
    headerRect =
        KVSRect{overlayRect.left, overlayRect.top, overlayRect.right, overlayRect.top + kHeaderHeight};
    const double w = overlayRect.width();
    const double h = overlayRect.height();
    const double mid = w / 2.0;
    // The rows are fixed in overlay coordinates: page switch 1–29, spare row 30–50, manual 51–79,
    // hints 99–127, version 147–175 and exit from 176 to the bottom. Only the centred rows depend
    // on the width; with width 600 they span x 100–500.
    pageSwitchRect = KVSRect{0, 1, w, 29};
    furtherWidgetRect = KVSRect{0, 30, w, 50};
    exitRect = KVSRect{0, 176, w, h};
    manualRect = KVSRect{mid - kRowHalfWidth, 51, mid + kRowHalfWidth, 79};
    hintsRect = KVSRect{mid - kRowHalfWidth, 99, mid + kRowHalfWidth, 127};
    versionRect = KVSRect{mid - kRowHalfWidth, 147, mid + kRowHalfWidth, 175};

    // Widgets not built yet are skipped, so layout may run before build; furtherWidget is never
    // placed.
    auto place = [](auto* widget, const KVSRect& r) {
        if (!widget)
            return;
        widget->setRect(r);
        widget->redraw(true);
    };
    place(pageSwitch, pageSwitchRect);
    place(exitArea, exitRect);
    place(manualButton, manualRect);
    place(hintsSwitch, hintsRect);
    place(versionText, versionRect);
}

void PresetBarConfigMenu::build(KVSViewContainer* overlayContainer) {
    if (!overlayContainer)
        return;
    pageSwitch = new KVSConfigMenuGroupSwitch(pageSwitchRect, kBarTagPageSwitch);
    // The menu starts on page 0, the settings page.
    pageSwitch->setValue(0.0);
    overlayContainer->addControl(pageSwitch);
    // The exit area and the version row report the configuration button's tag: a press closes the menu.
    exitArea = new KVSConfigMenuExitButton(exitRect, kBarTagConfig);
    overlayContainer->addControl(exitArea);
    manualButton = new KVSConfigMenuKickButton(manualRect, kBarTagManual, "Manual:", "Open");
    overlayContainer->addControl(manualButton);
    hintsSwitch = new KVSConfigMenu2waySwitch(hintsRect, kBarTagHints, "Hints:", "Hide", "Show");
    overlayContainer->addControl(hintsSwitch);
    char version[KVSConfigMenuKickButton::kTextSize];
    formatPluginVersion(version, sizeof version);
    versionText = new KVSConfigPluginInfoText(versionRect, kBarTagConfig, "Plugin's version:", version);
    overlayContainer->addControl(versionText);
    // The overlay is stored only once its widgets are added; with a null container nothing is
    // built and overlay keeps its old value.
    overlay = overlayContainer;
}

void PresetBarConfigMenu::openManual() {
    std::string path;
    using ostrel::platform::SettingsStatus;
    // On a failed read the path is cleared but still passed on, and whatever openWithSystem
    // returns then picks the message below.
    if (ostrel::platform::userSettings().readString(kSettingsManualPathName, path) != SettingsStatus::ok)
        path.clear();
    // A path with a NUL in it would open another file than the one stored; one that is too long
    // is no path at all.
    if (path.size() > kManualPathMaxBytes || path.find('\0') != std::string::npos)
        path.clear();
    const ostrel::platform::OpenResult result = ostrel::platform::openWithSystem(path);
    if (result == ostrel::platform::OpenResult::opened)
        return;
    // A missing application gets a hint about a PDF viewer; any other failure gets the plain
    // message.
    if (result == ostrel::platform::OpenResult::noApplication)
        bar->showMessage("Could not open manual file", "Make sure a PDF viewer is installed");
    else
        bar->showMessage("", "Could not open user manual");
}

void PresetBarConfigMenu::controlChanged(int tag, double value) {
    switch (tag) {
        case kBarTagManual:
            // Opening the manual needs the manager as well as the bar.
            if (bar && bar->manager)
                openManual();
            break;
        case kBarTagHints: {
            // The value is rounded, so 0.5 and above means on.
            const int on = int(value + 0.5);
            // The global flag is written only when there is a manager, but the bar's hints follow
            // the switch either way.
            if (bar && bar->manager)
                gHintsEnabled = on;
            if (bar)
                bar->setHintsEnabled(on != 0);
            break;
        }
        case kBarTagPageSwitch:
            // The flag is set before the checks, so the editor view can tell the next page notice
            // came from the switch.
            userPageSwitch = true;
            if (pageSwitch && overlay && bar && bar->view) {
                // Page 0 asks to hide the About view and page 1 to show it. The answering notice
                // comes back through parameterChanged, which sets page and resizes the overlay.
                page = int(pageSwitch->getValue() + 0.5);
                bar->view->editParameterFromEditor(page == 0 ? kParamHideAbout : kParamShowAbout, 1.0);
            }
            break;
        default: break;
    }
}

void PresetBarConfigMenu::parameterChanged(int id, double value) {
    switch (id) {
        case kSettingHints:
            if (hintsSwitch) {
                // The value is passed on as received.
                hintsSwitch->setValue(value);
                hintsSwitch->redraw(true);
            }
            if (bar)
                bar->setHintsEnabled(value > 0.5);
            break;
        case kParamShowAbout:
        case kParamHideAbout:
            // Show selects page 1 and hide page 0; the page switch is then set to match.
            page = id == kParamShowAbout ? 1 : 0;
            if (pageSwitch) {
                pageSwitch->setValue(page);
                pageSwitch->redraw(true);
            }
            if (overlay)
                overlay->setViewSize(page == 1 ? headerRect : fullRect);
            break;
        default: break;
    }
}
