#pragma once
// The host services of the VST 2.4 build for the product controller, the preset manager and the
// editor side. Owns the preset manager. User-interface thread only.
#include "core/KVSMasterController.h"

#include <memory>

class KVSVST24EffectWrapper;
class KVSPresetManager;
class KVSBaseParametersController;
class KVSBaseEditor;

class KVSVST24MasterController : public KVSMasterController {
public:
    explicit KVSVST24MasterController(KVSVST24EffectWrapper* effect);
    // Deletes the preset manager, which saves its settings.
    ~KVSVST24MasterController() override;
    KVSVST24MasterController(const KVSVST24MasterController&) = delete;
    KVSVST24MasterController& operator=(const KVSVST24MasterController&) = delete;

    void editParameter(int id, double value) override;
    int writeSetting(int index, double value) override;
    int readSetting(int index, double* value) override;
    bool sendToProcessor(const void* data, int size) override;
    KVSPresetManager* getPresetManager() override { return presetManager.get(); }
    KVSBaseParametersController* getParametersController() override { return productController; }
    KVSBaseEditor* getEditor() override { return productEditor; }

    // An edit from the editor: to the host as an automated change (begin, automate, end edit for
    // automatable ids), without calling the product controller back. Inside an editor's gesture of
    // id the host has the begin already: the change is automated alone.
    void automateParameter(int id, double value, bool insideGesture = false);
    // For an id the host records automation of: true, with the value the host holds.
    bool heldByHost(int id, double& value);
    // The editor's gesture of id (a drag) begins and ends: the host's begin and end edit, for the
    // ids automateParameter brackets.
    void beginGesture(int id);
    void endGesture(int id);

    void setParametersController(KVSBaseParametersController* controller) { productController = controller; }
    void setProductEditor(KVSBaseEditor* editor) { productEditor = editor; }

    // Guards against echoes between host, product controller and editor.
    bool forceAutomate = false; // the next editParameter is automated (editor edits)
    bool fromHost = false;      // the product controller is handling a host change
    bool automating = false;    // automateParameter is running
    bool restoring = false;     // a state is restored: values only, no edits for the host

private:
    KVSVST24EffectWrapper* effect;
    std::unique_ptr<KVSPresetManager> presetManager;
    KVSBaseParametersController* productController = nullptr;
    KVSBaseEditor* productEditor = nullptr;
};
