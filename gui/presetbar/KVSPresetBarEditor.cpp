/*
 * Builds and runs the preset bar strip and its three overlays above the product editor. buildBar
 * first clears out any earlier build, then creates the strip and its widgets at the rectangles
 * layoutBar computes, then the preset-menu, configuration-menu and zoom-corner overlays, and then
 * refreshes everything. Widget changes arrive by tag through controlChanged, and notices arrive by
 * id through parameterChanged. Both hand work to the preset manager, the two menu objects or the
 * refresh helpers. A menu opens or closes by attaching or detaching its overlay from the view,
 * with the open flag and its bar button kept in step. releaseWidgets is the one teardown path,
 * shared by the destructor, forgetWidgets and a rebuild.
 */
#include "gui/presetbar/KVSPresetBarEditor.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/KVSParameterIds.h"
#include "core/KVSPresetManager.h"
#include "core/KVSStartupSettings.h"
#include "core/presets/KVSPresetLists.h"
#include "gui/engine/KVSKickButton.h"
#include "gui/engine/KVSMasterGraphicalEngine.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSViewContainer.h"
#include "gui/presetbar/ABCompPresetBarControl.h"
#include "gui/presetbar/ABCopyPresetBarControl.h"
#include "gui/presetbar/KVSConfigMenu2waySwitch.h"
#include "gui/presetbar/PresetBarConfigMenu.h"
#include "gui/presetbar/PresetBarConfigMenuButton.h"
#include "gui/presetbar/PresetBarLabelButton.h"
#include "gui/presetbar/PresetBarNameControl.h"
#include "gui/presetbar/PresetBarNudgeControl.h"
#include "gui/presetbar/PresetBarPresetMenu.h"
#include "gui/presetbar/PresetBarScaleCornerControl.h"
#include "gui/presetbar/PresetBarScaleOptionMenuHandler.h"
#include "gui/presetbar/PresetBarStyle.h"
#include "gui/presetbar/PresetBarUndoRedoControl.h"

namespace {

// Dimming backdrops of the two menu overlays; the configuration menu's is darker and more opaque
// (230 against 200).
const KVSColour kPresetMenuOverlay{30, 30, 30, 200};
const KVSColour kConfigMenuOverlay{25, 25, 25, 230};
// Nearly transparent: the corner overlay only carries the corner.
const KVSColour kCornerOverlay{25, 25, 25, 1};

// The two rows of bar widgets: 60 wide, 28 high, overlapping by 2 units.
constexpr double kRowWidth = 60.0;
// Each row is 28 high, and each reaches one unit past the strip's 0..52: the upper row starts at
// -1 and the lower row ends at 53.
constexpr double kUpperTop = -1.0, kUpperBottom = 27.0;
constexpr double kLowerTop = 25.0, kLowerBottom = 53.0;
// Side of the square zoom corner in the bottom right of the product editor area; for an 800 x 600
// editor it spans 780,580 to 800,600.
constexpr double kCornerSize = 20.0;

// The zoom menu opens just below the bar, from the zoom button's left end.
constexpr int kZoomMenuPlacement = 8;
constexpr double kZoomMenuDrop = 26.0;

const char kTipZoom[] =
    "Scroll this percentage up or down to change the GUIs zoom factor. Double click to reset "
    "its state to the default size (100%)";
const char kTipSave[] = "Click to save current setup as a *.kvs preset file";
const char kTipName[] = "Click to see the pop-up menu of all the presets in the currently loaded bank / "
                        "Right-Click to edit the current preset name";
const char kTipNudge[] = "Click the left/right arrow to switch the prev/next preset from the list";
const char kTipUndoRedo[] = "Click the left/right arrow to undo/redo action";
const char kTipCopy[] = "Click to copy the current preset to clipboard";
const char kTipPaste[] = "Click to paste the preset from clipboard";
const char kTipABSwitch[] = "Click to switch between A and B setups";
const char kTipABCopy[] = "Click to copy settings between A and B setups";
const char kTipConfig[] = "Click to open configuration menu";
const char kTipCorner[] = "Drag to change the GUIs zoom factor";

} // namespace

// Only the view is kept; nothing is created until buildBar.
KVSPresetBarEditor::KVSPresetBarEditor(KVSMasterGraphicalEngine* engine) : view(engine) {}

