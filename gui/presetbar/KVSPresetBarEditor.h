#pragma once
// The preset bar as the editor view sees it: the 52-unit strip above the product editor, its three
// overlays (preset menu, configuration menu, zoom corner) and the two menu objects. The editor view
// derives from it and implements the host services; everything else is the bar's own.
//
// UI thread only. The widgets belong to the containers they are shown in (the editor view's frame
// releases them). The four container objects the bar asked for (createOverlay) are the bar's: it
// deletes them when the view closes (forgetWidgets) or when it goes, which also releases an overlay
// that is not shown at that moment, with its widgets.
#include "gui/engine/KVSEngineTypes.h"

enum class KVSListLoad;
class ABCompPresetBarControl;
class ABCopyPresetBarControl;
class KVSKickButton;
class KVSMasterGraphicalEngine;
class KVSPresetManager;
class KVSViewContainer;
class PresetBarConfigMenu;
class PresetBarConfigMenuButton;
class PresetBarLabelButton;
class PresetBarNameControl;
class PresetBarNudgeControl;
class PresetBarPresetMenu;
class PresetBarScaleCornerControl;
class PresetBarScaleMenuButton;
class PresetBarScaleOptionMenuHandler;
class PresetBarUndoRedoControl;

// The one-character tags of the bar's and its menus' widgets.
enum KVSBarTag : int {
    kBarTagName = '.',
    kBarTagNudge = '0',
    kBarTagSave = '4',
    kBarTagCopy = 'A',
    kBarTagPaste = 'C',
    kBarTagManual = 'G',
    kBarTagHints = 'I',
    kBarTagZoom = 'L',
    kBarTagPageSwitch = 'N',
    kBarTagConfig = 'O',
    kBarTagListMode = '[',
    kBarTagFolders = '\\',
    kBarTagPresets = ']',
    kBarTagBottomInfo = '^',
    kBarTagReserved1 = '_',
    kBarTagUndoRedo = 'a',
    kBarTagABSwitch = 'b',
    kBarTagABCopy = 'c',
    kBarTagReserved2 = 'd',
    kBarTagReserved3 = 'e',
    kBarTagCatcher = 'g',
    kBarTagDesigner = 'h',
};

class KVSPresetBarEditor {
public:
    static constexpr double kBarHeight = 52.0;
    static constexpr int kPathSize = 1024; // the path buffer handed to the file dialogs

    explicit KVSPresetBarEditor(KVSMasterGraphicalEngine* view);
    // Deletes the two menu objects and the container objects that still exist.
    virtual ~KVSPresetBarEditor();
    KVSPresetBarEditor(const KVSPresetBarEditor&) = delete;
    KVSPresetBarEditor& operator=(const KVSPresetBarEditor&) = delete;

    // Host services, implemented by the editor view.
    virtual void setHintsEnabled(bool on) = 0;
    virtual bool chooseFileToOpen(const char* title, const char* initialFolder, const char* filterDescription,
                                  const char* extension, char* pathOut) = 0;
    // True when the user chose a path; pathOut holds kPathSize bytes.
    virtual bool chooseFileToSave(const char* title, const char* initialFolder, const char* defaultFileName,
                                  const char* filterDescription, const char* extension, char* pathOut) = 0;
    virtual void setZoom(double factor) = 0;
    virtual KVSViewContainer* createOverlay(const KVSRect& rect) = 0;
    // A message the user must see, in front of the plug-in's window where the view can show one;
    // this default only writes it to standard error.
    virtual void showMessage(const char* title, const char* text);
    // Asks whether the existing file at path may be replaced. The bar asks after the save dialog
    // chose a file that exists. This default answers no, so nothing is ever overwritten without the
    // user's word; a view whose own dialog already asked may answer yes.
    virtual bool confirmReplaceFile(const char* path);

