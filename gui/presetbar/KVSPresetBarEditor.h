#pragma once
// The preset bar as the editor view sees it: the 52-unit strip above the product editor, its three
// overlays (preset menu, configuration menu, zoom corner) and the two menu objects. The editor view
// derives from it and implements the five host services; everything else is the bar's own.
// UI thread only. The bar never deletes widgets or containers: the editor view's frame owns them.
#include "gui/engine/KVSEngineTypes.h"

class KVSKickButton;
class KVSMasterGraphicalEngine;
class KVSPresetManager;
class KVSViewContainer;
class PresetBarConfigMenu;
class PresetBarPresetMenu;

class KVSPresetBarEditor {
public:
    explicit KVSPresetBarEditor(KVSMasterGraphicalEngine* view);
    // Deletes the two menu objects that still exist.
    virtual ~KVSPresetBarEditor();
    KVSPresetBarEditor(const KVSPresetBarEditor&) = delete;
    KVSPresetBarEditor& operator=(const KVSPresetBarEditor&) = delete;

    // Host services, implemented by the editor view.
    virtual void setHintsEnabled(bool on) = 0;
    virtual bool chooseFileToOpen(const char* title, const char* initialFolder, const char* filterDescription,
                                  const char* extension, char* pathOut) = 0;
    virtual bool chooseFileToSave(const char* title, const char* initialFolder, const char* defaultFileName,
                                  const char* filterDescription, const char* extension, char* pathOut) = 0;
    virtual void setZoom(double factor) = 0;
    virtual KVSViewContainer* createOverlay(const KVSRect& rect) = 0;
    // A message the user must see, in front of the plug-in's window where the view can show one;
    // this default only writes it to standard error.
    virtual void showMessage(const char* title, const char* text);

    // Width and height of the product editor, the strip not included.
    void buildBar(int width, int height);
    void resizeBar(int width, int height);
    void layoutBar(int width, int height);
    void idle();
    // Every widget change of the editor comes here first; the bar acts on its own tags only.
    void controlChanged(int tag, double value);
    void toggleConfigMenu();
    void togglePresetMenu();
    void refreshPresetName();
    void refreshABButtons();
    void refreshAll();
    void applyStoredZoom();
    void showZoomLabels();
    // When the editor view closes: releases both menu objects, forgets every widget and container
    // (the frame frees them) and the manager, and clears the open flags.
    void forgetWidgets();

    KVSPresetManager* manager = nullptr;
    KVSMasterGraphicalEngine* view = nullptr;
    KVSViewContainer* barContainer = nullptr;
    KVSViewContainer* presetMenuOverlay = nullptr;
    KVSViewContainer* configMenuOverlay = nullptr;
    KVSViewContainer* cornerOverlay = nullptr;
    PresetBarPresetMenu* presetMenu = nullptr;
    PresetBarConfigMenu* configMenu = nullptr;
    KVSKickButton* upperCatcher = nullptr;
    KVSKickButton* lowerCatcher = nullptr;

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
    KVSPoint dragStart;
    double dragStartZoom = 1.0;
};