KVSPresetBarEditor::~KVSPresetBarEditor() {
    // Frees the menu objects and whatever containers still exist; widget pointers are only
    // cleared.
    releaseWidgets();
}

void KVSPresetBarEditor::showMessage(const char* title, const char* text) {
    std::fprintf(stderr, "KVS Ostrel: %s: %s\n", title ? title : "", text ? text : "");
}

bool KVSPresetBarEditor::confirmReplaceFile(const char*) {
    return false;
}

// Widgets are never deleted here, because their containers own them. Only the two menu objects and
// the four containers are the bar's to delete.
void KVSPresetBarEditor::releaseWidgets() {
    // A drag the closing editor cuts short ends here, its zoom stored as at a release.
    endCornerDrag();
    // The menus go before the containers they were built into.
    delete presetMenu;
    presetMenu = nullptr;
    delete configMenu;
    configMenu = nullptr;
    zoomButton = nullptr;
    zoomCorner = nullptr;
    zoomMenuHandler = nullptr;
    copyButton = pasteButton = saveButton = nullptr;
    undoRedoControl = nullptr;
    abSwitch = nullptr;
    abCopy = nullptr;
    nameField = nullptr;
    nudgeControl = nullptr;
    configButton = nullptr;
    upperCatcher = lowerCatcher = nullptr;
    // Last: deleting a container that is not shown releases its widgets with it.
    for (KVSViewContainer** container :
         {&barContainer, &presetMenuOverlay, &configMenuOverlay, &cornerOverlay}) {
        delete *container;
        *container = nullptr;
    }
    // Both menus count as closed after a teardown, so the next toggle opens.
    presetMenuOpen = configMenuOpen = cornerShown = false;
    barBuilt = false;
}

// Without a manager, later refreshes and actions do nothing, since each one tests manager first.
void KVSPresetBarEditor::forgetWidgets() {
    releaseWidgets();
    manager = nullptr;
}

// The overlays sit in frame coordinates just below the 52-unit strip. For width 800 and height
// 600, presetMenuRect is 0,52 to 800,652, the config button is 771..801 and the upper catcher is
// 367..770.
void KVSPresetBarEditor::layoutBar(int width, int height) {
    const double w = width, h = height;
    presetMenuRect = KVSRect{0, kBarHeight, w, h + kBarHeight}.normalised();
    configMenuRect = presetMenuRect;
    cornerOverlayRect = presetMenuRect;
    // In the corner overlay's own coordinates, which start at the strip's bottom, so its
    // bottom-right is the editor's bottom-right.
    zoomCornerRect = KVSRect{w - kCornerSize, h - kCornerSize, w, h};

    zoomButtonRect = KVSRect{0, kUpperTop, kRowWidth, kUpperBottom};
    nudgeRect = KVSRect{62, kUpperTop, 122, kUpperBottom};
    // Inset vertically to 3..23 inside the upper row, between the nudge arrows and the catcher.
    nameRect = KVSRect{128, 3, 366, 23};
    // Flush with the right edge and one unit past it, so it is the only upper-row widget that
    // moves with the width.
    configButtonRect = KVSRect{w - 29, kUpperTop, w + 1, kUpperBottom};
    // Fills the empty gap between the name field and the config button, so a click there reaches
    // controlChanged as kBarTagCatcher.
    upperCatcherRect =
        KVSRect{nameRect.right + 1, kUpperTop, configButtonRect.left - 1, kUpperBottom}.normalised();

    // Six 60-wide lower-row widgets with 2-unit gaps, starting at x = 0, 62, 124, 186, 248 and
    // 310.
    saveRect = KVSRect{0, kLowerTop, 60, kLowerBottom};
    copyRect = KVSRect{62, kLowerTop, 122, kLowerBottom};
    pasteRect = KVSRect{124, kLowerTop, 184, kLowerBottom};
    abSwitchRect = KVSRect{186, kLowerTop, 246, kLowerBottom};
    abCopyRect = KVSRect{248, kLowerTop, 308, kLowerBottom};
    undoRedoRect = KVSRect{310, kLowerTop, 370, kLowerBottom};
    // Runs from 371 to the config button's right edge, for example 801 at width 800.
    lowerCatcherRect =
        KVSRect{undoRedoRect.right + 1, kLowerTop, configButtonRect.right, kLowerBottom}.normalised();
}

