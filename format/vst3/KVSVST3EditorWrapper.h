#pragma once
// The VST 3 plug-in's editor view: the editor view with the preset bar, bound to the plug-in's edit
// controller. Widget edits become host edits of the ids the host knows as editable parameters: a
// drag is one begin edit at the press, a perform edit per step that changes the value and one end
// edit at the release; an edit outside a gesture is begin, perform and end edit at once. Notices and
// ids without a parameter reach only the product side. Every value the controller sees comes back
// through notifyEditors. Each idle tick also idles the product controller and runs the processing
// watchdog. Made by the controller's createView("editor").
#include "gui/vstgui/KVSVSTGUIEditorWrapperV4_PresetBar.h"

namespace Korvalis {

class KVSVST3ControllerWrapper;

class KVSVST3EditorWrapper : public KVSVSTGUIEditorWrapperV4_PresetBar {
public:
    // Takes the preset manager and the product controller of the controller, and its 45 values.
    KVSVST3EditorWrapper(KVSVST3ControllerWrapper* controllerWrapper, KVSProductEditorFactory makeEditor);
    ~KVSVST3EditorWrapper() override;

    // The view's and the bar's tick, the product controller's idle, the watchdog.
    void idle() override;
    // The bar gets the controller's preset manager (again, for a view attached once more) and the
    // freshly built widgets show the controller's values (pushed again after the build).
    bool PLUGIN_API open(void* parent, const VSTGUI::PlatformType& platformType) override;

protected:
    // The controller's begin and end edit of the parameters the host records edits of.
    void beginHostGesture(int tag) override;
    void endHostGesture(int tag) override;
    void sendEditorEdit(int tag, double value, bool insideGesture) override;
    // The controller's value of a parameter the host records edits of.
    bool heldByHost(int tag, double& value) override;

private:
    KVSVST3ControllerWrapper* vst3Controller() const;
    void pushControllerValues();
};

} // namespace Korvalis
