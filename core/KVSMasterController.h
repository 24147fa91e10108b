#pragma once
// Host services an adapter offers to the product controller, the preset manager and the editor
// side. Pure interface; slot order fixed.

class KVSPresetManager;
class KVSBaseParametersController;
class KVSBaseEditor;

class KVSMasterController {
public:
    virtual ~KVSMasterController() {}
    // The plug-in's own code sets a parameter or sends a notice.
    virtual void editParameter(int id, double value) = 0;
    virtual int writeSetting(int index, double value) = 0;
    // Leaves *value unchanged when the setting is missing or invalid.
    virtual int readSetting(int index, double* value) = 0;
    // Bytes for the processor side's KVSBaseAudioProcessor::receiveControllerData.
    virtual bool sendToProcessor(const void* data, int size) = 0;
    virtual KVSPresetManager* getPresetManager() = 0;
    virtual KVSBaseParametersController* getParametersController() = 0;
    // The product editor of the first open editor view; null when no editor is open.
    virtual KVSBaseEditor* getEditor() = 0;
};