void KVSPresetBarEditor::buildBar(int width, int height) {
    // With no view nothing can be shown, so nothing is built and barBuilt keeps its value.
    if (!view)
        return;
    // A second opening builds afresh; what an earlier one left is taken off and released first.
    for (KVSViewContainer* container : {barContainer, presetMenuOverlay, configMenuOverlay, cornerOverlay})
        if (container && container->isAttached())
            view->removeViewContainer(container);
    releaseWidgets();

    // createOverlay may return null. The strip widgets are then skipped, but layoutBar still runs,
    // so the menus get their rectangles.
    barContainer = createOverlay(KVSRect{0, 0, double(width), kBarHeight});
    if (barContainer) {
        barContainer->setBackgroundColour(kBarBackground);
        view->addViewContainer(barContainer);
    }
    layoutBar(width, height);

    if (KVSViewContainer* strip = barContainer) {
        // Returns the widget with its own type so each field keeps its concrete class; a null
        // tooltip is simply not set.
        auto add = [strip](auto* widget, const char* tooltip) {
            if (tooltip)
                widget->setTooltip(tooltip);
            strip->addControl(widget);
            return widget;
        };
        zoomButton = add(new PresetBarScaleMenuButton(zoomButtonRect, kBarTagZoom, "100%"), kTipZoom);
        // One unit wide, just right of the zoom button; set once, later layouts leave it.
        zoomMenuRect = KVSRect{zoomButtonRect.right + 1, zoomButtonRect.top, zoomButtonRect.right + 2,
                               zoomButtonRect.bottom};
        // The handler, the zoom button and the bar are wired to each other. The handler also goes
        // into the strip as an untooltipped widget at zoomMenuRect.
        zoomMenuHandler = new PresetBarScaleOptionMenuHandler(zoomMenuRect, kBarTagZoom);
        zoomMenuHandler->setPlacement(kZoomMenuPlacement);
        // Moves the menu's anchor left by the button's 60-unit width, back to the button's left
        // end, and down by kZoomMenuDrop.
        zoomMenuHandler->setExtraOffset(KVSPoint{-zoomButtonRect.width(), kZoomMenuDrop});
        zoomMenuHandler->setZoomButton(zoomButton);
        zoomMenuHandler->setBar(this);
        zoomButton->setMenuHandler(zoomMenuHandler);
        add(zoomMenuHandler, nullptr);
        saveButton = add(new PresetBarLabelButton(saveRect, kBarTagSave, "Save", gFontBarArial14), kTipSave);
        nameField = add(new PresetBarNameControl(nameRect, kBarTagName), kTipName);
        nudgeControl = add(new PresetBarNudgeControl(nudgeRect, kBarTagNudge), kTipNudge);
        undoRedoControl = add(new PresetBarUndoRedoControl(undoRedoRect, kBarTagUndoRedo), kTipUndoRedo);
        copyButton = add(new PresetBarLabelButton(copyRect, kBarTagCopy, "Copy", gFontBarArial14), kTipCopy);
        pasteButton =
            add(new PresetBarLabelButton(pasteRect, kBarTagPaste, "Paste", gFontBarArial14), kTipPaste);
        abSwitch = add(new ABCompPresetBarControl(abSwitchRect, kBarTagABSwitch), kTipABSwitch);
        abCopy = add(new ABCopyPresetBarControl(abCopyRect, kBarTagABCopy), kTipABCopy);
        configButton = new PresetBarConfigMenuButton(configButtonRect, kBarTagConfig);
        // Zero shows the configuration menu as closed; toggleConfigMenu sets it to 1 while the
        // menu is open.
        configButton->setValue(0.0);
        add(configButton, kTipConfig);
        // Both catchers share one tag, so a click on either one closes whichever menu is open.
        upperCatcher = add(new KVSKickButton(upperCatcherRect, kBarTagCatcher, nullptr), nullptr);
        lowerCatcher = add(new KVSKickButton(lowerCatcherRect, kBarTagCatcher, nullptr), nullptr);
    }

    // Created but not attached; togglePresetMenu attaches it when the menu opens. The menu is
    // built even if createOverlay returned null.
    presetMenuOverlay = createOverlay(presetMenuRect);
    if (presetMenuOverlay) {
        presetMenuOverlay->setBackgroundColour(kPresetMenuOverlay);
        presetMenuOverlay->setMouseEnabled(true);
    }
    presetMenuOpen = false;
    presetMenu = new PresetBarPresetMenu(this);
    presetMenu->layout(presetMenuRect);
    presetMenu->build(presetMenuOverlay);

    configMenuOverlay = createOverlay(configMenuRect);
    if (configMenuOverlay) {
        configMenuOverlay->setBackgroundColour(kConfigMenuOverlay);
        configMenuOverlay->setMouseEnabled(true);
    }
    configMenuOpen = false;
    configMenu = new PresetBarConfigMenu(this);
    configMenu->layout(configMenuRect);
    configMenu->build(configMenuOverlay);

    cornerOverlay = createOverlay(cornerOverlayRect);
    // The corner overlay starts unshown; zoomCorner exists only when the overlay could be created.
    cornerShown = false;
    if (cornerOverlay) {
        cornerOverlay->setBackgroundColour(kCornerOverlay);
        cornerOverlay->setMouseEnabled(true);
        zoomCorner = new PresetBarScaleCornerControl(zoomCornerRect, kBarTagZoom, "100%");
        zoomCorner->setTooltip(kTipCorner);
        cornerOverlay->addControl(zoomCorner);
    }

    // Set before refreshAll; resizeBar does nothing until this flag is set.
    barBuilt = true;
    refreshAll();
    // The first idle tick applies the stored zoom once more, whatever is shown now.
    shownZoom = -1.0;
}

