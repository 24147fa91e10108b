#pragma once
// The VST 2.4 plug-in's editor view: the editor view with the preset bar, without a VST 3 edit
// controller. Widget and preset-bar edits leave through the master controller as the host's
// automation for the parameters the host knows: a drag is one begin edit at the press, an automate
// per step that changes the value and one end edit at the release; any other edit is begin edit,
// automate and end edit at once. Notices and every other id stay inside the plug-in. Made and held
// by KVSVST24EditorWrapper.
#include "gui/vstgui/KVSVSTGUIEditorWrapperV4_PresetBar.h"

class KVSVST24MasterController;

class KVSViewWrapper : public Korvalis::KVSVSTGUIEditorWrapperV4_PresetBar {
public:
    // Gives the bar the master controller's preset manager and the view its product controller.
    KVSViewWrapper(KVSVST24MasterController* masterController, Korvalis::KVSProductEditorFactory makeEditor);

protected:
    void beginHostGesture(int tag) override;
    void endHostGesture(int tag) override;
    void sendEditorEdit(int tag, double value, bool insideGesture) override;
    bool heldByHost(int tag, double& value) override;

private:
    KVSVST24MasterController* masterController;
};