    // Width and height of the product editor, the strip not included.
    void buildBar(int width, int height);
    void resizeBar(int width, int height);
    void layoutBar(int width, int height);
    void idle();
    // Every widget change of the editor comes here first; the bar acts on its own tags only.
    void controlChanged(int tag, double value);
    // The bar's share of the notices the editor view receives (70, 73, 75, 85, 109, 110 and the
    // program parameters 0 to 15), as the view's notice handling runs it after the product editor
    // had its turn.
    void parameterChanged(int id, double value);
    void toggleConfigMenu();
    void togglePresetMenu();
    void refreshPresetName();
    void refreshABButtons();
    void refreshAll();
    void applyStoredZoom();
    void showZoomLabels();
    // Opens the user preset folder; a failure is told through showMessage.
    void openUserPresetFolder();
    // Tells the user, through showMessage, why a load from the lists (arrows, preset menu) loaded
    // nothing: the file of the entry the manager now points at, or the folder that is empty.
    void reportLoad(KVSListLoad result);
    // When the editor view closes: releases both menu objects, forgets every widget, deletes the
    // container objects, forgets the manager and clears the open flags.
    void forgetWidgets();

    KVSPresetManager* manager = nullptr;
    KVSMasterGraphicalEngine* view = nullptr;
    KVSViewContainer* barContainer = nullptr;
    KVSViewContainer* presetMenuOverlay = nullptr;
    KVSViewContainer* configMenuOverlay = nullptr;
    KVSViewContainer* cornerOverlay = nullptr;
    PresetBarPresetMenu* presetMenu = nullptr;
    PresetBarConfigMenu* configMenu = nullptr;
    PresetBarScaleMenuButton* zoomButton = nullptr;
    PresetBarScaleCornerControl* zoomCorner = nullptr;
    PresetBarScaleOptionMenuHandler* zoomMenuHandler = nullptr;
    PresetBarLabelButton* copyButton = nullptr;
    PresetBarLabelButton* pasteButton = nullptr;
    PresetBarLabelButton* saveButton = nullptr;
    PresetBarUndoRedoControl* undoRedoControl = nullptr;
    ABCompPresetBarControl* abSwitch = nullptr;
    ABCopyPresetBarControl* abCopy = nullptr;
    PresetBarNameControl* nameField = nullptr;
    PresetBarNudgeControl* nudgeControl = nullptr;
    PresetBarConfigMenuButton* configButton = nullptr;
    KVSKickButton* upperCatcher = nullptr;
    KVSKickButton* lowerCatcher = nullptr;

    // Filled by layoutBar; the overlays' in frame coordinates, the widgets' in the strip's, the
    // zoom corner's in the corner overlay's.
    KVSRect presetMenuRect, configMenuRect, cornerOverlayRect;
    KVSRect zoomButtonRect, zoomMenuRect, nudgeRect, nameRect, configButtonRect, upperCatcherRect;
    KVSRect saveRect, copyRect, pasteRect, abSwitchRect, abCopyRect, undoRedoRect, lowerCatcherRect;
    KVSRect zoomCornerRect;

    bool barBuilt = false;
    bool presetMenuOpen = false;
    bool configMenuOpen = false;
    bool cornerShown = false;
    // Set by the editor view while it handles notices 109 and 110.
    bool noticeGuard = false;
    double shownZoom = 1.0;
    double effectiveZoom = 1.0;
    KVSPoint pointerPosition;
    int pointerButtons = 0;
    bool cornerDragging = false;
    // The drag changed the zoom, which goes to the settings once the drag ends.
    bool dragZoomKept = false;
    KVSPoint dragStart;
    double dragStartZoom = 1.0;

private:
    void releaseWidgets();
    // The corner drag ends (released or cut short): a zoom it changed goes to the settings.
    void endCornerDrag();
    void stepPreset(double value);
    void switchSetup(double value);
    void applyZoomControl();
    void serveZoomCorner();
    void savePreset();
    void copyPreset();
    void pastePreset();
};