// Only the width-dependent pieces move: the config button, the two catchers, the zoom corner and
// the overlays. zoomMenuRect and the left-hand widgets keep the rectangles from buildBar.
void KVSPresetBarEditor::resizeBar(int width, int height) {
    if (!barBuilt || !view || !barContainer)
        return;
    // The strip is detached while it is resized and added back at the end; the overlays are only
    // resized, attached or not.
    view->removeViewContainer(barContainer);
    barContainer->setViewSize(KVSRect{0, 0, double(width), kBarHeight});
    layoutBar(width, height);
    if (presetMenuOverlay)
        presetMenuOverlay->setViewSize(presetMenuRect);
    if (presetMenu)
        presetMenu->layout(presetMenuRect);
    if (configMenuOverlay)
        configMenuOverlay->setViewSize(configMenuRect);
    if (configMenu)
        configMenu->layout(configMenuRect);
    if (cornerOverlay)
        cornerOverlay->setViewSize(cornerOverlayRect);
    if (zoomCorner)
        zoomCorner->setRect(zoomCornerRect);
    if (configButton)
        configButton->setRect(configButtonRect);
    if (upperCatcher)
        upperCatcher->setRect(upperCatcherRect);
    if (lowerCatcher)
        lowerCatcher->setRect(lowerCatcherRect);
    view->addViewContainer(barContainer);
}

void KVSPresetBarEditor::idle() {
    if (view) {
        // The pointer position and buttons polled here are the state serveZoomCorner works from on
        // this tick.
        view->getMousePosition(&pointerPosition);
        view->getMouseButtons(&pointerButtons);
    }
    // A corner drag owns the zoom until it ends: the stored whole percent would pull the drag's
    // finer factor back on every tick.
    if (!cornerDragging)
        applyStoredZoom();
    // The widgets whose hold countdown the tick serves, in this order.
    PresetBarBasicControl* const countdownWidgets[] = {nameField,    abSwitch,     abCopy,
                                                       copyButton,   pasteButton,  saveButton,
                                                       configButton, nudgeControl, undoRedoControl};
    // Null entries are skipped, which covers ticks before buildBar and after a teardown.
    for (PresetBarBasicControl* widget : countdownWidgets)
        if (widget)
            widget->serveHoldCountdown();
    // The lists are redrawn on every tick, but only while the preset menu is shown.
    if (presetMenuOpen && presetMenu)
        presetMenu->redrawLists();
    serveZoomCorner();
}

// Tags the bar does not know fall through to the default case and are ignored.
void KVSPresetBarEditor::controlChanged(int tag, double value) {
    switch (tag) {
        case kBarTagName:
            // Opening either menu first closes the other, so at most one menu is open at a time.
            if (configMenuOpen)
                toggleConfigMenu();
            togglePresetMenu();
            break;
        // A value above 0.5 steps to the next entry, anything else to the previous one.
        case kBarTagNudge: stepPreset(value); break;
        case kBarTagSave: savePreset(); break;
        case kBarTagCopy: copyPreset(); break;
        case kBarTagPaste: pastePreset(); break;
        case kBarTagManual:
        case kBarTagHints:
        case kBarTagPageSwitch:
            // The configuration menu's own widget tags go on to it unchanged.
            if (configMenu)
                configMenu->controlChanged(tag, value);
            break;
        case kBarTagZoom: applyZoomControl(); break;
        case kBarTagConfig:
            if (presetMenuOpen)
                togglePresetMenu();
            toggleConfigMenu();
            break;
        case kBarTagListMode:
        case kBarTagFolders:
        case kBarTagPresets:
        case kBarTagBottomInfo:
        case kBarTagReserved1:
        case kBarTagReserved2:
        case kBarTagReserved3:
        case kBarTagDesigner:
            // The preset menu's widget tags go on to it unchanged.
            if (presetMenu)
                presetMenu->controlChanged(tag, value);
            break;
        case kBarTagUndoRedo:
            if (manager) {
                // As with the nudge arrows, above 0.5 means redo and anything else means undo.
                if (float(value) > 0.5f)
                    manager->redo();
                else
                    manager->undo();
            }
            break;
        case kBarTagABSwitch: switchSetup(value); break;
        case kBarTagABCopy:
            // The direction follows the active setup, the same flag refreshABButtons gives the
            // copy button.
            if (manager)
                manager->copyABSetup(manager->isSetupAActive());
            break;
        case kBarTagCatcher:
            // Replays the button's own tag, which toggles the open menu shut.
            if (presetMenuOpen)
                controlChanged(kBarTagName, 1.0);
            if (configMenuOpen)
                controlChanged(kBarTagConfig, 1.0);
            break;
        default: break;
    }
}

void KVSPresetBarEditor::stepPreset(double value) {
    if (manager)
        reportLoad(float(value) > 0.5f ? manager->loadNextEntry() : manager->loadPreviousEntry());
    refreshPresetName();
    if (presetMenu)
        presetMenu->syncSelection();
}

void KVSPresetBarEditor::switchSetup(double value) {
    if (manager) {
        // A value of 0.5 or more passes true. The switch shows 1 for setup B, as refreshABButtons
        // sets it.
        manager->activateSetup(!(value < 0.5));
        // The switched setup's program is sent to the host before the bar's widgets are updated.
        manager->pushProgramToHost(manager->currentProgram);
    }
    refreshABButtons();
    refreshPresetName();
    if (presetMenu)
        presetMenu->syncSelection();
}

void KVSPresetBarEditor::parameterChanged(int id, double value) {
    // While the bar itself handles the about notices, any notice its own edits loop back is
    // dropped.
    if (noticeGuard)
        return;
    switch (id) {
        case kParamStoreCompare:
            // Makes the current program the stored comparison copy and clears the modified flag,
            // so the name loses its " *" mark.
            if (manager && manager->currentProgram && manager->storedCopy && manager->modified) {
                *manager->storedCopy = *manager->currentProgram;
                *manager->modified = 0;
            }
            refreshPresetName();
            break;
        case kSettingHints:
            if (configMenu)
                configMenu->parameterChanged(id, value);
            break;
        case kSettingZoom: applyStoredZoom(); break;
        case kParamRefreshAll: refreshAll(); break;
        case kParamShowAbout:
            noticeGuard = true;
            // An open configuration menu is detached directly instead of through toggleConfigMenu,
            // which would send the hide-about and closed notices.
            if (configMenuOpen) {
                if (view && configMenuOverlay)
                    view->removeViewContainer(configMenuOverlay);
                configMenuOpen = false;
            }
            if (configMenu) {
                configMenu->parameterChanged(id, value);
                configMenu->userPageSwitch = false;
            }
            // With the menu marked closed above, this toggle always reopens it, now on the page
            // the notice selected.
            toggleConfigMenu();
            noticeGuard = false;
            break;
        case kParamHideAbout: {
            noticeGuard = true;
            bool fromSwitch = false;
            if (configMenu) {
                configMenu->parameterChanged(id, value);
                fromSwitch = configMenu->userPageSwitch;
                configMenu->userPageSwitch = false;
            }
            // A hide that came from the user switching pages inside the menu keeps the menu open;
            // any other hide closes it.
            if (configMenuOpen && !fromSwitch)
                toggleConfigMenu();
            noticeGuard = false;
            break;
        }
        default:
            // Any program parameter may change the modified flag, so the name and its mark are
            // rebuilt.
            if (id >= 0 && id < kNumProgramParameters)
                refreshPresetName();
            break;
    }
}

void KVSPresetBarEditor::toggleConfigMenu() {
    // Nothing happens until the strip, the overlay and the view all exist.
    if (!barContainer || !configMenuOverlay || !view)
        return;
    const bool opening = !configMenuOpen;
    if (opening) {
        view->editParameterFromEditor(kParamConfigMenuOpened, 1.0);
        view->addViewContainer(configMenuOverlay);
        configMenuOpen = true;
        view->setResizeBatch(true);
        if (configMenu && configMenu->hintsSwitch && manager) {
            // On each opening, the hints switch is set again from the global hints setting.
            configMenu->hintsSwitch->setValue(gHintsEnabled ? 1.0 : 0.0);
            configMenu->hintsSwitch->redraw(true);
        }
    } else {
        view->removeViewContainer(configMenuOverlay);
        configMenuOpen = false;
        view->setResizeBatch(false);
    }
    if (configButton) {
        configButton->setValue(configMenuOpen ? 1.0 : 0.0);
        configButton->redraw(true);
    }
    // Sent only on closing, and after the button update. Every close therefore also resets the
    // about page.
    if (!opening) {
        view->editParameterFromEditor(kParamHideAbout, 1.0);
        view->editParameterFromEditor(kParamConfigMenuClosed, 1.0);
    }
}

void KVSPresetBarEditor::togglePresetMenu() {
    if (!barContainer || !presetMenuOverlay || !view)
        return;
    const bool opening = !presetMenuOpen;
    if (opening) {
        view->editParameterFromEditor(kParamPresetMenuOpened, 1.0);
        view->addViewContainer(presetMenuOverlay);
        presetMenuOpen = true;
        view->setResizeBatch(true);
        // Each opening moves the list selection to the current preset.
        if (presetMenu)
            presetMenu->syncSelection();
    } else {
        view->removeViewContainer(presetMenuOverlay);
        presetMenuOpen = false;
        view->setResizeBatch(false);
    }
    if (nameField) {
        // The name field shows 1 while the preset menu is open, as the config button does for its
        // menu.
        nameField->setValue(presetMenuOpen ? 1.0 : 0.0);
        nameField->redraw(true);
    }
    if (!opening)
        view->editParameterFromEditor(kParamPresetMenuClosed, 1.0);
}

void KVSPresetBarEditor::refreshPresetName() {
    if (!nameField)
        return;
    char text[PresetBarNameControl::kTextSize];
    bool modified = false;
    // Placeholder texts: "Current" without a manager, "current" without a program.
    if (!manager) {
        std::snprintf(text, sizeof text, "Current");
    } else if (!manager->currentProgram) {
        std::snprintf(text, sizeof text, "current");
    } else {
        // The name field of a program is 24 bytes; it is terminated, but read no further anyway.
        std::snprintf(text, sizeof text, "%.*s", int(sizeof manager->currentProgram->name - 1),
                      manager->currentProgram->name);
        modified = manager->modified && *manager->modified;
        if (modified)
            std::strncat(text, " *", sizeof text - std::strlen(text) - 1);
    }
    nameField->setText(text);
    nameField->setModifiedMark(modified);
    nameField->redraw(true);
}

void KVSPresetBarEditor::refreshABButtons() {
    // Without a manager, both A/B widgets keep whatever they last showed.
    if (!manager)
        return;
    const bool setupA = manager->isSetupAActive();
    if (abSwitch) {
        abSwitch->setValue(setupA ? 0.0 : 1.0);
        abSwitch->redraw(true);
    }
    if (abCopy) {
        abCopy->setCopiesFromA(setupA);
        abCopy->redraw(true);
    }
}

void KVSPresetBarEditor::refreshAll() {
    // Name, menu selection, A/B buttons and zoom, all taken again from the manager and the
    // settings.
    refreshPresetName();
    if (presetMenu)
        presetMenu->syncSelection();
    refreshABButtons();
    applyStoredZoom();
}

void KVSPresetBarEditor::openUserPresetFolder() {
    ::openUserPresetFolder([this](const char* title, const char* text) { showMessage(title, text); });
}
